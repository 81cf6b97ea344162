/*
 * Drives DesktopPlatform's real message boxes. showMessage blocks in a modal box, so each test
 * queues a zero-delay timer before calling it. The timer callback then runs inside the box's event
 * loop, finds the box as the active modal widget, records what it shows and closes it with a
 * button or Escape. The first test walks kinds and button sets through a data table. The second
 * presses F1 in a box and checks which topic the help viewer opens for a given help context. It
 * also checks that the box itself stays open.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/platform/desktop_platform.h"
#include "ui/platform/help_context.h"
#include "ui/platform/help_viewer.h"

using solvendix::ui::DesktopPlatform;
using solvendix::ui::HelpViewer;
using solvendix::ui::MessageAnswer;
using solvendix::ui::MessageButtons;
using solvendix::ui::MessageKind;

namespace {

// What the timer callback saw in the box, kept so the test body can compare it after showMessage
// has returned and the box is gone.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Finds a button by its visible label, so the tests can press the German texts; returns nullptr
// when no label matches.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text) return button;
    return nullptr;
}

}  // namespace

class PlatformMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the kind and the button set as ints, the key or button to press, then the
    // expected icon, labels and answer. The error row shows that Escape on an OK-only box yields
    // Ok. The last row shows that Escape on Yes/No yields No.
    void showsGermanBoxesAndReportsTheAnswer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("press");  // a button text, or "Esc"
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttonTexts");
        QTest::addColumn<int>("answer");
        const QStringList ok{"OK"};
        const QStringList yesNo{"Ja", "Nein"};
        QTest::newRow("plain") << int(MessageKind::Plain) << int(MessageButtons::Ok) << "OK"
                               << int(QMessageBox::NoIcon) << ok << int(MessageAnswer::Ok);
        QTest::newRow("error") << int(MessageKind::Error) << int(MessageButtons::Ok) << "Esc"
                               << int(QMessageBox::Critical) << ok << int(MessageAnswer::Ok);
        QTest::newRow("yes") << int(MessageKind::Confirmation) << int(MessageButtons::YesNo) << "Ja"
                             << int(QMessageBox::Question) << yesNo << int(MessageAnswer::Yes);
        QTest::newRow("no") << int(MessageKind::Warning) << int(MessageButtons::YesNo) << "Nein"
                            << int(QMessageBox::Warning) << yesNo << int(MessageAnswer::No);
        QTest::newRow("escape declines") << int(MessageKind::Information) << int(MessageButtons::YesNo) << "Esc"
                                         << int(QMessageBox::Information) << yesNo << int(MessageAnswer::No);
    }

    void showsGermanBoxesAndReportsTheAnswer() {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QString, press);
        QFETCH(int, icon);
        QFETCH(QStringList, buttonTexts);
        QFETCH(int, answer);

        DesktopPlatform platform;
        // Shared with the lambda, which runs later, inside showMessage.
        auto seen = std::make_shared<SeenBox>();
        // A zero timer is handled by the next event loop run, which is the modal box's own, so the
        // lambda can read the box and close it.
        QTimer::singleShot(0, [seen, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;  // the comparisons below then fail
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* button : box->buttons()) seen->buttons << button->text();
            // Sorted so the comparison does not depend on the order in which the box lays out its
            // buttons.
            seen->buttons.sort();
            if (press == "Esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonWithText(*box, press)->click();
        });
        // The checks below expect the \r in the text to come back as \n, and the window title
        // Solvendix.
        const MessageAnswer result = platform.showMessage(nullptr, static_cast<MessageKind>(kind),
                                                          QStringLiteral("Erste Zeile\rzweite Zeile"),
                                                          static_cast<MessageButtons>(buttons));
        QCOMPARE(int(result), answer);
        QCOMPARE(seen->title, QStringLiteral("Solvendix"));
        QCOMPARE(seen->text, QStringLiteral("Erste Zeile\nzweite Zeile"));
        QCOMPARE(int(seen->icon), icon);
        buttonTexts.sort();
        QCOMPARE(seen->buttons, buttonTexts);
    }

    // Maps each help context to the topic F1 should open; for kNoHelpContext no viewer should
    // appear, which leaves the topic empty.
    void f1InAMessageOpensTheTopicOfItsHelpContext_data() {
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("topic");  // empty: F1 opens nothing
        QTest::newRow("delete question") << solvendix::ui::kDeleteLineHelpContext << "Register";
        QTest::newRow("opening balance") << solvendix::ui::kAccountBalanceHelpContext << "Liquidations-Vorschau";
        QTest::newRow("without context") << solvendix::ui::kNoHelpContext << "";
    }

    void f1InAMessageOpensTheTopicOfItsHelpContext() {
        QFETCH(int, helpContext);
        QFETCH(QString, topic);
        // Uses the project's real help file, so the topic names in the data rows must match its
        // keywords.
        const QString helpFile = QFINDTESTDATA("../../help/Solvendix.hlp.txt");
        QVERIFY(!helpFile.isEmpty());
        DesktopPlatform platform(helpFile);
        auto shownTopic = std::make_shared<QString>();
        // Set only after the F1 key press has returned, to show that the key did not close the
        // box.
        auto boxStayedOpen = std::make_shared<bool>(false);
        QTimer::singleShot(0, [shownTopic, boxStayedOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;  // the comparisons below then fail
            // The box is made active and awaited so that the F1 key reaches it.
            QApplication::setActiveWindow(box);
            if (QTest::qWaitForWindowActive(box)) {
                // The help window runs modally inside the key press; it is read and closed from there.
                QTimer::singleShot(0, [shownTopic] {
                    // If no viewer comes up, shownTopic stays empty, which is what the row without
                    // a context expects.
                    if (auto* viewer = qobject_cast<HelpViewer*>(QApplication::activeModalWidget())) {
                        *shownTopic = viewer->currentKeyword();
                        viewer->reject();
                    }
                });
                QTest::keyClick(box, Qt::Key_F1);
                *boxStayedOpen = QApplication::activeModalWidget() == box;
            }
            // Pressing Nein closes the box, so showMessage returns No.
            buttonWithText(*box, QStringLiteral("Nein"))->click();
        });
        const MessageAnswer result =
            platform.showMessage(nullptr, MessageKind::Confirmation, QStringLiteral("ausgewählte Kostenstelle löschen ?"),
                                 MessageButtons::YesNo, helpContext);
        QCOMPARE(result, MessageAnswer::No);
        QCOMPARE(*shownTopic, topic);
        QVERIFY(*boxStayedOpen);
    }
};

QTEST_MAIN(PlatformMessageBoxTest)
#include "platform_message_box_test.moc"
