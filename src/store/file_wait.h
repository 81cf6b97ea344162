#pragma once
// How an action waits for a file another copy of the program holds: the caller
// decides what the user sees (hourglass, a question after a few seconds) and
// whether to go on waiting.

#include <chrono>
#include <string>

namespace solvendix {

class FileWait {
public:
    virtual ~FileWait() = default;
    // The file is busy; waiting begins (show the hourglass).
    virtual void waitStarted(const std::string& path) = 0;
    // Asked between two attempts; false gives up.
    virtual bool keepWaiting(const std::string& path, std::chrono::milliseconds waited) = 0;
    // Waiting is over, granted or given up (restore the cursor).
    virtual void waitEnded() = 0;
};

// Waits silently up to a limit; for the command-line tool and tests.
class BoundedWait final : public FileWait {
public:
    explicit BoundedWait(std::chrono::milliseconds limit) : limit_(limit) {}
    void waitStarted(const std::string&) override {}
    bool keepWaiting(const std::string&, std::chrono::milliseconds waited) override { return waited < limit_; }
    void waitEnded() override {}

private:
    std::chrono::milliseconds limit_;
};

}  // namespace solvendix
