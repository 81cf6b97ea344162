#pragma once
// Shows the hourglass for as long as the object lives; the previous cursor comes
// back when it goes out of scope, also on an early return.
//
//     {
//         HourglassCursor busy;
//         ... long file operation ...
//     }

namespace solvendix::ui {

class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace solvendix::ui
