/*
 * Drives the access-control windows with real key and mouse events. It covers changing the program
 * and full-access passwords, the access-rights window and the look of the password fields. It also
 * covers the menu flow that may ask for the full-access password before opening the access-rights
 * window. Each test first writes a password record into the TestApp program folder. Afterwards it
 * reads the record back, or compares PZF.dat byte for byte, to see what a window stored. Modal
 * dialogs opened by the code are answered by ModalWatch callbacks, and messages are collected by
 * app.platform, where the tests inspect them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "access/password.h"
#include "ui/access/access_rights_flow.h"
#include "ui/access/form_prog_passw.h"
#include "ui/access/form_voll_passw.h"
#include "ui/access/form_zugriff.h"
#include "ui/access/password_dlg.h"
#include "ui/access_password_look.h"
#include "ui/app/window_registry.h"
#include "ui/app_modal_helper.h"
#include "ui/support/named_child.h"
#include "ui/support/test_app.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::namedChild;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::ModalWatch;

namespace {

// Types into the line edit found by object name, key by key as a user would.
void type(QWidget& window, const QString& field, const QString& text) {
    QTest::keyClicks(namedChild<QLineEdit>(window, field), text);
}

// qFatal ends the whole run when the record cannot be read, since every later comparison would
// rest on it.
TPasswortRec storedPasswords(const TestApp& app) {
    auto record = readPasswordRecord(app.context.programFolder);
    if (!record) qFatal("password file unreadable");
    return *record;
}

// Starts from the default record, so the program password stays at its default, which the tests
// expect to be 2469; only the full-access switch and password are set.
void writePasswords(const TestApp& app, bool fullAccess, const std::string& fullAccessPassword = "58kRTe") {
    TPasswortRec record = defaultPasswordRecord();
    record.Vollzugriff = fullAccess;
    record.VollPasswort = Codierung_F(fullAccessPassword);
    // On failure QVERIFY records it and returns from this helper only; the calling test goes on.
    QVERIFY(writePasswordRecord(app.context.programFolder, record));
}

const QString kRepetitionDiffers = QStringLiteral("neues Passwort und\rPasswort Wiederholung\rsind unterschiedlich");

}  // namespace

class AccessWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // An empty message means the change must be stored; otherwise emptied lists, comma-separated,
    // the fields cleared after the refusal, and focus names the field that gets the focus.
    void programPasswordChange_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptied");  // the fields emptied after a refusal
        QTest::addColumn<QString>("focus");
        QTest::newRow("changed") << "2469" << "neu7" << "neu7" << QString() << QString() << QString();
        // An empty new password typed twice is accepted like any other, and later matches the
        // empty text.
        QTest::newRow("empty new password") << "2469" << "" << "" << QString() << QString() << QString();
        // 2496 swaps two digits of the stored 2469, so only the current-password check fails.
        QTest::newRow("current wrong") << "2496" << "neu7" << "neu7" << "aktuelles Passwort falsch!"
                                       << "Edit_PP_alt" << "Edit_PP_alt";
        // The repetition differs only in the case of one letter, so the comparison is
        // case-sensitive.
        QTest::newRow("repetition differs") << "2469" << "neu7" << "Neu7" << kRepetitionDiffers
                                            << "Edit_PP1,Edit_PP2" << "Edit_PP1";
    }
    void programPasswordChange() {
        QFETCH(QString, current);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(QString, emptied);
        QFETCH(QString, focus);
        TestApp app;
        writePasswords(app, false);
        // Kept to prove that a refused change leaves the file byte for byte unchanged.
        const Bytes before = app.folder.read("PZF.dat");
        TForm_Prog_Passw window(app.context);
        window.show();
        // Waiting for activation makes focusWidget below report the window's own initial focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Programm-Passwort"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_PP_alt"));
        type(window, "Edit_PP_alt", current);
        type(window, "Edit_PP1", first);
        type(window, "Edit_PP2", second);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnOK"), Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(app.platform.messages().empty());
            QVERIFY(!window.isVisible());
            const TPasswortRec after = storedPasswords(app);
            // The new program password is checked with passwordMatches, while the untouched
            // full-access password must still equal its encoding.
            QVERIFY(passwordMatches(first.toStdString(), after.ProgPasswort));
            QCOMPARE(after.VollPasswort, Codierung_F("58kRTe"));
            return;
        }
        QCOMPARE(app.platform.messageTexts(), QStringList{message});
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Information);
        QVERIFY(window.isVisible());
        QVERIFY(app.folder.read("PZF.dat") == before);
        // Each field must be empty exactly when emptied lists it; the others keep what was typed.
        for (const char* field : {"Edit_PP_alt", "Edit_PP1", "Edit_PP2"})
            QCOMPARE(namedChild<QLineEdit>(window, field)->text().isEmpty(),
                     emptied.split(',').contains(QString::fromLatin1(field)));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void fullAccessPasswordChangeWritesOnlyThatPassword() {
        TestApp app;
        writePasswords(app, false);
        TForm_Voll_Passw window(app.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Vollzugriff-Passwort"));
        type(window, "Edit_VollP_alt", "58kRTe");
        type(window, "Edit_VollP1", "Chef");
        type(window, "Edit_VollP2", "Chef");
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnOK"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        const TPasswortRec after = storedPasswords(app);
        QCOMPARE(after.VollPasswort, Codierung_F("Chef"));
        // Only the full-access password changed; the program password is still the default 2469.
        QCOMPARE(after.ProgPasswort, Codierung_F("2469"));

        // Reopening must not show the passwords typed before.
        window.show();  // opened again: the fields are empty
        for (const char* field : {"Edit_VollP_alt", "Edit_VollP1", "Edit_VollP2"})
            QVERIFY(namedChild<QLineEdit>(window, field)->text().isEmpty());
    }

    void accessRightsWindowWritesBothSwitchesOnOkOnly() {
        TestApp app;
        writePasswords(app, false);
        TForm_Zugriff window(app.context);
        window.show();
        QVERIFY(namedChild<QRadioButton>(window, "RadioButton_Eingabe")->isChecked());
        QVERIFY(!namedChild<QCheckBox>(window, "CheckBox_ProgPassw")->isChecked());

        namedChild<QRadioButton>(window, "RadioButton_Voll")->setChecked(true);
        namedChild<QCheckBox>(window, "CheckBox_ProgPassw")->setChecked(true);
        const Bytes before = app.folder.read("PZF.dat");
        // Cancel after changing both switches must leave PZF.dat unchanged.
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnCancel"), Qt::LeftButton);
        QVERIFY(app.folder.read("PZF.dat") == before);

        window.show();
        // After cancel and reopening, the radio buttons show the stored state again, not the
        // discarded change.
        QVERIFY(namedChild<QRadioButton>(window, "RadioButton_Eingabe")->isChecked());
        namedChild<QRadioButton>(window, "RadioButton_Voll")->setChecked(true);
        namedChild<QCheckBox>(window, "CheckBox_ProgPassw")->setChecked(true);
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnOK"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        const TPasswortRec after = storedPasswords(app);
        QVERIFY(after.Vollzugriff);
        QVERIFY(after.ProgPasswortAktiv);
        // Writing the switches keeps both stored passwords.
        QCOMPARE(after.VollPasswort, Codierung_F("58kRTe"));
        QCOMPARE(after.ProgPasswort, Codierung_F("2469"));
    }

    void changePasswordButtonOpensTheFullAccessPasswordWindow() {
        TestApp app;
        writePasswords(app, true);
        TForm_Zugriff window(app.context);
        window.show();
        QString caption;
        // Runs when the dialog of that class appears; it records the title and rejects the dialog
        // so the button click below can finish.
        const ModalWatch watch("TForm_Voll_Passw", [&](QDialog& dialog) {
            caption = dialog.windowTitle();
            dialog.reject();
        });
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtn_Passwort"), Qt::LeftButton);
        QVERIFY(watch.seen());
        QCOMPARE(caption, QStringLiteral("Vollzugriff-Passwort"));
    }

    void passwordFieldsShowStarsAndTurnYellow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("fields");
        // Each row names a window class for windowFactory and the object names of its password
        // fields.
        QTest::newRow("TPasswordDlg") << "TPasswordDlg" << QStringList{"Edit_Password"};
        QTest::newRow("TForm_Prog_Passw") << "TForm_Prog_Passw" << QStringList{"Edit_PP_alt", "Edit_PP1", "Edit_PP2"};
        QTest::newRow("TForm_Voll_Passw") << "TForm_Voll_Passw"
                                          << QStringList{"Edit_VollP_alt", "Edit_VollP1", "Edit_VollP2"};
    }
    void passwordFieldsShowStarsAndTurnYellow() {
        QFETCH(QString, window);
        QFETCH(QStringList, fields);
        TestApp app;
        writePasswords(app, false);
        QWidget parent;
        // windowFactory builds the dialog from its class name, with parent passed as its parent
        // widget.
        QDialog* dialog = windowFactory(window)(app.context, &parent);
        dialog->show();
        // passwordLookProblem can only give a field focus inside an active window.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        for (const QString& field : fields) {
            auto* edit = namedChild<QLineEdit>(*dialog, field);
            // Every password field is limited to 10 characters.
            QCOMPARE(edit->maxLength(), 10);
            QCOMPARE(ui::testing::passwordLookProblem(*edit, QStringLiteral("aB3")), QString());
        }
    }

    void accessRightsMenuFlow_data() {
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancelDialog");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("opens");
        // With full access switched on, no password is asked and the access-rights window opens
        // directly.
        QTest::newRow("full access: no question") << true << "58kRTe" << "" << false << false << true;
        QTest::newRow("right password") << false << "58kRTe" << "58kRTe" << false << true << true;
        // The wrong password differs only in case; it is refused without any message, as checked
        // at the end.
        QTest::newRow("wrong password") << false << "58kRTe" << "58krte" << false << true << false;
        QTest::newRow("cancel") << false << "58kRTe" << "58kRTe" << true << true << false;
        // An empty stored full-access password opens the window even when the password dialog is
        // cancelled.
        QTest::newRow("empty password, cancel") << false << "" << "" << true << true << true;
    }
    void accessRightsMenuFlow() {
        QFETCH(bool, fullAccess);
        QFETCH(QString, storedPassword);
        QFETCH(QString, typed);
        QFETCH(bool, cancelDialog);
        TestApp app;
        writePasswords(app, fullAccess, storedPassword.toStdString());
        QWidget parent;
        // Both dialogs are built here and handed to openAccessRights, which shows them; the
        // watches below answer them as they appear.
        TPasswordDlg dialog(app.context, &parent);
        TForm_Zugriff accessWindow(app.context, &parent);

        const ModalWatch dialogWatch("TPasswordDlg", [&](QDialog& shown) {
            QCOMPARE(shown.windowTitle(), QStringLiteral("Passwort-Dialog"));
            // Types the row's text, then either cancels or confirms with Return.
            QTest::keyClicks(namedChild<QLineEdit>(shown, "Edit_Password"), typed);
            if (cancelDialog)
                QTest::mouseClick(namedChild<QPushButton>(shown, "CancelBtn"), Qt::LeftButton);
            else
                QTest::keyClick(namedChild<QLineEdit>(shown, "Edit_Password"), Qt::Key_Return);
        });
        bool opened = false;
        const ModalWatch windowWatch("TForm_Zugriff", [&](QDialog& shown) {
            opened = true;
            shown.reject();
        });
        // Runs the whole menu flow; each modal step is answered by one of the watches above.
        openAccessRights(app.context, &parent, dialog, accessWindow);

        QTEST(dialogWatch.seen(), "dialogShown");
        QTEST(opened, "opens");
        QVERIFY(app.platform.messages().empty());
        // entry() holds the typed text after a confirmation and is empty after a cancel.
        QCOMPARE(dialog.entry(), cancelDialog ? QString() : typed);
    }
};

QTEST_MAIN(AccessWindowsTest)
#include "access_windows_test.moc"
