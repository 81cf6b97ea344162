/*
 * Implements the FileWait hooks for the desktop. waitStarted sets the time of the first question
 * and shows the hourglass. keepWaiting is called again and again with the time waited so far; it
 * lets windows repaint and asks the user once that time reaches nextQuestion_. waitEnded drops the
 * cursor. The hourglass is held in an optional, so resetting it brings the normal cursor back.
 */
#include "ui/platform/prompting_file_wait.h"

#include <QApplication>
#include <QString>

#include "ui/platform/platform.h"

namespace solvendix::ui {

using std::chrono::milliseconds;

PromptingFileWait::PromptingFileWait(Platform& platform, milliseconds askEvery, WaitCursor cursor)
    : platform_(platform), askEvery_(askEvery), cursor_(cursor) {}

void PromptingFileWait::showHourglass() {
    if (cursor_ == WaitCursor::Hourglass) hourglass_.emplace();
}

QString PromptingFileWait::questionText(const std::string& path) {
    return QStringLiteral("Die Datei\r%1\rwird gerade von einem anderen Programm benutzt.\r\rWeiter warten?")
        .arg(QString::fromStdString(path));
}

void PromptingFileWait::waitStarted(const std::string&) {
    // Counting starts again for each new wait, so the first question comes after askEvery_ (3 s by
    // default).
    nextQuestion_ = askEvery_;
    showHourglass();
}

bool PromptingFileWait::keepWaiting(const std::string& path, milliseconds waited) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (waited < nextQuestion_) return true;

    // The question gets the normal cursor; the time it stays open does not count
    // towards the next question.
    hourglass_.reset();
    const auto asked = std::chrono::steady_clock::now();
    const bool goOn = platform_.showMessage(QApplication::activeWindow(), MessageKind::Confirmation,
                                            questionText(path), MessageButtons::YesNo) == MessageAnswer::Yes;
    const auto open = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - asked);
    // A No returns with the hourglass already reset, so waitEnded then finds nothing to reset.
    if (!goOn) return false;
    // Example: asked at 3000 ms waited, with the dialog open for 5000 ms and askEvery_ at 3000 ms,
    // the next question comes at 11000 ms.
    nextQuestion_ = waited + open + askEvery_;
    showHourglass();
    return true;
}

void PromptingFileWait::waitEnded() { hourglass_.reset(); }

}  // namespace solvendix::ui
