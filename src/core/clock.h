#pragma once
// "Today" as the rules see it. The core never reads the system clock itself: the
// program and the command-line tool hand in a clock.

namespace solvendix {

class Clock {
public:
    virtual ~Clock() = default;
    // The current day number including the time of day.
    virtual double now() const = 0;
    // The current day, without time of day.
    double today() const;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(double dayNumber) : dayNumber_(dayNumber) {}
    double now() const override { return dayNumber_; }

private:
    double dayNumber_;
};

// Reads the local wall clock; only the two programs' start-up code creates one.
class SystemClock final : public Clock {
public:
    double now() const override;
};

}  // namespace solvendix
