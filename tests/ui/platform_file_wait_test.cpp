/*
 * Tests PromptingFileWait, which a caller drives with waitStarted, then repeated keepWaiting calls
 * carrying the elapsed time, then waitEnded. The tests run it against a TestPlatform that records
 * every message and hands out queued answers. They check that a question comes only once the
 * interval has passed since the previous question, and that a No answer ends the wait. They check
 * that the wait cursor is gone once the user gives up. The last test holds a record file open so
 * that a second RecordFile::open has to wait through this waiter.
 */
#include <QApplication>
#include <QTest>

#include "store/record_file.h"
#include "support/temp_folder.h"
#include "ui/platform/prompting_file_wait.h"
#include "ui/support/test_platform.h"

using namespace std::chrono_literals;
using solvendix::ui::MessageAnswer;
using solvendix::ui::MessageButtons;
using solvendix::ui::MessageKind;
using solvendix::ui::PromptingFileWait;
using solvendix::ui::testing::TestPlatform;

class PlatformFileWaitTest : public QObject {
    Q_OBJECT

private slots:
    // The interval is 3000 ms, so the first question falls due at 3000. The next is due 3000 ms
    // after that one: 5500 is only 2500 later and stays silent, while 6100 is 3100 later and asks
    // again.
    void asksEveryFewSecondsUntilTheUserGivesUp() {
        TestPlatform platform;
        // Answers are used in queue order: Yes for the first question and No for the second.
        platform.queueAnswer(MessageAnswer::Yes);
        platform.queueAnswer(MessageAnswer::No);
        PromptingFileWait wait(platform, 3000ms);
        const std::string path = "/daten/Kasse.dat";

        wait.waitStarted(path);
        QVERIFY(wait.keepWaiting(path, 0ms));
        QVERIFY(wait.keepWaiting(path, 2900ms));
        QVERIFY(platform.messages().empty());

        QVERIFY(wait.keepWaiting(path, 3000ms));  // first question, answered Yes
        QCOMPARE(platform.messages().size(), 1u);
        QVERIFY(wait.keepWaiting(path, 5500ms));  // not yet asked again
        QCOMPARE(platform.messages().size(), 1u);

        QVERIFY(!wait.keepWaiting(path, 6100ms));  // second question, answered No
        QCOMPARE(platform.messages().size(), 2u);
        const auto& question = platform.lastMessage();
        QCOMPARE(question.kind, MessageKind::Confirmation);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        // The text separates lines with \r, puts the path on a line of its own, and leaves an
        // empty line before the question.
        QCOMPARE(question.text,
                 QStringLiteral("Die Datei\r/daten/Kasse.dat\rwird gerade von einem anderen Programm benutzt."
                                "\r\rWeiter warten?"));
        wait.waitEnded();
    }

    // The cursor must be balanced. After the No answer no override cursor remains, and the
    // following waitEnded must not push or pop another one. A plain start/end pair also leaves
    // none.
    void showsTheHourglassOnlyWhileWaitingAndNotDuringTheQuestion() {
        TestPlatform platform;
        PromptingFileWait wait(platform, 3000ms);
        QVERIFY(!QApplication::overrideCursor());
        wait.waitStarted("x");
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // With nothing queued, the question at 3000 ms gets this default No.
        platform.setDefaultAnswer(MessageAnswer::No);
        QVERIFY(!wait.keepWaiting("x", 3000ms));
        QVERIFY(!QApplication::overrideCursor());  // given up: the cursor is back
        wait.waitEnded();
        QVERIFY(!QApplication::overrideCursor());

        wait.waitStarted("x");
        wait.waitEnded();
        QVERIFY(!QApplication::overrideCursor());
    }

    void aFileHeldByAnotherActionIsWaitedForUntilTheUserGivesUp() {
        const solvendix::testing::TempFolder folder;
        const std::string path = folder.file("Kasse.dat");
        QVERIFY(solvendix::RecordFile::createIfMissing(path));
        TestPlatform platform;
        // This open for writing keeps the file held, so the second open below cannot get it at
        // once.
        auto holder = solvendix::RecordFile::open(path, 176, solvendix::FileAccess::Write, platform.fileWait());
        QVERIFY(holder);

        platform.queueAnswer(MessageAnswer::Yes);
        platform.queueAnswer(MessageAnswer::No);
        // An interval of 0 ms lets the questions come without delay, so the two queued answers are
        // used up and the open then gives up.
        PromptingFileWait wait(platform, 0ms);
        const auto second = solvendix::RecordFile::open(path, 176, solvendix::FileAccess::Read, wait);
        QVERIFY(!second);
        QCOMPARE(platform.messages().size(), 2u);
        // No answer is left over, which means exactly two questions were asked before the open
        // failed.
        QCOMPARE(platform.pendingAnswers(), 0);
        QCOMPARE(platform.lastMessage().text, PromptingFileWait::questionText(path));
        // The wait cursor is cleared even though the open failed.
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(PlatformFileWaitTest)
#include "platform_file_wait_test.moc"
