// The tax register window driven as a user would: generated rows refused,
// recorded rows entered, changed and deleted, with the file checked byte by byte.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "bookings/booking_texts.h"
#include "bookings/invoice_record.h"
#include "bookings/tax_register.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/bookings/steuern_window.h"
#include "ui/support/named_child.h"
#include "ui/support/another_workstation.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::chooseItem;
using solvendix::ui::testing::inAnotherProcess;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;

namespace {

const double kToday = dayNumberOf(2024, 6, 14);
// The date field stores a fixed time of day with each pay day. Expected records add this time so
// they encode to the same bytes as the records the window writes.
const double kPayTime = *dateFieldTimeOfDay("TForm_Steuern", "DTP_Zahltag");
// Kind texts of the three rows the window derives from other data. The grid's column 1 is compared
// against these, so they must match the window's texts exactly.
const QString kVat = QStringLiteral("Umsatzsteuer");
const QString kPayroll = QStringLiteral("Lohn-, Pauschal-, Kirchensteuer, Solidaritätszuschlag");
const QString kSocial = QStringLiteral("Sozial-Abgaben");

// Takes day, month, year in the order the grid shows dates, and passes them to dayNumberOf in
// year, month, day order. For example, day(15, 3, 2007) is dayNumberOf(2007, 3, 15).
double day(int d, int m, int y) { return dayNumberOf(y, m, d); }

// Each test builds its own fixture, so every test starts with a fresh folder, fresh settings and a
// new window. Child widgets are looked up by object name, the way a user would find them on
// screen.
struct TaxesFixture {
    TaxesFixture() {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.Dauerfrist = false;
        // The data folder must exist before the window opens. The empty-register test expects
        // Steuern.dat to exist after show even though nothing wrote it.
        std::filesystem::create_directories(settings.Datenverzeichnis);
        dataFolder = settings.Datenverzeichnis + "/";
        // Without settings the window cannot be built, so the whole run stops here instead of
        // failing later in an unclear way.
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        // The window is made through the registry's factory under its class name, as the
        // application does. The cast holds because that name is registered for TForm_Steuern.
        window.reset(static_cast<TForm_Steuern*>(windowFactory(QStringLiteral("TForm_Steuern"))(app.context, nullptr)));
    }

    // A VAT row due 10.04.2007 and the payroll rows of January 2007 (social
    // contributions due 23.01.2007, payroll taxes 12.02.2007).
    void writeGeneratedSources() const {
        // One invoice dated 15.03.2007, with a net amount of 100 at a rate of 19, is the source of
        // the VAT row.
        TRechnungRec invoice;
        invoice.lfd_Nr = 1;
        invoice.Datum = day(15, 3, 2007);
        invoice.Netto = 100;
        invoice.MwStSatz = 19;
        invoice.Status = "bezahlt";
        app.folder.write("SolvendixDaten/Rechnung.dat", encodeRecords(std::vector{invoice}));
        // One salary period for staff number 1 covering all of January 2007, with LSt and
        // SozVers_AG set. These give the payroll and social rows.
        TGehaltRec period;
        period.P_Nr = 1;
        period.Gueltig_von = day(1, 1, 2007);
        period.Gueltig_bis = day(31, 1, 2007);
        period.LSt = 200;
        period.SozVers_AG = 300;
        app.folder.write("SolvendixDaten/Personal2.dat", encodeRecords(std::vector{period}));
    }
    // Replaces the whole file with the records in the given order. File order is entry order, not
    // grid order, and the byte comparisons below rely on that.
    void writeTaxes(const std::vector<TSteuernRec>& taxes) const {
        app.folder.write("SolvendixDaten/Steuern.dat", encodeRecords(taxes));
    }

    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    StringGrid* grid() const { return child<StringGrid>("StringGrid_bSt"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QComboBox* kind() const { return child<QComboBox>("ComboBox_Art"); }
    QLineEdit* remark() const { return child<QLineEdit>("Edit_Bemerkung"); }
    QLineEdit* amount() const { return child<QLineEdit>("Edit_Betrag"); }
    DateField* payDay() const { return child<DateField>("DTP_Zahltag"); }
    // The save button is visible only while the entry panel is open, so its visibility stands for
    // entry mode.
    bool inEntryMode() const { return button("BitBtn_save")->isVisible(); }
    Bytes fileBytes() const { return app.folder.read("SolvendixDaten/Steuern.dat"); }
    std::string path() const { return dataFolder + "Steuern.dat"; }

    // Reads the five display strings of a row. Amounts therefore appear as formatted text with a
    // decimal comma and two places, not as stored values.
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << grid()->cell(r, c);
        return cells;
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 0; r < grid()->rowCount(); ++r) cells << grid()->cell(r, c);
        return cells;
    }
    // Returns the first row whose kind (column 1) or remark (column 2) equals the text. qFatal
    // ends the run on no match, so a test never goes on with a wrong row.
    int rowOf(const QString& kindOrRemark) const {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->cell(r, 1) == kindOrRemark || grid()->cell(r, 2) == kindOrRemark) return r;
        qFatal("no row %s", qPrintable(kindOrRemark));
    }
    // Clicks the row as a user would. Unlike setCurrentRow, this goes through the grid's mouse
    // handling.
    void select(const QString& kindOrRemark) const { solvendix::ui::testing::clickRow(grid(), rowOf(kindOrRemark)); }

    // The test application runs with its clock at kToday, a temporary folder, and a platform that
    // records every message box and hands out queued answers.
    TestApp app{kToday};
    std::string dataFolder;
    // Declared after app, so the window is destroyed before the folder and platform it uses.
    std::unique_ptr<TForm_Steuern> window;
};

// Builds the record the window is expected to store, with kPayTime added to the pay day as the
// date field does.
TSteuernRec tax(const char* kind, const char* remark, float amount, double payDay) {
    return TSteuernRec{kind, remark, amount, payDay + kPayTime};
}

}  // namespace

class BookingsTaxesTest : public QObject {
    Q_OBJECT

private slots:
    // Opening with no data creates an empty Steuern.dat. The grid shows one blank row, and only
    // the new button is enabled.
    void anEmptyRegisterShowsOneEmptyRow() {
        TaxesFixture f;
        f.window->show();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Solvendix - betriebliche Steuern"));
        QVERIFY(std::filesystem::exists(f.path()));
        QCOMPARE(f.fileBytes(), Bytes{});
        StringGrid* grid = f.grid();
        const QStringList titles = {"lfd. Nr.", "Steuerart", "Zeitraum / Bemerkung", "Betrag €", "Tag der Zahlung"};
        const int widths[] = {40, 275, 125, 80, 100};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
            QCOMPARE(grid->columnWidth(c), widths[c]);
        }
        QCOMPARE(grid->height(), 393);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(f.row(0), QStringList(5, QString()));
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(!f.inEntryMode());
        // Pressed anyway (by keyboard shortcut or a stale click), they do nothing.
        f.window->BitBtn_changeClick();
        f.window->BitBtn_eraseClick();
        QVERIFY(!f.inEntryMode());
        QVERIFY(f.app.platform.messages().empty());
    }

    // Six cases: each of the three derived kinds, once for change and once for erase. The message
    // text has its verb filled in per action.
    void generatedRowsAreRefusedWithTheirOrigin_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("message");
        // "\r" splits the message into two lines, just as the window builds the text.
        const QString vatEnd = QStringLiteral("Umsatz-Steuer kann nur über Umsatzerlöse oder\rKostenrechnungen %1 werden!");
        const QString payrollEnd = QStringLiteral(
            "Lohn-, Pauschal-, Kirchensteuer und Solidaritätsbeitrag können\rnur über die Personal-Daten %1 werden!");
        const QString socialEnd = QStringLiteral("Sozialabgaben können nur über die Personal-Daten %1 werden!");
        for (const bool change : {true, false}) {
            const QString verb = change ? QStringLiteral("geändert") : QStringLiteral("gelöscht");
            const char* action = change ? "ändern" : "löschen";
            QTest::newRow(qPrintable(QStringLiteral("VAT %1").arg(action))) << kVat << change << vatEnd.arg(verb);
            QTest::newRow(qPrintable(QStringLiteral("payroll tax %1").arg(action)))
                << kPayroll << change << payrollEnd.arg(verb);
            QTest::newRow(qPrintable(QStringLiteral("social contributions %1").arg(action)))
                << kSocial << change << socialEnd.arg(verb);
        }
    }
    void generatedRowsAreRefusedWithTheirOrigin() {
        QFETCH(QString, kind);
        QFETCH(bool, change);
        QFETCH(QString, message);
        TaxesFixture f;
        f.writeGeneratedSources();
        // One recorded row is added, so refusing a derived row is checked next to a row that could
        // be edited.
        f.writeTaxes({tax("Gewerbesteuer", "Q1", 10, day(1, 3, 2007))});
        const Bytes before = f.fileBytes();
        f.window->show();
        // Rows are sorted by pay day: social 23.01.2007, payroll 12.02.2007, Gewerbesteuer
        // 01.03.2007, VAT 10.04.2007.
        QCOMPARE(f.column(1), (QStringList{kSocial, kPayroll, "Gewerbesteuer", kVat}));
        f.select(kind);
        // If the window asked a question instead of refusing, this Yes would answer it. The test
        // would then see a second message or changed bytes.
        f.app.platform.queueAnswer(MessageAnswer::Yes);  // a question would take it
        f.button(change ? "BitBtn_change" : "BitBtn_erase")->click();
        QCOMPARE(f.app.platform.messages().size(), std::size_t{1});
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.app.platform.lastMessage().buttons, MessageButtons::Ok);
        QCOMPARE(f.app.platform.lastMessage().text, message);
        QVERIFY(!f.inEntryMode());
        // Derived rows are not stored in Steuern.dat, so the file keeps its bytes whichever row
        // was chosen.
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(f.grid()->rowCount(), 4);
    }

    void recordedRowsAreEnteredChangedAndDeleted() {
        TaxesFixture f;
        f.writeGeneratedSources();
        f.window->show();
        // Focus is only reported inside the active window, so the hasFocus checks below need the
        // window activated first.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QCOMPARE(f.column(0), (QStringList{"1", "2", "3"}));

        // neu: the panel opens with the first kind and today.
        f.button("BitBtn_new")->click();
        QVERIFY(f.inEntryMode());
        QVERIFY(!f.button("BitBtn_new")->isVisible());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        // The grid shrinks from 393 to 321 to make room for the entry panel, and grows back after
        // saving.
        QCOMPARE(f.grid()->height(), 321);
        QCOMPARE(f.kind()->currentText(), QStringLiteral("Gewerbesteuer"));
        // New records are offered three kinds, with Gewerbesteuer first.
        QCOMPARE(f.kind()->count(), 3);
        QCOMPARE(f.payDay()->date(), DateField::dateOf(kToday));
        QVERIFY(f.kind()->hasFocus());
        chooseItem(f.kind(), QStringLiteral("Kapitalertragssteuer"));
        typeOver(f.remark(), QStringLiteral("Dividende März"));
        typeOver(f.amount(), QStringLiteral("12.345"));  // the point becomes a comma
        QCOMPARE(f.amount()->text(), QStringLiteral("12,345"));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.grid()->height(), 393);
        // Stored as the float 12.345f. The grid shows 12,35 because it displays two decimals.
        const TSteuernRec first = tax("Kapitalertragssteuer", "Dividende März", 12.345f, kToday);
        QCOMPARE(f.fileBytes(), encodeRecord(first));
        // Its pay day, 14.06.2024, is after every 2007 row, so it sorts last and gets number 4.
        QCOMPARE(f.row(3), (QStringList{"4", "Kapitalertragssteuer", "Dividende März", "12,35", "14.06.2024"}));
        QCOMPARE(f.grid()->selectedRow(), 0);  // row 1 after a new record

        // A second record that sorts in front of the generated ones.
        f.button("BitBtn_new")->click();
        // 02.01.2007 comes before the social row's 23.01.2007. The new record sorts first and the
        // running numbers are given out anew.
        f.payDay()->setDayNumber(day(2, 1, 2007));
        typeOver(f.amount(), QStringLiteral("500"));
        f.button("BitBtn_save")->click();
        const TSteuernRec second = tax("Gewerbesteuer", "", 500, day(2, 1, 2007));
        // The file keeps entry order (first, then second) while the grid sorts by pay day.
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{first, second}));
        QCOMPARE(f.column(1), (QStringList{"Gewerbesteuer", kSocial, kPayroll, kVat, "Kapitalertragssteuer"}));
        QCOMPARE(f.column(0), (QStringList{"1", "2", "3", "4", "5"}));

        // ändern: the panel shows the row; the amount comes back as shown.
        f.select(QStringLiteral("Dividende März"));
        f.button("BitBtn_change")->click();
        QVERIFY(f.inEntryMode());
        QVERIFY(!f.button("BitBtn_change")->isVisible());
        QVERIFY(!f.button("BitBtn_new")->isEnabled());
        QCOMPARE(f.kind()->currentText(), QStringLiteral("Kapitalertragssteuer"));
        QCOMPARE(f.remark()->text(), QStringLiteral("Dividende März"));
        // The panel is filled from the shown text. Saving without retyping therefore stores
        // 12.35f, not the original 12.345f.
        QCOMPARE(f.amount()->text(), QStringLiteral("12,35"));
        QCOMPARE(f.payDay()->date(), DateField::dateOf(kToday));
        chooseItem(f.kind(), QStringLiteral("Körperschaftssteuer"));
        f.payDay()->setDayNumber(day(11, 4, 2007));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        const TSteuernRec changed = tax("Körperschaftssteuer", "Dividende März", 12.35f, day(11, 4, 2007));
        // The changed record overwrites the first one at its place in the file rather than being
        // appended.
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{changed, second}));  // in its place
        QCOMPARE(f.column(1), (QStringList{"Gewerbesteuer", kSocial, kPayroll, kVat, "Körperschaftssteuer"}));
        // The changed record stays selected. At 11.04.2007 it sorts after VAT's 10.04.2007 into
        // the last row, index 4.
        QCOMPARE(f.grid()->selectedRow(), 4);

        // löschen: only Yes deletes; the question carries the help context.
        f.select(QStringLiteral("Gewerbesteuer"));
        // A No answer ends the delete without writing, so the file keeps both records.
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Confirmation);
        QCOMPARE(f.app.platform.lastMessage().text, QStringLiteral("Datensatz löschen ?"));
        QCOMPARE(f.app.platform.lastMessage().buttons, MessageButtons::YesNo);
        QCOMPARE(f.app.platform.lastMessage().helpContext, kDeleteLineHelpContext);
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{changed, second}));
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.fileBytes(), encodeRecord(changed));
        // Deleting row 0 leaves the selection on index 0, which now holds the next row.
        QCOMPARE(f.grid()->selectedRow(), 0);

        f.select(QStringLiteral("Körperschaftssteuer"));
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.fileBytes(), Bytes{});
        QVERIFY(std::filesystem::exists(f.path()));
        QCOMPARE(f.column(1), (QStringList{kSocial, kPayroll, kVat}));
        // The deleted record was at the last index, 3, so the selection moves up to 2.
        QCOMPARE(f.grid()->selectedRow(), 2);  // the row above the deleted one
        // Every message in this test was a confirmation. No information or error box appeared
        // along the way.
        for (const auto& message : f.app.platform.messages()) QCOMPARE(message.kind, MessageKind::Confirmation);
    }

    // Deleting the only record brings back the blank row, with the buttons set as in a register
    // that was empty from the start.
    void deletingTheOnlyRowLeavesTheEmptyRegister() {
        TaxesFixture f;
        f.writeTaxes({tax("Gewerbesteuer", "Q2", 10, day(1, 6, 2024))});
        f.window->show();
        QVERIFY(f.button("BitBtn_change")->isEnabled());
        f.grid()->setCurrentRow(0);
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.fileBytes(), Bytes{});
        QCOMPARE(f.grid()->rowCount(), 1);
        QCOMPARE(f.row(0), QStringList(5, QString()));
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(f.button("BitBtn_new")->isEnabled());
    }

    // Two refused amounts: a comma with no digits, and a 40-digit number of about 1e40, past the
    // float range of about 3.4e38 used for amounts here.
    void aBadAmountKeepsThePanelAndWritesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("a lone comma")
            << "," << QStringLiteral("Das Feld \"Betrag €\" enthält keine gültige Zahl:\r',' ist kein gültiger Gleitkommawert");
        const QString nines(40, QLatin1Char('9'));
        QTest::newRow("too large") << nines
                                   << QStringLiteral("Das Feld \"Betrag €\" enthält einen zu großen Betrag:\r'%1' "
                                                     "kann nicht gespeichert werden.")
                                          .arg(nines);
    }
    void aBadAmountKeepsThePanelAndWritesNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TaxesFixture f;
        f.writeTaxes({tax("Gewerbesteuer", "vorher", 10, day(1, 6, 2024))});
        f.window->show();
        // The amount is deleted first: a comma typed over a selected amount is refused.
        const auto retypeAmount = [&f](const QString& text) {
            typeOver(f.amount(), QString());
            f.amount()->selectAll();
            QTest::keyClick(f.amount(), Qt::Key_Backspace);
            QTest::keyClicks(f.amount(), text);
        };
        // The same bad amount is tried first for a new record, then for a change. In change mode,
        // row 0 is the "vorher" record (01.06.2024, before today).
        for (const char* mode : {"BitBtn_new", "BitBtn_change"}) {
            const Bytes before = f.fileBytes();
            f.app.platform.clearMessages();
            f.grid()->setCurrentRow(0);
            f.button(mode)->click();
            typeOver(f.remark(), QStringLiteral("Eingabe"));
            retypeAmount(typed);
            f.button("BitBtn_save")->click();
            QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
            QCOMPARE(f.app.platform.lastMessage().text, message);
            QVERIFY(f.inEntryMode());
            QCOMPARE(f.amount()->text(), typed);
            QCOMPARE(f.remark()->text(), QStringLiteral("Eingabe"));
            // After the error, focus goes back to the amount field, so the user can correct it
            // directly.
            QVERIFY(f.amount()->hasFocus());
            QCOMPARE(f.fileBytes(), before);

            retypeAmount(QStringLiteral("3"));
            f.button("BitBtn_save")->click();
            QVERIFY(!f.inEntryMode());
        }
        const TSteuernRec changed = tax("Gewerbesteuer", "Eingabe", 3, day(1, 6, 2024));
        // The changed record keeps its first place in the file, and the new record from the first
        // pass follows it.
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{changed, tax("Gewerbesteuer", "Eingabe", 3, kToday)}));
    }

    // Saving with the amount field left empty stores 0, which the grid shows as 0,00.
    void anEmptyAmountIsStoredAsZero() {
        TaxesFixture f;
        f.window->show();
        f.button("BitBtn_new")->click();
        f.button("BitBtn_save")->click();
        QCOMPARE(f.fileBytes(), encodeRecord(tax("Gewerbesteuer", "", 0, kToday)));
        QCOMPARE(f.row(0), (QStringList{"1", "Gewerbesteuer", "", "0,00", "14.06.2024"}));
    }

    void aRecordChangedAtAnotherWorkstationIsLeftAlone() {
        TaxesFixture f;
        const TSteuernRec a = tax("Gewerbesteuer", "a", 1, day(1, 1, 2024));
        const TSteuernRec b = tax("Gewerbesteuer", "b", 2, day(2, 1, 2024));
        f.writeTaxes({a, b});
        f.window->show();
        // A second register on the same data folder, used from other processes to act as another
        // workstation.
        const TaxRegister taxes(f.dataFolder);
        // Runs a register call in a separate process, with file access waiting at most five
        // seconds, and returns whether the call succeeded.
        const auto elsewhere = [&](auto change) {
            return inAnotherProcess([&] {
                BoundedWait wait(std::chrono::seconds(5));
                return bool(change(wait));
            });
        };

        // "b" is deleted at another workstation while this one deletes "a":
        // "a" stands at another place now, and nothing is deleted.
        f.select(QStringLiteral("a"));
        QVERIFY(elsewhere([&](FileWait& wait) { return taxes.erase(0, encodeRecord(a), wait); }));
        const TSteuernRec c = tax("Gewerbesteuer", "c", 3, day(3, 1, 2024));
        QVERIFY(elsewhere([&](FileWait& wait) { return taxes.saveNew(c, wait); }));
        QVERIFY(elsewhere([&](FileWait& wait) { return taxes.saveNew(a, wait); }));
        const Bytes before = f.fileBytes();
        QCOMPARE(before, encodeRecords(std::vector{b, c, a}));
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        // The window finds a no longer at the place it read it from. It reports the change and
        // writes nothing, then reloads, so the grid shows a, b and c.
        f.button("BitBtn_erase")->click();
        const QString changedElsewhere = QString::fromStdString(changedElsewhereMessage(f.path()));
        QCOMPARE(f.app.platform.lastMessage().text, changedElsewhere);
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(f.column(2), (QStringList{"a", "b", "c"}));
        // After reloading, the selection is still on a, the record the user chose.
        QCOMPARE(f.grid()->selectedRow(), 0);  // still the record the user chose

        // Asked again, the record the user sees is deleted.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        // The second attempt works on the reloaded positions, so a is deleted from the end of the
        // file.
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{b, c}));

        // A change saved after the record was changed elsewhere writes nothing.
        f.select(QStringLiteral("c"));
        f.button("BitBtn_change")->click();
        typeOver(f.amount(), QStringLiteral("99"));
        const TSteuernRec c2 = tax("Kapitalertragssteuer", "c2", 4, day(3, 1, 2024));
        // Position 1 is c. Elsewhere it is replaced by c2 with a different kind and remark, before
        // this window saves its own change.
        QVERIFY(elsewhere([&](FileWait& wait) { return taxes.saveChanged(1, encodeRecord(c), c2, wait); }));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().text, changedElsewhere);
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.fileBytes(), encodeRecords(std::vector{b, c2}));
        QCOMPARE(f.column(2), (QStringList{"b", "c2"}));
        // After the refusal, the window reloads. c is gone, so no row is selected, and the typed
        // 99 is dropped.
        QCOMPARE(f.grid()->selectedRow(), -1);  // the record shown is gone
    }

    // Making Personal2.dat a directory means it cannot be read as a file. The error names its
    // path, and the register shows only the blank row even though Steuern.dat has a record.
    void aSourceThatCannotBeReadIsNamed() {
        TaxesFixture f;
        f.writeTaxes({tax("Gewerbesteuer", "a", 1, day(1, 1, 2024))});
        std::filesystem::create_directory(f.dataFolder + "Personal2.dat");
        f.window->show();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY2(f.app.platform.lastMessage().text.contains(QString::fromStdString(f.dataFolder + "Personal2.dat")),
                 qPrintable(f.app.platform.lastMessage().text));
        QCOMPARE(f.grid()->rowCount(), 1);
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
    }

    // Grundsteuer is not among the three offered kinds. The change panel still shows it and saves
    // it unchanged.
    void aKindFromAnotherProgramIsKeptOnChange() {
        TaxesFixture f;
        f.writeTaxes({tax("Grundsteuer", "Q3", 80, day(15, 8, 2024))});
        f.window->show();
        f.grid()->setCurrentRow(0);
        f.button("BitBtn_change")->click();
        QCOMPARE(f.kind()->currentText(), QStringLiteral("Grundsteuer"));
        typeOver(f.amount(), QStringLiteral("81"));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.fileBytes(), encodeRecord(tax("Grundsteuer", "Q3", 81, day(15, 8, 2024))));
        f.button("BitBtn_new")->click();
        // After the save, new records again get only the three kinds. The foreign kind is not
        // added to the list.
        QCOMPARE(f.kind()->count(), 3);  // the foreign kind is offered only for its record
    }
};

// QTEST_MAIN supplies main with the QApplication that the widgets need. The moc include after it
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BookingsTaxesTest)
#include "bookings_taxes_test.moc"
