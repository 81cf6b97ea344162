/*
 * Drives the main window through its start-up and its menus against a test application whose
 * platform records messages, queued answers, help keywords and screen resolution in place of real
 * dialogs. Each test builds a fresh TestApp, writes the password record it needs, constructs
 * TMainform and calls ready, which runs the start-up sequence before anything is checked. The
 * tests then inspect the files left in the program folder, the recorded messages and the enabled
 * state of menu entries addressed by position. Modal dialogs are observed through ModalWatch,
 * which hands the named dialog to a callback that reads it and clicks its button.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "access/password.h"
#include "store/settings.h"
#include "store/version_record.h"
#include "ui/app/mainform.h"
#include "ui/app/window_registry.h"
#include "ui/access_password_look.h"
#include "ui/app_modal_helper.h"
#include "ui/support/test_app.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;
namespace fs = std::filesystem;

namespace {

// Starts from the default record and sets only the two flags, so tests vary just full access and
// whether the program password panel appears; a failed write stops the test here.
void writePasswords(const TestApp& app, bool fullAccess, bool programPassword) {
    TPasswortRec record = defaultPasswordRecord();
    record.Vollzugriff = fullAccess;
    record.ProgPasswortAktiv = programPassword;
    QVERIFY(writePasswordRecord(app.context.programFolder, record));
}

// The entry at a position of a top-level menu, separators counted.
QAction* entry(TMainform& form, int top, int inner) {
    return form.MainMenu1()->actions().at(top)->menu()->actions().at(inner);
}

QStringList captions(const QList<QAction*>& actions) {
    QStringList result;
    // Separators become "-" so that expected lists can show where each separator sits.
    for (const QAction* a : actions) result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

// FormActivate is called directly after show, so start-up runs without waiting for the window
// system to activate the window; start-up has finished once startupResult holds a value.
bool ready(TMainform& form) {
    form.show();
    form.FormActivate();
    return form.startupResult().has_value();
}

}  // namespace

class AppMainformTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesEverythingWithoutAQuestion() {
        TestApp app;
        writePasswords(app, false, false);
        TMainform form(app.context);
        QVERIFY(ready(form));

        // With no settings file, start-up creates the data folder, the settings that point to it
        // and Version.dat, and asks no question.
        QCOMPARE(*form.startupResult(), StartupResult::Completed);
        QCOMPARE(form.windowTitle(), QStringLiteral("Solvendix  -  Liquidations-Berechnung"));
        QVERIFY(app.platform.messages().empty());
        QVERIFY(fs::is_directory(app.folder.file("SolvendixDaten")));
        const auto settings = readSettings(app.context.programFolder);
        QVERIFY(settings.hasValue());
        QCOMPARE(settings->Datenverzeichnis, app.folder.file("SolvendixDaten"));
        // Only the size of Version.dat is checked, not its content.
        QCOMPARE(app.folder.read("Version.dat").size(), std::size_t{232});
        QVERIFY(form.MainMenu1()->actions().at(0)->isEnabled());
    }

    void movedDataFolderIsOnlyCreatedOnYes() {
        TestApp app;
        writePasswords(app, false, false);
        TIniRec settings = defaultSettings(app.context.programFolder);
        settings.Datenverzeichnis = app.folder.file("umbenannt");
        QVERIFY(writeSettings(app.context.programFolder, settings));
        // The queued No answers the single question below; start-up still goes on, as Version.dat
        // shows, but the missing folder is not recreated.
        app.platform.queueAnswer(MessageAnswer::No);
        TMainform form(app.context);
        QVERIFY(ready(form));

        QCOMPARE(app.platform.messages().size(), std::size_t{1});
        const auto& question = app.platform.lastMessage();
        QCOMPARE(question.text, QStringLiteral("Daten-Verzeichnis wurde verschoben oder umbenannt.\r\rJetzt neu anlegen?"));
        QCOMPARE(question.kind, MessageKind::Error);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        QVERIFY(!fs::exists(app.folder.file("umbenannt")));
        QVERIFY(fs::exists(app.folder.file("Version.dat")));
    }

    void screenOtherThan96DotsPerInchEndsTheProgram() {
        TestApp app;
        writePasswords(app, false, false);
        // At 120 dots per inch the program shows one message, hides the form and leaves no
        // settings file behind.
        app.platform.setDotsPerInch(120);
        TMainform form(app.context);
        QVERIFY(ready(form));

        QCOMPARE(app.platform.messageTexts(),
                 QStringList{QStringLiteral("Diese Programm benötigt die 'kleine Schriftart' in\rden Anzeige-Optionen "
                                            "von Windows um korrekt ausgeführt zu werden.")});
        QVERIFY(!form.isVisible());
        QVERIFY(!fs::exists(app.folder.file("Solvendix.ini")));
    }

    void missingPasswordFileRemovesTheMenuAndTheMaintenanceFieldRecreatesIt() {
        TestApp app;
        // No password record is written here, which is the case this test covers.
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(app.platform.messageTexts(),
                 QStringList{QStringLiteral("Passwort-Datei-Error ! Wenden Sie sich an den Administrator!")});
        // Without a password file, both the menu and the menu widget are removed, not merely
        // disabled.
        QVERIFY(form.MainMenu1() == nullptr);
        QVERIFY(form.menuWidget() == nullptr);
        QVERIFY(!fs::exists(app.folder.file("Solvendix.ini")));

        auto* field = form.findChild<QLineEdit*>(QStringLiteral("Edit_PPW"));
        QVERIFY(field->isHidden());
        // Ctrl+Shift+P reveals the hidden maintenance field on the form even though there is no
        // menu.
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(field->isVisible());
        QCOMPARE(field->echoMode(), QLineEdit::Password);

        // The code counts only once a key follows its last character.
        QTest::keyClicks(field, QStringLiteral("qk57tr42"));
        QVERIFY(!passwordFileExists(app.context.programFolder));
        QTest::keyClick(field, Qt::Key_Return);

        // Return with the accepted text writes a new password file with both flags off, hides the
        // field again and reports this in a plain message.
        QVERIFY(passwordFileExists(app.context.programFolder));
        const auto record = readPasswordRecord(app.context.programFolder);
        QVERIFY(record.hasValue());
        QCOMPARE(record->Vollzugriff, false);
        QCOMPARE(record->ProgPasswortAktiv, false);
        // The stored full-access password is compared with a fixed text that differs from the one
        // typed into the field.
        QVERIFY(passwordMatches("58kRTe", record->VollPasswort));
        QVERIFY(field->isHidden());
        QCOMPARE(app.platform.lastMessage().text, QStringLiteral("Passwort-Datei neu erstellt"));
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Plain);
    }

    void maintenanceFieldIgnoresOtherTexts() {
        TestApp app;
        writePasswords(app, true, false);
        const Bytes before = app.folder.read("PZF.dat");
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        auto* field = form.findChild<QLineEdit*>(QStringLiteral("Edit_PPW"));
        // Each text is close to the accepted one: one character short, one extra leading
        // character, or upper case; none may hide the field, change the password file or raise a
        // message.
        for (const char* typed : {"qk57tr4", "Xqk57tr42", "QK57TR42"}) {
            // Clearing the field keeps an earlier attempt from joining the next one.
            field->clear();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY2(field->isVisible(), typed);
        }
        QVERIFY(app.folder.read("PZF.dat") == before);
        QVERIFY(app.platform.messages().empty());
    }

    void programPasswordPanel_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        // Only one typed text is accepted; a wrong text and an empty one both count as wrong.
        QTest::newRow("right") << QStringLiteral("2469") << true;
        QTest::newRow("wrong") << QStringLiteral("2468") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void programPasswordPanel() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        TestApp app;
        writePasswords(app, false, true);
        TMainform form(app.context);
        QVERIFY(ready(form));
        auto* panel = form.findChild<QFrame*>(QStringLiteral("Panel_PPassw"));
        QVERIFY(panel->isVisible());
        // While the panel shows, even the first top entry, Exit, is disabled.
        QVERIFY(!form.MainMenu1()->actions().at(0)->isEnabled());
        QVERIFY(fs::exists(app.folder.file("Version.dat")));  // the sequence went on behind the panel

        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("Edit_Passw")), typed);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtnOK")), Qt::LeftButton);

        QVERIFY(panel->isHidden());
        // A wrong password hides the form after its one message; a right one leaves the window up
        // and enables the menu.
        QCOMPARE(form.isVisible(), right);
        QCOMPARE(form.MainMenu1()->actions().at(0)->isEnabled(), right);
        QCOMPARE(app.platform.messageTexts(), right ? QStringList{} : QStringList{QStringLiteral("Passwort falsch!")});
    }

    void passwordPanelAndMaintenanceFieldShowStars() {
        TestApp app;
        writePasswords(app, false, true);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* panelField = form.findChild<QLineEdit*>(QStringLiteral("Edit_Passw"));
        // The panel field takes at most 10 characters.
        QCOMPARE(panelField->maxLength(), 10);
        // An empty string from passwordLookProblem means the field shows the given text as stars.
        QCOMPARE(ui::testing::passwordLookProblem(*panelField, QStringLiteral("24x")), QString());

        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        auto* maintenanceField = form.findChild<QLineEdit*>(QStringLiteral("Edit_PPW"));
        QVERIFY(maintenanceField->isVisible());
        QCOMPARE(ui::testing::passwordLookProblem(*maintenanceField, QStringLiteral("qk5")), QString());
    }

    void cancelOnThePasswordPanelEndsTheProgram_data() {
        QTest::addColumn<bool>("escapeKey");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelOnThePasswordPanelEndsTheProgram() {
        QFETCH(bool, escapeKey);
        TestApp app;
        writePasswords(app, true, true);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Esc in the field and the cancel button both hide the form without any message.
        if (escapeKey)
            QTest::keyClick(form.findChild<QLineEdit*>(QStringLiteral("Edit_Passw")), Qt::Key_Escape);
        else
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QVERIFY(app.platform.messages().empty());
    }

    void theWindowWithItsFrameTakesTheScreenLessTheTaskbar() {
        TestApp app;
        writePasswords(app, false, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Where frame and client geometry coincide, no frame is drawn, so the expected placement
        // cannot be measured.
        if (form.frameGeometry() == form.geometry()) QSKIP("this platform draws no window frame");
        const QRect screen = form.screen()->geometry();
        // The frame starts one pixel in from the screen corner and is 30 pixels shorter than the
        // screen; a 1920 by 1080 screen gives a frame at (1, 1) sized 1920 by 1050.
        QCOMPARE(form.frameGeometry(), QRect(screen.left() + 1, screen.top() + 1, screen.width(), screen.height() - 30));
    }

    void passwordPanelIsCentredEvenInASmallWindow() {
        TestApp app;
        TMainform form(app.context);
        form.show();
        form.resize(500, 60);
        // A zero wait lets the show and resize events be processed before the panel position is
        // read.
        QTest::qWait(0);
        auto* panel = form.findChild<QFrame*>(QStringLiteral("Panel_PPassw"));
        const QSize outer = form.frameGeometry().size();
        // Centring uses the frame size, not the client size, and allows negative offsets: a panel
        // 200 pixels tall in a frame 90 pixels tall would sit at 45 - 100 = -55.
        QCOMPARE(panel->y(), outer.height() / 2 - panel->height() / 2);
        QCOMPARE(panel->x(), outer.width() / 2 - panel->width() / 2);
        QVERIFY(panel->y() < 0);
    }

    void menuHasEveryEntryInItsPlace() {
        TestApp app;
        // The menu layout is checked straight after construction, before any start-up has run.
        TMainform form(app.context);
        const QList<QAction*> top = form.MainMenu1()->actions();
        QCOMPARE(captions(top), (QStringList{"Exit", "Umsatzerlöse", "Kostenarten", "Kasse", "Stammdaten",
                                             "Auswertungen", "Optionen", "Hilfe"}));
        const QStringList inner[] = {
            {},
            {"Kd.-Rechnungen", "Zinserträge", "sonstige Erlöse"},
            {"Gehälter", "Lieferanten-Rechnungen", "Raumkosten", "betriebliche Steuern", "Versicherungen / Beiträge",
             "Kfz-Kosten", "Werbe- / Reisekosten", "Reparaturen / Instandhaltung", "Darlehen / Kredite", "Zinsaufwand",
             "sonstige Kosten"},
            {"Kassenbuch"},
            {"Kunden", "Lieferanten", "Personal"},
            {"Liquiditätsvorschau", "BWA", "-", "Datenstand", "-", "überfällige Rechnungen"},
            {"Parameter", "Datenverzeichnis", "Zugriffsrechte", "Programm-Passwort ändern", "-", "alte Daten löschen",
             "Korrekturwerte / Gutschriften"},
            {"Info", "Programm-Hilfe", "Hilfe über Hilfe"},
        };
        QVERIFY(top.at(0)->menu() == nullptr);
        // Index 0 is Exit, a plain entry without a submenu, so its empty list in inner is skipped.
        for (int i = 1; i < 8; ++i) QCOMPARE(captions(top.at(i)->menu()->actions()), inner[i]);
        // Under Stammdaten, both Kunden and Lieferanten open a submenu with the same two entries.
        for (int sub : {0, 1})
            QCOMPARE(captions(entry(form, 4, sub)->menu()->actions()), (QStringList{"neu", "anzeigen / ändern"}));
        // The BWA entry exists but is hidden.
        QVERIFY(!entry(form, 5, 1)->isVisible());
        for (const QAction* a : top) QVERIFY(!a->isEnabled());  // until the start-up builds the menu
    }

    void menuStatesOfBothAccessLevels_data() {
        QTest::addColumn<bool>("fullAccess");
        QTest::newRow("full access") << true;
        QTest::newRow("input rights only") << false;
    }
    void menuStatesOfBothAccessLevels() {
        QFETCH(bool, fullAccess);
        TestApp app;
        writePasswords(app, fullAccess, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        const QList<QAction*> top = form.MainMenu1()->actions();
        // Only Stammdaten and Auswertungen follow the access level; the other top entries are
        // enabled either way.
        const bool expectedTop[] = {true, true, true, true, fullAccess, fullAccess, true, true};
        for (int i = 0; i < 8; ++i) QCOMPARE(top.at(i)->isEnabled(), expectedTop[i]);

        // Entries that work now: their state follows the access level alone.
        QCOMPARE(entry(form, 6, 0)->isEnabled(), fullAccess);  // Parameter
        QVERIFY(entry(form, 6, 2)->isEnabled());               // Zugriffsrechte
        QVERIFY(entry(form, 6, 3)->isEnabled());               // Programm-Passwort ändern
        for (int i = 0; i < 3; ++i) QVERIFY(entry(form, 7, i)->isEnabled());
        // Entries whose window does not exist stay disabled under every access level.
        const bool salaryWindow = windowFactory(QStringLiteral("TForm_Gehalt")) != nullptr;
        QCOMPARE(entry(form, 2, 0)->isEnabled(), fullAccess && salaryWindow);
        const bool correctionWindow = windowFactory(QStringLiteral("TForm_K_Werte")) != nullptr;
        QCOMPARE(entry(form, 6, 6)->isEnabled(), fullAccess && correctionWindow);
        QVERIFY(windowFactory(QStringLiteral("TForm_kein_Fenster")) == nullptr);
    }

    void helpEntriesAndExit() {
        TestApp app;
        writePasswords(app, true, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        // The two help entries open the introduction and help-on-help topics in that order, and
        // Exit then hides the form.
        entry(form, 7, 1)->trigger();
        entry(form, 7, 2)->trigger();
        QCOMPARE(app.platform.helpKeywords(), (QStringList{"Einführung", "Hilfe"}));
        form.MainMenu1()->actions().at(0)->trigger();
        QVERIFY(!form.isVisible());
    }

    void f1OpensTheHelpTopicOfEachWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("keywords");
        QTest::newRow("TForm_Info") << "TForm_Info" << QStringList{"Info"};
        QTest::newRow("TForm_Param") << "TForm_Param" << QStringList{"Parameter"};
        QTest::newRow("TForm_Zugriff") << "TForm_Zugriff" << QStringList{"Zugriffsrechte"};
        QTest::newRow("TForm_Prog_Passw") << "TForm_Prog_Passw" << QStringList{"Programm-Passwort ändern"};
        QTest::newRow("TForm_Voll_Passw") << "TForm_Voll_Passw" << QStringList{};
        QTest::newRow("TPasswordDlg") << "TPasswordDlg" << QStringList{};
    }
    void f1OpensTheHelpTopicOfEachWindow() {
        QFETCH(QString, window);
        TestApp app;
        writePasswords(app, true, false);
        // Writes the settings file that the main form's start-up would otherwise create, because
        // the dialog is opened directly without it.
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        QWidget parent;
        // Every name in the data rows must be registered, since the factory result is called
        // without a null check.
        QDialog* dialog = windowFactory(window)(app.context, &parent);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
        // The two password dialogs record no help keyword on F1.
        QTEST(app.platform.helpKeywords(), "keywords");
    }

    void f1OnTheMainWindow() {
        TestApp app;
        writePasswords(app, true, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F1);
        // F1 on the main window opens the introduction topic.
        QCOMPARE(app.platform.helpKeywords(), QStringList{"Einführung"});
    }

    void hiddenBwaEntryOpensAnEmptyWindow() {
        TestApp app;
        writePasswords(app, true, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QString caption;
        // The watch runs when the named dialog opens modally; clicking its only button closes the
        // dialog, so trigger can return.
        const ui::testing::ModalWatch watch(QStringLiteral("TForm_BWA"), [&](QDialog& bwa) {
            caption = bwa.windowTitle();
            const auto buttons = bwa.findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), qsizetype{1});
            buttons.front()->click();
        });
        entry(form, 5, 1)->trigger();
        QVERIFY(watch.seen());
        QCOMPARE(caption, QStringLiteral("Solvendix - BWA"));
    }

    void infoWindowOpensFromTheMenu() {
        TestApp app;
        writePasswords(app, false, false);
        TMainform form(app.context);
        QVERIFY(ready(form));
        QStringList texts;
        const ui::testing::ModalWatch watch(QStringLiteral("TForm_Info"), [&](QDialog& info) {
            texts << info.windowTitle();
            // All label texts are gathered, so each expected line can be found without knowing
            // which label holds it.
            for (const QLabel* label : info.findChildren<QLabel*>()) texts << label->text();
            info.findChild<QPushButton*>(QStringLiteral("BitBtnOK"))->click();
        });
        entry(form, 7, 0)->trigger();
        QVERIFY(watch.seen());
        // Each line must appear as the whole title or as the whole text of one label.
        for (const char* expected : {"Solvendix - Info", "Das Liquidations-Berechnungs-Programm", "Version 1.0",
                                     "Windows NT4, Windows 2000 oder Windows XP", "1024 x 768 Pixel Bildschirmauflösung",
                                     "64 MB Hauptspeicher", "10 MB Festplattenspeicher"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
};

QTEST_MAIN(AppMainformTest)
#include "app_mainform_test.moc"
