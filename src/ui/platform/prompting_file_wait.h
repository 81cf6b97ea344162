#pragma once
// The desktop's way of waiting for a file another copy of the program holds:
// the hourglass is shown, the windows keep painting (user input stays blocked so
// no second action can start inside the waiting one), and every few seconds the
// user is asked whether to go on waiting.

#include <chrono>
#include <optional>
#include <string>

#include <QString>

#include "store/file_wait.h"
#include "ui/platform/hourglass_cursor.h"

namespace solvendix::ui {

class Platform;

enum class WaitCursor { Hourglass, Unchanged };

class PromptingFileWait final : public FileWait {
public:
    explicit PromptingFileWait(Platform& platform, std::chrono::milliseconds askEvery = std::chrono::seconds(3),
                               WaitCursor cursor = WaitCursor::Hourglass);

    void waitStarted(const std::string& path) override;
    bool keepWaiting(const std::string& path, std::chrono::milliseconds waited) override;
    void waitEnded() override;

    // "Die Datei\r<path>\rwird gerade von einem anderen Programm benutzt.\r\rWeiter warten?"
    static QString questionText(const std::string& path);

private:
    void showHourglass();

    Platform& platform_;
    std::chrono::milliseconds askEvery_;
    WaitCursor cursor_;
    std::chrono::milliseconds nextQuestion_{};
    std::optional<HourglassCursor> hourglass_;
};

}  // namespace solvendix::ui
