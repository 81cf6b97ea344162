// The cash book and its opening balance window, driven as a user would.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "bookings/cash_book.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/bookings/kasse_a_bestand_window.h"
#include "ui/bookings/kasse_window.h"
#include "ui/support/named_child.h"
#include "ui/support/another_workstation.h"
#include "ui/support/modal_window.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::chooseItem;
using solvendix::ui::testing::inAnotherProcess;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::whenModalShown;
using solvendix::ui::testing::typeOver;

namespace {

// One fixed day, 14.06.2024, serves as today in every test. kToday + n is the day n days later;
// for example, kToday + 3 appears in the grid as 17.06.2024.
const double kToday = dayNumberOf(2024, 6, 14);

// Prepares a program folder whose settings hold the rates 19,00 and 7,00 and whose data folder
// exists, then creates the cash window. Tests show the window themselves, and Kasse.dat only
// appears once the window is shown. That is why withoutSettingsTheWindowSaysSoOnce can still
// remove the settings file in between.
struct CashFixture {
    CashFixture() {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.MwStRegulaer = "19,00";
        settings.MwStErmaessigt = "7,00";
        // The data folder must exist before the window can create Kasse.dat in it.
        std::filesystem::create_directories(settings.Datenverzeichnis);
        // Kept with a trailing slash so file names can be appended directly.
        dataFolder = settings.Datenverzeichnis + "/";
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        // The creator registered under "TForm_Kasse" takes the context and a null parent. The
        // result is cast to TForm_Kasse and owned by `window`.
        window.reset(static_cast<TForm_Kasse*>(windowFactory(QStringLiteral("TForm_Kasse"))(app.context, nullptr)));
    }

    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    StringGrid* grid() const { return child<StringGrid>("StringGrid_Kasse"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* net() const { return child<QLineEdit>("Edit_Netto"); }
    QLineEdit* gross() const { return child<QLineEdit>("Edit_Brutto"); }
    QComboBox* vat() const { return child<QComboBox>("ComboBox_MwSt"); }
    QComboBox* kind() const { return child<QComboBox>("ComboBox_Art"); }
    // The tests take a visible save button to mean that a movement is being entered or changed.
    // After a successful save the button is hidden; after a refused one it stays visible.
    bool inEntryMode() const { return button("BitBtn_save")->isVisible(); }
    // Reads Kasse.dat straight from disk, apart from the window, so checks see what was really
    // saved. A read failure stops the run with the store's message.
    std::vector<TKasseRec> stored() {
        auto records = readRecords<TKasseRec>(dataFolder + "Kasse.dat", app.platform.fileWait());
        if (!records) qFatal("%s", records.error().message.c_str());
        return *records;
    }
    void clickRow(int r) const { solvendix::ui::testing::clickRow(grid(), r); }
    // In the rows compared below, column 0 is the running number, column 3 the description,
    // columns 5 to 7 net, rate and gross, and column 9 the balance.
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < grid()->gridModel().columnCount(); ++c) texts << grid()->cell(r, c);
        return texts;
    }
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < grid()->rowCount(); ++r) texts << grid()->cell(r, c);
        return texts;
    }

    // Sets the opening balance through its window.
    void openingBalance(const QString& amount, double day) {
        auto seen = whenModalShown(QStringLiteral("TForm_Kasse_A_Bestand"), [amount, day](QDialog& dialog) {
            dialog.findChild<DateField*>(QStringLiteral("DTP_Datum"))->setDayNumber(day);
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_A_Bestand"));
            field->clear();
            QTest::keyClicks(field, amount);
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
        });
        button("BitBtn_Anfang")->click();
        QVERIFY(*seen);
    }

    // Fills the form for a new movement without saving it, so a test can inspect or change it
    // first. An empty vatText leaves the rate untouched, as for "Zugang Giro", where the rate is
    // disabled.
    void typeMovement(const QString& kindText, const QString& description, const QString& amount,
                      const QString& vatText, double payDay) {
        button("BitBtn_new")->click();
        chooseItem(kind(), kindText);
        typeOver(child<QLineEdit>("Edit_Kommentar"), description);
        if (!vatText.isEmpty()) typeOver(vat(), vatText);
        typeOver(net(), amount);
        // Both date fields get the same day. A saved movement shows this day in grid columns 1 and
        // 8.
        child<DateField>("DTP_Date")->setDayNumber(payDay);
        child<DateField>("DTP_Datum")->setDayNumber(payDay);
    }
    void saveMovement(const QString& kindText, const QString& description, const QString& amount,
                      const QString& vatText, double payDay) {
        typeMovement(kindText, description, amount, vatText, payDay);
        button("BitBtn_save")->click();
    }

    // Members are destroyed in reverse order, so the window goes before the app whose context it
    // was created with.
    TestApp app{kToday};
    std::string dataFolder;
    std::unique_ptr<TForm_Kasse> window;
};

}  // namespace

class BookingsCashTest : public QObject {
    Q_OBJECT

private slots:
    // The first show creates the file with one opening record, dated today with a balance of 0,00.
    // The grid shows that record plus an empty row, which is selected. With no movement yet,
    // change, erase and print are disabled.
    void aNewCashBookStartsWithTheOpeningRecord() {
        CashFixture f;
        f.window->show();
        const auto records = f.stored();
        QCOMPARE(records.size(), std::size_t{1});
        QCOMPARE(records[0].Beschreibung, std::string("Anfangs-Bestand"));
        QCOMPARE(records[0].Zahltag, kToday);
        QCOMPARE(f.grid()->rowCount(), 2);
        QCOMPARE(f.row(0),
                 (QStringList{"1", "-", "-", "Anfangs-Bestand", "-", "-", "-", "-", "14.06.2024", "0,00"}));
        QCOMPARE(f.grid()->cell(1, 0), QString());
        QCOMPARE(f.grid()->selectedRow(), 1);
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(!f.button("BitBtn_Print")->isEnabled());
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        QVERIFY(f.button("BitBtn_Anfang")->isEnabled());
        QVERIFY(f.app.platform.messages().empty());
    }

    // Worked balances, starting from an opening balance of 500. An Abgang of 100 net at 19 % is
    // 119 gross, leaving 381. A Zugang of 50 gross at 0 % adds 50, giving 431. A "Zugang Giro" of
    // 200 adds 200, giving 631.
    void balancesFollowEveryKindOfMovement() {
        CashFixture f;
        f.window->show();
        f.openingBalance(QStringLiteral("500"), kToday);
        QCOMPARE(f.grid()->cell(0, 9), QStringLiteral("500,00"));

        f.typeMovement(QStringLiteral("Abgang"), QStringLiteral("Büromaterial"), QStringLiteral("100"),
                       QStringLiteral("19"), kToday + 1);
        QCOMPARE(f.gross()->text(), QStringLiteral("119,00"));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());

        f.button("BitBtn_new")->click();
        chooseItem(f.kind(), QStringLiteral("Zugang"));
        typeOver(f.vat(), QStringLiteral("0"));
        // Typing the gross amount fills in the net amount.
        typeOver(f.gross(), QStringLiteral("50"));
        QCOMPARE(f.net()->text(), QStringLiteral("50,00"));
        f.child<DateField>("DTP_Datum")->setDayNumber(kToday + 2);
        f.button("BitBtn_save")->click();

        f.typeMovement(QStringLiteral("Zugang Giro"), QStringLiteral("von der Bank"), QStringLiteral("200"), {},
                       kToday + 3);
        // For "Zugang Giro" the rate and gross are disabled and gross stays empty. Its amount is
        // stored in Einlage, with Netto and Brutto at zero.
        QVERIFY(!f.vat()->isEnabled());
        QVERIFY(!f.gross()->isEnabled());
        QCOMPARE(f.gross()->text(), QString());
        f.button("BitBtn_save")->click();

        QCOMPARE(f.column(9), (QStringList{"500,00", "381,00", "431,00", "631,00"}));
        QCOMPARE(f.row(3), (QStringList{"4", "17.06.2024", "Zugang Giro", "von der Bank", "200,00", "-",
                                                        "-", "-", "17.06.2024", "631,00"}));
        QCOMPARE(f.grid()->selectedRow(), 3);
        const auto records = f.stored();
        QCOMPARE(records[3].Einlage, 200.0f);
        QCOMPARE(records[3].Netto, 0.0f);
        QCOMPARE(records[3].Brutto, 0.0f);
        QCOMPARE(records[1].Brutto, 119.0f);
        QVERIFY(f.button("BitBtn_change")->isEnabled());
        QVERIFY(f.button("BitBtn_Print")->isEnabled());  // movements can be reported

        // An earlier payment day moves the movement before the others.
        f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("früher"), QStringLiteral("10"), QStringLiteral("0"),
                       kToday);
        // The movement dated kToday sorts before the one dated kToday + 1, and all balances after
        // it are recomputed: 490, 371, 421, 621. Running numbers become 1 to 5 again. The
        // gross-typed Zugang has an empty description.
        QCOMPARE(f.column(3), (QStringList{"Anfangs-Bestand", "früher", "Büromaterial", "", "von der Bank"}));
        QCOMPARE(f.column(9), (QStringList{"500,00", "490,00", "371,00", "421,00", "621,00"}));
        QCOMPARE(f.column(0), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(f.grid()->selectedRow(), 4);  // the last row
        QVERIFY(f.app.platform.messages().empty());
    }

    // Net and gross convert each other whenever their text changes, also when a
    // conversion sets it, unless the target field has the focus.
    void theAmountsConvertWhileTyping_data() {
        QTest::addColumn<QStringList>("typed");  // field name, text, field name, text, ...
        QTest::addColumn<QStringList>("fields");  // net, VAT and gross texts afterwards
        QTest::addColumn<QStringList>("grid");    // net, VAT and gross as stored
        // In the first row, the net text ends as 12,35 and gross as 14,70, since 12,35 × 1,19 =
        // 14,6965. In the second row, the net field keeps 12,345 because it has the focus while
        // gross is set. Gross is then 12,345 × 1,19 = 14,69055, shown as 14,69. Both rows store
        // the net as 12,35.
        QTest::newRow("net, then VAT") << QStringList{"Edit_Netto", "12,345", "ComboBox_MwSt", "19"}
                                       << QStringList{"12,35", "19,00", "14,70"} << QStringList{"12,35", "19,00", "14,70"};
        QTest::newRow("VAT, then net") << QStringList{"ComboBox_MwSt", "19", "Edit_Netto", "12,345"}
                                       << QStringList{"12,345", "19,00", "14,69"}
                                       << QStringList{"12,35", "19,00", "14,69"};
        QTest::newRow("whole net, then VAT") << QStringList{"Edit_Netto", "10", "ComboBox_MwSt", "19"}
                                             << QStringList{"10,00", "19,00", "11,90"}
                                             << QStringList{"10,00", "19,00", "11,90"};
        QTest::newRow("VAT alone") << QStringList{"ComboBox_MwSt", "7"} << QStringList{"0,00", "7,00", "0,00"}
                                   << QStringList{"0,00", "7,00", "0,00"};
        // The focused gross field keeps the typed "119". The net becomes 119 / 1,19 = 100,00, and
        // gross is stored formatted as 119,00.
        QTest::newRow("VAT, then gross") << QStringList{"ComboBox_MwSt", "19", "Edit_Brutto", "119"}
                                         << QStringList{"100,00", "19,00", "119"}
                                         << QStringList{"100,00", "19,00", "119,00"};
        // The rate defaults to 0,00, so gross equals net. The focused net field keeps its
        // unformatted "100".
        QTest::newRow("net without VAT") << QStringList{"Edit_Netto", "100"} << QStringList{"100", "0,00", "100,00"}
                                         << QStringList{"100,00", "0,00", "100,00"};
    }
    void theAmountsConvertWhileTyping() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, grid);
        CashFixture f;
        f.window->show();
        f.button("BitBtn_new")->click();
        // `typed` holds pairs of field name and text, and each text replaces the field's content.
        for (int i = 0; i + 1 < typed.size(); i += 2)
            typeOver(f.child<QWidget>(typed[i].toUtf8().constData()), typed[i + 1]);
        QCOMPARE((QStringList{f.net()->text(), f.vat()->currentText(), f.gross()->text()}), fields);
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        // Columns 5 to 7 of the new movement's row hold net, rate and gross.
        QCOMPARE(f.row(1).mid(5, 3), grid);
        QVERIFY(f.app.platform.messages().empty());
    }

    void anEmptiedRateCountsAsZeroAndANonNumberIsRefused() {
        CashFixture f;
        f.window->show();
        f.button("BitBtn_new")->click();
        typeOver(f.vat(), QStringLiteral("19"));
        typeOver(f.net(), QStringLiteral("100"));
        QCOMPARE(f.gross()->text(), QStringLiteral("119,00"));
        typeOver(f.vat(), {});
        QTest::keyClick(f.vat(), Qt::Key_Backspace);
        // With an empty rate, gross drops back from 119,00 to the net 100,00.
        QCOMPARE(f.vat()->currentText(), QStringLiteral("0,00"));  // an empty rate counts as 0,00
        QCOMPARE(f.gross()->text(), QStringLiteral("100,00"));

        // A lone comma is no number: the message names the field, which keeps its text.
        typeOver(f.net(), {});
        QTest::keyClick(f.net(), Qt::Key_Backspace);
        QTest::keyClick(f.net(), ',');
        // The lone comma is reported as soon as it is typed, not when saving.
        QCOMPARE(f.app.platform.lastMessage().text,
                 QStringLiteral("Das Feld \"Betrag / Netto €\" enthält keine gültige Zahl:\r',' ist kein gültiger "
                                "Gleitkommawert"));
        QCOMPARE(f.net()->text(), QStringLiteral(","));
        const auto before = f.stored();
        f.button("BitBtn_save")->click();
        // Saving is refused while the net text is no number, and no record is added.
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.stored().size(), before.size());
        // Appending 5 makes ",5", which is read as 0,5.
        QTest::keyClicks(f.net(), QStringLiteral("5"));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.stored().at(1).Netto, 0.5f);
    }

    void aPayDayBeforeTheOpeningDayIsRefused_data() {
        QTest::addColumn<double>("payDay");
        QTest::addColumn<bool>("refused");
        QTest::newRow("day before") << kToday - 1 << true;
        QTest::newRow("same day") << kToday << false;
    }
    void aPayDayBeforeTheOpeningDayIsRefused() {
        QFETCH(double, payDay);
        QFETCH(bool, refused);
        CashFixture f;
        f.window->show();
        // The window is made active so that the focus can be checked after a refusal.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("0"), payDay);
        QCOMPARE(f.inEntryMode(), refused);
        // A refused save leaves only the opening record; an accepted one adds a second.
        QCOMPARE(f.stored().size(), refused ? std::size_t{1} : std::size_t{2});
        if (refused) {
            QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
            QCOMPARE(f.app.platform.lastMessage().text,
                     QStringLiteral("Das angegebene Datum liegt vor dem Datum\rdes Anfangs-Bestandes der Kasse "
                                    "!\r\rBitte berichtigen Sie das Datum."));
            // After the refusal, the focus goes to the date field the message is about.
            QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("DTP_Datum"));
        }
    }

    void changeTakesTheNetAmountBackFromTheGross() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Zugang"), QStringLiteral("Verkauf"), QStringLiteral("12,345"),
                       QStringLiteral("19"), kToday);
        // Typing a net of 12,345 at 19 % stores a net of 12,35 but a gross of 14,69, which is the
        // gross of the unrounded net: 12,345 × 1,19 = 14,69055.
        QCOMPARE(f.row(1).mid(4, 4), (QStringList{"-", "12,35", "19,00", "14,69"}));
        f.button("BitBtn_change")->click();
        QCOMPARE(f.kind()->currentText(), QStringLiteral("Zugang"));
        QCOMPARE(f.child<QLineEdit>("Edit_Kommentar")->text(), QStringLiteral("Verkauf"));
        QCOMPARE(f.vat()->currentText(), QStringLiteral("19,00"));
        // The gross text 14,69 converts back to 12,34, which converts on to 14,68.
        QCOMPARE(f.net()->text(), QStringLiteral("12,34"));
        QCOMPARE(f.gross()->text(), QStringLiteral("14,68"));
        f.button("BitBtn_save")->click();
        // Saving stores the net from that round trip, 12,34, and the selection stays on the
        // changed row.
        QCOMPARE(f.stored().at(1).Netto, 12.34f);
        QCOMPARE(f.grid()->selectedRow(), 1);
    }

    void changingADepositKeepsVatAndGrossOff() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Zugang Giro"), QStringLiteral("Bank"), QStringLiteral("200"), {}, kToday);
        f.button("BitBtn_change")->click();
        // When a deposit is changed, its amount appears in the net field, gross shows "-", and
        // both rate and gross stay disabled. The new amount goes to Einlage, and the balance
        // becomes 250,00.
        QCOMPARE(f.net()->text(), QStringLiteral("200,00"));
        QCOMPARE(f.gross()->text(), QStringLiteral("-"));
        QVERIFY(!f.gross()->isEnabled());
        QVERIFY(!f.vat()->isEnabled());
        typeOver(f.net(), QStringLiteral("250"));
        f.button("BitBtn_save")->click();
        QVERIFY(f.app.platform.messages().empty());
        QCOMPARE(f.stored().at(1).Einlage, 250.0f);
        QCOMPARE(f.grid()->cell(1, 9), QStringLiteral("250,00"));
    }

    void deletingKeepsTheOpeningRecord() {
        CashFixture f;
        f.window->show();
        for (int i = 1; i <= 2; ++i)
            f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("M%1").arg(i), QStringLiteral("10"),
                           QStringLiteral("0"), kToday + i);
        QCOMPARE(f.grid()->selectedRow(), 2);
        // Rows 1 and 2 hold M1 and M2, each an Abgang of 10.
        f.clickRow(1);
        QCOMPARE(f.grid()->selectedRow(), 1);
        // The opening row cannot be chosen: a click on it leaves the highlight where it was.
        f.clickRow(0);
        QCOMPARE(f.grid()->selectedRow(), 1);
        QVERIFY(f.grid()->selectionModel()->isRowSelected(1, {}));

        // The queued answer is given to the next question the window asks. Yes here deletes M1,
        // and M2 moves up to row 1 with a balance of 0 − 10 = −10,00.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().text, QStringLiteral("ausgewählte Kostenstelle löschen ?"));
        QCOMPARE(f.app.platform.lastMessage().helpContext, kDeleteLineHelpContext);
        QCOMPARE(f.column(3), (QStringList{"Anfangs-Bestand", "M2"}));
        QCOMPARE(f.column(9), (QStringList{"0,00", "-10,00"}));
        QCOMPARE(f.grid()->selectedRow(), 1);

        // Answering No deletes nothing.
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.stored().size(), std::size_t{2});

        f.app.platform.queueAnswer(MessageAnswer::Yes);
        // Deleting the last movement leaves the opening record, an empty selected row, and change,
        // erase and print disabled again.
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.stored().size(), std::size_t{1});
        QCOMPARE(f.grid()->rowCount(), 2);
        QCOMPARE(f.grid()->selectedRow(), 1);
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(!f.button("BitBtn_Print")->isEnabled());
    }

    // The opening window starts with the current opening date and amount. A date after the first
    // movement is refused with a message, and the window stays open; the same day as the movement
    // is accepted.
    void theOpeningBalanceMayNotLieAfterTheFirstMovement() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Zugang"), QStringLiteral("x"), QStringLiteral("10"), QStringLiteral("0"),
                       kToday + 5);
        const auto before = f.stored();
        auto seen = whenModalShown(QStringLiteral("TForm_Kasse_A_Bestand"), [&f](QDialog& dialog) {
            auto* date = dialog.findChild<DateField*>(QStringLiteral("DTP_Datum"));
            QCOMPARE(date->date(), DateField::dateOf(kToday));
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Edit_A_Bestand"))->text(), QStringLiteral("0,00"));
            date->setDayNumber(kToday + 6);
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(f.app.platform.lastMessage().text,
                     QStringLiteral("Datum muss kleiner sein als erster Eintrag im Kassenbuch"));
            date->setDayNumber(kToday + 5);  // the same day as the movement is accepted
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
        });
        f.button("BitBtn_Anfang")->click();
        QVERIFY(*seen);
        const auto records = f.stored();
        // The stored opening date carries a fixed time of day for this field on top of the whole
        // day number.
        const auto fixedTime = dateFieldTimeOfDay("TForm_Kasse_A_Bestand", "DTP_Datum");
        QCOMPARE(records[0].Zahltag, kToday + 5 + *fixedTime);
        // The opening amount stayed at 0, so the movement's balance is unchanged.
        QCOMPARE(records[1].Kassenstand, before[1].Kassenstand);
    }

    // Even when the opening window is cancelled, balances are recomputed from the opening record
    // now on disk: 100 + 10 = 110.
    void cancellingTheOpeningBalanceStillRecomputes() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Zugang"), QStringLiteral("x"), QStringLiteral("10"), QStringLiteral("0"),
                       kToday + 1);
        // Another copy of the program changed the opening balance without recomputing.
        auto records = f.stored();
        records[0].Kassenstand = 100.0f;
        f.app.folder.write("SolvendixDaten/Kasse.dat", encodeRecords(records));
        auto seen = whenModalShown(QStringLiteral("TForm_Kasse_A_Bestand"), [](QDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Edit_A_Bestand"))->text(), QStringLiteral("100,00"));
            dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_Cancel"))->click();
        });
        f.button("BitBtn_Anfang")->click();
        QVERIFY(*seen);
        QCOMPARE(f.column(9), (QStringList{"100,00", "110,00"}));
    }

    // Without settings, the window shows exactly one message naming Solvendix.ini. Every editing
    // button is disabled, and no Kasse.dat is created.
    void withoutSettingsTheWindowSaysSoOnce() {
        CashFixture f;
        std::filesystem::remove(f.app.folder.file("Solvendix.ini"));
        f.window->show();
        QCOMPARE(f.app.platform.messages().size(), std::size_t{1});
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("Solvendix.ini")));
        for (const char* name : {"BitBtn_new", "BitBtn_change", "BitBtn_erase", "BitBtn_Anfang"})
            QVERIFY(!f.button(name)->isEnabled());
        QVERIFY(!std::filesystem::exists(f.dataFolder + "Kasse.dat"));
    }

    void thePayDayIsCheckedBeforeTheAmounts() {
        CashFixture f;
        f.window->show();
        f.typeMovement(QStringLiteral("Abgang"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("0"),
                       kToday - 1);
        typeOver(f.net(), {});
        QTest::keyClick(f.net(), Qt::Key_Backspace);
        QTest::keyClick(f.net(), ',');
        // The typed comma has already produced a message. Clearing the messages lets the count
        // below cover only the save.
        f.app.platform.clearMessages();
        f.button("BitBtn_save")->click();
        // Both the date and the net are wrong, yet only the date message appears, so the date
        // check comes first and ends the save.
        QCOMPARE(f.app.platform.messages().size(), std::size_t{1});
        QVERIFY(f.app.platform.lastMessage().text.startsWith(QStringLiteral("Das angegebene Datum liegt vor")));
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.stored().size(), std::size_t{1});
    }

    void aStoredDescriptionLongerThanTheFieldTakesSurvivesAChange() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("kurz"), QStringLiteral("10"), QStringLiteral("0"),
                       kToday);
        // Another tool wrote the whole 100 characters the record holds.
        auto records = f.stored();
        records[1].Beschreibung = std::string(100, 'b');
        f.app.folder.write("SolvendixDaten/Kasse.dat", encodeRecords(records));
        // Hiding and showing the window again makes it show the changed record.
        f.window->hide();
        f.window->show();
        f.button("BitBtn_change")->click();
        auto* description = f.child<QLineEdit>("Edit_Kommentar");
        // The stored 100 characters are shown and saved whole, although typing is limited to 80.
        QCOMPARE(description->text().size(), 100);
        f.button("BitBtn_save")->click();
        QCOMPARE(f.stored().at(1).Beschreibung, std::string(100, 'b'));
        // Typing is still limited to 80 characters.
        f.button("BitBtn_new")->click();
        typeOver(description, QString(90, QLatin1Char('n')));
        QCOMPARE(description->text().size(), 80);
    }

    void anAmountTheRecordCannotHoldIsRefused_data() {
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("field");
        const QString nines(43, QLatin1Char('9'));
        // Both rows expect the message to name the net field. In the second row, only the 99999
        // rate takes the gross past the limit.
        QTest::newRow("43 nines") << nines << "19" << "Betrag / Netto €";
        QTest::newRow("gross beyond the limit") << QString(13, QLatin1Char('9')) << "99999" << "Betrag / Netto €";
    }
    void anAmountTheRecordCannotHoldIsRefused() {
        QFETCH(QString, net);
        QFETCH(QString, vat);
        QFETCH(QString, field);
        CashFixture f;
        f.window->show();
        f.typeMovement(QStringLiteral("Abgang"), QStringLiteral("zu viel"), net, vat, kToday);
        // Entering the form may already have produced messages. Clearing them lets lastMessage be
        // the save's own.
        f.app.platform.clearMessages();
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("\"%1\" enthält einen zu großen Betrag").arg(field)));
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.stored().size(), std::size_t{1});
    }

    // The opening window is opened twice. Each time the focus must start on the date field, and an
    // oversized amount must be refused with the window staying open. The second opening must show
    // the same behaviour, and after both cancels the stored opening balance is still 0.
    void theOpeningBalanceWindowStartsAfreshEachTime() {
        CashFixture f;
        f.window->show();
        for (int opening = 0; opening < 2; ++opening) {
            auto seen = whenModalShown(QStringLiteral("TForm_Kasse_A_Bestand"), [](QDialog& dialog) {
                QCOMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("DTP_Datum")));
                auto* amount = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_A_Bestand"));
                typeOver(amount, QString(43, QLatin1Char('9')));
                dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
                QVERIFY(dialog.isVisible());  // refused: too large for the record
                dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_Cancel"))->setFocus();
                dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_Cancel"))->click();
            });
            f.button("BitBtn_Anfang")->click();
            QVERIFY(*seen);
        }
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("zu großen Betrag")));
        QCOMPARE(f.stored().at(0).Kassenstand, 0.0f);
    }

    void aMovementChangedAtAnotherWorkstationIsLeftAlone() {
        CashFixture f;
        f.window->show();
        f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("eins"), QStringLiteral("1"), QStringLiteral("0"),
                       kToday + 1);
        f.saveMovement(QStringLiteral("Abgang"), QStringLiteral("zwei"), QStringLiteral("2"), QStringLiteral("0"),
                       kToday + 2);
        // Selects "zwei", the movement the erase below is aimed at.
        f.clickRow(2);
        // Meanwhile a movement that sorts in front is saved elsewhere: "zwei" moves to row 4.
        QVERIFY(inAnotherProcess([&f] {
            // The other process uses its own CashBook on the same data folder, waiting at most
            // five seconds.
            BoundedWait wait(std::chrono::seconds(5));
            TKasseRec record;
            record.Art = "Zugang";
            record.Beschreibung = "früh";
            record.Zahltag = kToday;
            return bool(CashBook(f.dataFolder).save(std::nullopt, {}, record, wait));
        }));
        // This snapshot already holds the record from the other process, so an unchanged size
        // proves the erase deleted nothing.
        const auto before = f.stored();
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("an einem anderen Arbeitsplatz geändert")));
        QCOMPARE(f.stored().size(), before.size());
        QCOMPARE(f.column(3), (QStringList{"Anfangs-Bestand", "früh", "eins", "zwei"}));
        // The grid now shows the file's order, and the selection has followed "zwei" to its new
        // row. A second erase therefore deletes that movement.
        QCOMPARE(f.grid()->selectedRow(), 3);  // still the movement the user chose
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.column(3), (QStringList{"Anfangs-Bestand", "früh", "eins"}));
    }

    // Tests the opening window on its own, with the book file created directly by ensureFile. A
    // lone comma is refused, the message names the field, the text is kept and the dialog is not
    // accepted. An empty field is accepted as 0: its text becomes "0", the dialog is accepted and
    // 0 is stored as the opening balance.
    void theOpeningBalanceRefusesANonNumber() {
        TestApp app{kToday};
        TIniRec settings = defaultSettings(app.folder.path());
        std::filesystem::create_directories(settings.Datenverzeichnis);
        QVERIFY(writeSettings(app.folder.path(), settings));
        const CashBook book(settings.Datenverzeichnis + "/");
        QVERIFY(book.ensureFile(kToday, app.platform.fileWait()));
        TForm_Kasse_A_Bestand window(app.context);
        window.show();
        auto* amount = window.findChild<QLineEdit*>(QStringLiteral("Edit_A_Bestand"));
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral(","));
        window.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
        QCOMPARE(app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(app.platform.lastMessage().text.contains(QStringLiteral("Anfangs-Bestand in €")));
        QCOMPARE(amount->text(), QStringLiteral(","));
        QCOMPARE(window.result(), 0);
        amount->clear();
        window.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
        QCOMPARE(amount->text(), QStringLiteral("0"));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(book.readOpening(app.platform.fileWait())->Kassenstand, 0.0f);
    }
};

QTEST_MAIN(BookingsCashTest)
#include "bookings_cash_test.moc"
