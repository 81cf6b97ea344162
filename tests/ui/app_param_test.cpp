/*
 * Drives the parameter window TForm_Param as a user would. Each test first writes a settings file
 * into a TestApp's program folder, with Ini_File_erstellen or writeSettings, then shows the window
 * and edits its child widgets found by object name before clicking OK or Cancel. Results are
 * checked in three places: in the widgets, in the messages the test platform records, and in the
 * file itself, read back with readSettings or compared byte for byte. Each data-driven test is
 * paired with its `_data` slot through QFETCH and QTEST.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "store/settings.h"
#include "ui/app/form_param.h"
#include "ui/support/named_child.h"
#include "ui/support/test_app.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::namedChild;
using solvendix::ui::testing::TestApp;

namespace {

// Clears the field and then sends real key clicks, so the field's input filtering and change
// handlers see each character as if it were typed.
void retype(QWidget& window, const char* field, const QString& text) {
    auto* edit = namedChild<QLineEdit>(window, field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Sends a real mouse press and release to the button named BitBtnOK.
void clickOk(QWidget& window) { QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnOK"), Qt::LeftButton); }

}  // namespace

class AppParamTest : public QObject {
    Q_OBJECT

private slots:
    // A freshly created settings file shows a monthly VAT period. In that case the yearly choice
    // is disabled and the extension box is both ticked and enabled.
    void freshSettingsAreShown() {
        TestApp app;
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        TForm_Param window(app.context);
        window.show();

        QCOMPARE(window.windowTitle(), QStringLiteral("Solvendix - Parameter"));
        QCOMPARE(namedChild<QComboBox>(window, "ComboBox_Wo")->currentText(), QStringLiteral("Montag"));
        QCOMPARE(namedChild<QComboBox>(window, "ComboBox_Land")->currentText(), QStringLiteral("Baden-Württemberg"));
        QCOMPARE(namedChild<QComboBox>(window, "ComboBox_Land")->count(), 16);
        for (const char* field : {"Edit_Dispo", "Edit_MwSt1", "Edit_MwSt2"})
            QCOMPARE(namedChild<QLineEdit>(window, field)->text(), QStringLiteral("0,00"));
        QVERIFY(namedChild<QRadioButton>(window, "RadioButton_monatlich")->isChecked());
        QVERIFY(!namedChild<QRadioButton>(window, "RadioButton_jaehrlich")->isEnabled());
        auto* extension = namedChild<QCheckBox>(window, "CheckBox_Dauerfrist");
        QVERIFY(extension->isChecked());
        QVERIFY(extension->isEnabled());
        QVERIFY(namedChild<QRadioButton>(window, "RadioButton_Bilanz")->isChecked());
        QVERIFY(namedChild<QCheckBox>(window, "CheckBox_Druck")->isChecked());
    }

    // Amounts are stored with two decimals and a comma, and a typed point counts as a comma. Each
    // text is then cut to its field width. For example, "100" becomes "100,00" and is stored as
    // the five characters "100,0".
    void okStoresTheFormattedTextsCutToTheirFields_data() {
        QTest::addColumn<QString>("dispo");
        QTest::addColumn<QString>("regular");
        QTest::addColumn<QString>("reduced");
        QTest::addColumn<QString>("storedDispo");
        QTest::addColumn<QString>("storedRegular");
        QTest::addColumn<QString>("storedReduced");
        QTest::newRow("whole and half") << "1500" << "19" << "7,5" << "1500,00" << "19,00" << "7,50";
        QTest::newRow("point typed as comma") << "2500.5" << "16" << "5" << "2500,50" << "16,00" << "5,00";
        QTest::newRow("hundred cut to five") << "9999999,99" << "100" << "0" << "9999999,99" << "100,0" << "0,00";
    }
    void okStoresTheFormattedTextsCutToTheirFields() {
        QFETCH(QString, dispo);
        QFETCH(QString, regular);
        QFETCH(QString, reduced);
        TestApp app;
        // The data folder differs from the default, so the check below shows that OK keeps fields
        // this window does not edit.
        TIniRec before = defaultSettings(app.context.programFolder);
        before.Datenverzeichnis = "/anderswo/Daten";
        QVERIFY(writeSettings(app.context.programFolder, before));
        TForm_Param window(app.context);
        window.show();
        retype(window, "Edit_Dispo", dispo);
        retype(window, "Edit_MwSt1", regular);
        retype(window, "Edit_MwSt2", reduced);
        // The stored Bundesland and Wochenbeginn must equal these combo indexes.
        namedChild<QComboBox>(window, "ComboBox_Land")->setCurrentIndex(12);
        namedChild<QComboBox>(window, "ComboBox_Wo")->setCurrentIndex(0);
        namedChild<QRadioButton>(window, "RadioButton_EUeR")->setChecked(true);
        namedChild<QCheckBox>(window, "CheckBox_Druck")->setChecked(false);
        clickOk(window);

        QVERIFY(app.platform.messages().empty());
        QVERIFY(!window.isVisible());
        const auto stored = readSettings(app.context.programFolder);
        QVERIFY(stored.hasValue());
        QTEST(QString::fromStdString(stored->Dispositionskredit), "storedDispo");
        QTEST(QString::fromStdString(stored->MwStRegulaer), "storedRegular");
        QTEST(QString::fromStdString(stored->MwStErmaessigt), "storedReduced");
        QCOMPARE(stored->Datenverzeichnis, std::string("/anderswo/Daten"));
        QCOMPARE(stored->Bundesland, 12);
        QCOMPARE(stored->Wochenbeginn, 0);
        QVERIFY(!stored->Bilanzrecht && stored->EUeR);
        QVERIFY(!stored->DruckDialog);
    }

    // Quarterly disables the extension box but keeps its tick, and the tick is saved. Showing the
    // same window object again must still show the box disabled and ticked; switching back to
    // monthly enables it.
    void quarterlyDisablesTheExtensionButKeepsAndSavesItsTick() {
        TestApp app;
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        TForm_Param window(app.context);
        window.show();
        auto* extension = namedChild<QCheckBox>(window, "CheckBox_Dauerfrist");
        QTest::mouseClick(namedChild<QRadioButton>(window, "RadioButton_Quartal"), Qt::LeftButton);
        QVERIFY(!extension->isEnabled());
        QVERIFY(extension->isChecked());
        clickOk(window);

        const auto stored = readSettings(app.context.programFolder);
        QVERIFY(stored.hasValue());
        QVERIFY(stored->UStQuartal && !stored->UStMonatlich && !stored->UStJaehrlich);
        QVERIFY(stored->Dauerfrist);

        window.show();  // opened again
        QVERIFY(!extension->isEnabled());
        QVERIFY(extension->isChecked());
        QTest::mouseClick(namedChild<QRadioButton>(window, "RadioButton_monatlich"), Qt::LeftButton);
        QVERIFY(extension->isEnabled());
    }

    // The first row's text is formatted as "10000000,00", which is eleven characters, one more
    // than the ten the message allows. The empty text and the lone comma are both refused as no
    // number.
    void unusableTextsAreRefusedAndNothingIsSaved_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("overdraft too long") << QByteArray("Edit_Dispo") << "10000000"
                                            << "Der Dispositionskredit 10000000,00 ist zu groß.\rEs sind höchstens 10 "
                                               "Zeichen möglich (bis 9999999,99 Euro).";
        QTest::newRow("empty rate") << QByteArray("Edit_MwSt1") << "" << "'' ist kein gültiger Gleitkommawert";
        QTest::newRow("only a comma") << QByteArray("Edit_MwSt2") << "," << "',' ist kein gültiger Gleitkommawert";
    }
    void unusableTextsAreRefusedAndNothingIsSaved() {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestApp app;
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        const Bytes before = app.folder.read("Solvendix.ini");
        TForm_Param window(app.context);
        window.show();
        // Another field is changed first, so the unchanged file bytes prove that nothing at all
        // was written.
        namedChild<QComboBox>(window, "ComboBox_Land")->setCurrentIndex(3);
        retype(window, field.constData(), typed);
        clickOk(window);

        QCOMPARE(app.platform.messageTexts(), QStringList{message});
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(window.isVisible());
        QVERIFY(app.folder.read("Solvendix.ini") == before);
    }

    // Typing "1a9.5,-" leaves "19,5". The letter is dropped and the point becomes the comma. The
    // later comma is refused as a second one, and the minus sign is dropped.
    void amountFieldsTakeOnlyDigitsAndOneComma() {
        TestApp app;
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        TForm_Param window(app.context);
        window.show();
        retype(window, "Edit_MwSt1", QStringLiteral("1a9.5,-"));
        QCOMPARE(namedChild<QLineEdit>(window, "Edit_MwSt1")->text(), QStringLiteral("19,5"));
    }

    void cancelWritesNothing() {
        TestApp app;
        QVERIFY(Ini_File_erstellen(app.context.programFolder));
        const Bytes before = app.folder.read("Solvendix.ini");
        TForm_Param window(app.context);
        window.show();
        retype(window, "Edit_MwSt1", QStringLiteral("19"));
        QTest::mouseClick(namedChild<QPushButton>(window, "BitBtnCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(app.folder.read("Solvendix.ini") == before);
    }

    // Without a settings file the window must report once and close itself inside exec(). The
    // timer rejects the window only if it is still open after two seconds, and `forced` records
    // that case.
    void missingSettingsFileIsReportedAndTheWindowCloses() {
        TestApp app;
        TForm_Param window(app.context);
        bool forced = false;  // only so that a failing test cannot hang
        QTimer::singleShot(2000, &window, [&] {
            forced = window.isVisible();
            window.reject();
        });
        window.exec();
        QVERIFY(!forced);
        QCOMPARE(app.platform.messages().size(), std::size_t{1});
        QVERIFY(app.platform.lastMessage().text.contains(QStringLiteral("Solvendix.ini")));
        QVERIFY(!window.isVisible());
    }
};

// The moc include is needed because this .cpp declares the Q_OBJECT test class itself.
QTEST_MAIN(AppParamTest)
#include "app_param_test.moc"
