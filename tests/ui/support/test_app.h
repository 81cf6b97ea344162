#pragma once
// Everything a window under test needs: a fresh temporary program folder, a
// fixed "today" and the scripted platform, bundled into an AppContext.
//
//     TestApp app;                       // today = 14.06.2024
//     TForm_Kasse window(app.context);
//     app.platform.queueAnswer(MessageAnswer::Yes);

#include "core/clock.h"
#include "core/date.h"
#include "support/temp_folder.h"
#include "ui/app/app_context.h"
#include "ui/support/test_platform.h"

namespace solvendix::ui::testing {

struct TestApp {
    explicit TestApp(double today = dayNumberOf(2024, 6, 14)) : clock(today) {}
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    solvendix::testing::TempFolder folder;  // the program folder, removed afterwards
    FixedClock clock;
    TestPlatform platform;
    AppContext context{platform, clock, folder.path()};
};

}  // namespace solvendix::ui::testing
