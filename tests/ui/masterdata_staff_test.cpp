// The staff window and the salary payment dates window driven as a user would.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/salary_period_dates.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/masterdata/gehalt_window.h"
#include "ui/masterdata/personal_window.h"
#include "ui/support/named_child.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"
#include "app_modal_helper.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::ModalWatch;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;

namespace {

// Converts by pointer and length, so views without a terminating zero work, and UTF-8 keeps
// umlauts intact.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// Takes day, month and year in German order and passes them on as year, month, day; e.g. day(14,
// 6, 2024) calls dayNumberOf(2024, 6, 14).
double day(int d, int m, int y) { return dayNumberOf(y, m, d); }
// The time-of-day parts that the window's from and to date fields add to a day number. Stored
// Gueltig_von and Gueltig_bis include them, so expected values must add them too.
const double kFromTime = *dateFieldTimeOfDay("TForm_Personal", "DTP_von");
const double kToTime = *dateFieldTimeOfDay("TForm_Personal", "DTP_bis");

// Sets only number and name; every other field keeps TPersonRec's defaults.
TPersonRec person(std::uint16_t number, const char* name) {
    TPersonRec p;
    p.P_Nr = number;
    p.P_Name = name;
    return p;
}

// Covers whole months: from the first day of fromMonth to the last day of toMonth, found with
// daysInMonth, with the date fields' times added. For example, (n, 2, 2008, 2, 2008, g) runs from
// 1.2.2008 to 29.2.2008.
TGehaltRec period(std::uint16_t number, int fromMonth, int fromYear, int toMonth, int toYear, float gross) {
    TGehaltRec p;
    p.P_Nr = number;
    p.Gueltig_von = day(1, fromMonth, fromYear) + kFromTime;
    p.Gueltig_bis = day(daysInMonth(toYear, toMonth), toMonth, toYear) + kToTime;
    p.Gehalt = gross;
    return p;
}

struct Fixture {
    // Writes settings with the two VAT rates as comma decimals and creates the data folder before
    // building the window of the given class. A failed write aborts the whole run.
    explicit Fixture(const char* windowClass) {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.MwStRegulaer = "19,00";
        settings.MwStErmaessigt = "7,00";
        std::filesystem::create_directories(settings.Datenverzeichnis);
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        window.reset(windowFactory(QString::fromUtf8(windowClass))(app.context, nullptr));
    }
    template <class T>
    T* child(const char* name) const {
        return solvendix::ui::testing::namedChild<T>(*window, name);
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    DateField* date(const char* name) const { return child<DateField>(name); }
    StringGrid* grid() const { return child<StringGrid>("StringGrid_Gehalt"); }
    // Texts of column c for every row from top to bottom, read from the grid as it is now.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < grid()->rowCount(); ++r) texts << grid()->cell(r, c);
        return texts;
    }
    // Replaces the named file in the data folder with the given records.
    template <class R>
    void write(const char* name, const std::vector<R>& records) const {
        app.folder.write(std::string("SolvendixDaten/") + name, encodeRecords(records));
    }
    template <class R>
    std::vector<R> stored(const char* name) const {
        return decodeRecords<R>(app.folder.read(std::string("SolvendixDaten/") + name));
    }
    // Reads the most recent message, so it is called only after an action that shows one.
    QString lastText() const { return app.platform.lastMessage().text; }
    // True when a click on the middle of the widget reaches it, not a picture
    // the panel animation left lying over it.
    bool reachable(QWidget* widget) const {
        // Maps the widget's centre into window coordinates and asks which child lies there. The
        // widget itself or any of its descendants counts as reached; anything else counts as
        // covered.
        QWidget* under = window->childAt(widget->mapTo(window.get(), widget->rect().center()));
        return under == widget || widget->isAncestorOf(under);
    }

    // Opens the period panel for a new period and sets the dates and gross.
    void typePeriod(double from, double to, const QString& gross) {
        // Add opens the panel first, so the dates and gross go into the opened panel. Nothing is
        // saved here.
        button("BitBtn_add")->click();
        date("DTP_von")->setDayNumber(from);
        date("DTP_bis")->setDayNumber(to);
        typeOver(edit("Edit_Gehalt"), gross);
    }

    // TestApp gets the day number of 14.6.2024; the salary dates test compares against its
    // clock.now().
    TestApp app{day(14, 6, 2024)};
    // Declared after app, so the window is destroyed before it.
    std::unique_ptr<QDialog> window;
};

}  // namespace

class MasterdataStaffTest : public QObject {
    Q_OBJECT

private slots:
    // Opening without data creates both Personal files, reports the missing data as Information,
    // and lays out the eight salary columns with fixed widths. Of the listed buttons only new is
    // enabled.
    void opensEmptyWithItsMessageAndColumns() {
        Fixture f("TForm_Personal");
        f.window->show();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Solvendix - Personal"));
        QVERIFY(std::filesystem::exists(f.app.folder.file("SolvendixDaten/Personal1.dat")));
        QVERIFY(std::filesystem::exists(f.app.folder.file("SolvendixDaten/Personal2.dat")));
        QCOMPARE(f.lastText(), QStringLiteral("Keine Personal-Daten vorhanden !"));
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        const std::vector<std::pair<QString, int>> columns = {
            {"gültig von", 70}, {"gültig bis", 70}, {"Brutto mtl.", 90}, {"Netto", 90},
            {"Soz.Vers. AG", 90}, {"Soz.Vers. AN", 90}, {"Steuern", 90}, {"mon. Kosten AG", 110}};
        for (int c = 0; c < 8; ++c) {
            QCOMPARE(f.grid()->gridModel().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                     columns[c].first);
            QCOMPARE(f.grid()->columnWidth(c), columns[c].second);
        }
        for (const char* name : {"BitBtn_change", "BitBtn_erase", "BitBtn_add", "BitBtn_G_change", "BitBtn_G_erase",
                                 "BitBtn_details"})
            QVERIFY2(!f.button(name)->isEnabled(), name);
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        // 161 is the person panel's height while the salary panel is closed. The period tests show
        // it shrinking to 113 while the salary panel is open.
        QCOMPARE(f.child<QWidget>("Panel_Person")->height(), 161);
        QVERIFY(!f.child<QWidget>("Panel_Gehalt")->isVisible());
        QCOMPARE(f.edit("Edit_LSt")->toolTip(), QStringLiteral("Lohnsteuer für Gesamt-Brutto nach Lohnsteuertabelle"));
        QCOMPARE(f.edit("Edit_Gehalt")->maxLength(), 11);
        QCOMPARE(f.edit("Edit_KV_AG")->maxLength(), 7);
        QCOMPARE(f.edit("Edit_ZA_Text")->maxLength(), 20);
    }

    // Three refused numbers, each then retried with 6: empty; 70000, which is above what the
    // uint16_t P_Nr holds; and 5, which Anna already has.
    void newEmployeesNeedAFreeNumberInRange() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(5, "Anna")});
        f.window->show();
        QCOMPARE(f.edit("Edit_Name")->text(), QStringLiteral("Anna"));
        // A snapshot of the file, used to show that each refused save writes nothing and to reset
        // the file between tries.
        const Bytes before = f.app.folder.read("SolvendixDaten/Personal1.dat");
        struct Try {
            QString number;
            QString message;
        };
        for (const Try& t : {Try{"", qt(kMissingNumberMessage)}, Try{"70000", qt(kNumberTooLargeMessage)},
                             Try{"5", qt(kDuplicateNumberMessage)}}) {
            f.button("BitBtn_new")->click();
            QVERIFY(f.button("BitBtn_save")->isVisible());
            // While a new employee is being edited, the close button is disabled.
            QVERIFY(!f.button("BitBtn_close")->isEnabled());
            // The field refuses the trailing x, so it holds just t.number, e.g. "70000".
            typeOver(f.edit("Edit_P_Nr"), t.number + QStringLiteral("x"));  // letters are not taken
            typeOver(f.edit("Edit_Name"), QStringLiteral("Bert"));
            f.button("BitBtn_save")->click();
            QCOMPARE(f.lastText(), t.message);
            // After a refusal the window stays in editing, the name is kept and the file is
            // unchanged byte for byte.
            QVERIFY(f.button("BitBtn_save")->isVisible());  // still editing
            QCOMPARE(f.edit("Edit_Name")->text(), QStringLiteral("Bert"));
            QCOMPARE(f.app.folder.read("SolvendixDaten/Personal1.dat"), before);
            f.edit("Edit_P_Nr")->selectAll();
            QTest::keyClicks(f.edit("Edit_P_Nr"), QStringLiteral("6"));
            f.button("BitBtn_save")->click();
            // With 6 the save succeeds and editing ends; if it does not, the last message text is
            // printed with the failure.
            QVERIFY2(!f.button("BitBtn_save")->isVisible(), qPrintable(f.lastText()));
            QCOMPARE(f.stored<TPersonRec>("Personal1.dat").back().P_Nr, 6);
            // Start over from a file with Anna alone.
            f.app.folder.write("SolvendixDaten/Personal1.dat", before);
            f.window->hide();
            f.window->show();
        }
    }

    void periodDatesAreCorrectedToWholeMonths() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna")});
        f.window->show();
        // 15.3.2007 to 10.6.2007 is saved as 1.3.2007 to 30.6.2007. Two messages come first, in
        // this order: the from date, then the to date. The record is written despite them.
        f.typePeriod(day(15, 3, 2007), day(10, 6, 2007), QStringLiteral("3000"));
        QVERIFY(f.child<QWidget>("Panel_Gehalt")->isVisible());
        // Open panel heights are 376 for the salary panel and 113 for the person panel. reachable
        // checks that nothing left over from the panel animation covers the gross field.
        QCOMPARE(f.child<QWidget>("Panel_Gehalt")->height(), 376);
        QCOMPARE(f.child<QWidget>("Panel_Person")->height(), 113);
        QVERIFY(f.reachable(f.edit("Edit_Gehalt")));
        f.app.platform.clearMessages();
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.app.platform.messageTexts(), (QStringList{qt(kFromNotFirstDayMessage), qt(kToNotLastDayMessage)}));
        auto periods = f.stored<TGehaltRec>("Personal2.dat");
        QCOMPARE(periods.size(), std::size_t{1});
        QCOMPARE(periods[0].Gueltig_von, day(1, 3, 2007) + kFromTime);
        QCOMPARE(periods[0].Gueltig_bis, day(30, 6, 2007) + kToTime);
        QCOMPARE(f.column(0), QStringList{"01.03.2007"});
        QCOMPARE(f.column(1), QStringList{"30.06.2007"});
        QCOMPARE(f.column(2), QStringList{"3000,00"});
        // After saving, the salary panel closes, the person panel is back at 161 and the grid can
        // be clicked again.
        QVERIFY(!f.child<QWidget>("Panel_Gehalt")->isVisible());
        QCOMPARE(f.child<QWidget>("Panel_Person")->height(), 161);
        QVERIFY(f.reachable(f.grid()->viewport()));

        // February of a leap year ends on the 29th.
        f.typePeriod(day(1, 1, 2008), day(3, 2, 2008), QStringLiteral("1"));
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.column(1).last(), QStringLiteral("29.02.2008"));
        QCOMPARE(f.grid()->selectedRow(), 1);  // the new period's row
    }

    // Against a period covering all of 2007, these cases refuse a period whose own from or to date
    // lies inside another period, and accept one that only encloses another.
    void overlappingPeriodsAreRefusedAnEnclosingOneIsNot() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna")});
        f.write("Personal2.dat", std::vector<TGehaltRec>{period(1, 1, 2007, 12, 2007, 1000)});
        f.window->show();
        const Bytes before = f.app.folder.read("SolvendixDaten/Personal2.dat");

        // 1.6.2007 lies inside 2007, so the save is refused as an Error. Nothing is written, and
        // the panel stays open with the typed gross.
        f.typePeriod(day(1, 6, 2007), day(31, 12, 2008), QStringLiteral("2000"));
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.lastText(), qt(kOverlappingDatesMessage));
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QCOMPARE(f.app.folder.read("SolvendixDaten/Personal2.dat"), before);
        QVERIFY(f.child<QWidget>("Panel_Gehalt")->isVisible());
        QCOMPARE(f.edit("Edit_Gehalt")->text(), QStringLiteral("2000"));

        // The from date lies after the to date, so the reversed-dates message appears and still
        // nothing is written.
        f.date("DTP_von")->setDayNumber(day(1, 2, 2009));
        f.date("DTP_bis")->setDayNumber(day(31, 1, 2009));
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.lastText(), qt(kReversedDatesMessage));
        QCOMPARE(f.app.folder.read("SolvendixDaten/Personal2.dat"), before);

        // 1.1.2006 to 31.12.2008 only encloses 2007 and is accepted. Rows stay in the order they
        // were added, not in date order.
        f.date("DTP_von")->setDayNumber(day(1, 1, 2006));
        f.date("DTP_bis")->setDayNumber(day(31, 12, 2008));
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.column(0), (QStringList{"01.01.2007", "01.01.2006"}));

        // Changing a period without touching its dates passes its own row ...
        f.grid()->setCurrentRow(1);
        f.button("BitBtn_G_change")->click();
        // Row 1 is the 2006 to 2008 period. The form shows its gross as "2000,00", the USt combo
        // offers two entries, and the new gross of 2500 replaces only that row.
        QCOMPARE(f.edit("Edit_Gehalt")->text(), QStringLiteral("2000,00"));
        QCOMPARE(f.child<QComboBox>("ComboBox_USt")->count(), 2);
        typeOver(f.edit("Edit_Gehalt"), QStringLiteral("2500"));
        f.app.platform.clearMessages();
        f.button("BitBtn_G_save")->click();
        QVERIFY2(f.app.platform.messages().empty(), qPrintable(f.app.platform.messageTexts().join("|")));
        QCOMPARE(f.column(2), (QStringList{"1000,00", "2500,00"}));
        QCOMPARE(f.grid()->selectedRow(), 1);
        // ... but not the enclosing period, into which the inner one's dates fall.
        f.grid()->setCurrentRow(0);
        f.button("BitBtn_G_change")->click();
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.lastText(), qt(kOverlappingDatesMessage));
        // The refusal leaves the panel open. Abbrechen closes it, and both grosses stay as they
        // were.
        f.button("BitBtn_Abbrechen")->click();
        QCOMPARE(f.column(2), (QStringList{"1000,00", "2500,00"}));
        QVERIFY(!f.child<QWidget>("Panel_Gehalt")->isVisible());
    }

    void amountsThatAreNoNumberKeepThePanelOpen() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna")});
        f.window->show();
        f.typePeriod(day(1, 1, 2007), day(31, 1, 2007), QStringLiteral("3000"));
        // A lone comma in the USt combo is no number, and the message names the field
        // "Umsatzsteuer %". Personal2.dat stays at 0 bytes, as created on opening, and the panel
        // keeps the typed gross.
        typeOver(f.child<QComboBox>("ComboBox_USt"), QStringLiteral(","));
        f.button("BitBtn_G_save")->click();
        QVERIFY(f.lastText().contains(QStringLiteral("\"Umsatzsteuer %\"")));
        QCOMPARE(f.app.folder.read("SolvendixDaten/Personal2.dat").size(), std::size_t{0});
        QVERIFY(f.child<QWidget>("Panel_Gehalt")->isVisible());
        QCOMPARE(f.edit("Edit_Gehalt")->text(), QStringLiteral("3000"));
        QCOMPARE(f.edit("Edit_KV_AG")->text(), QStringLiteral("0"));  // empty amounts show what counts
    }

    void savesTheDerivedValues() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna")});
        f.window->show();
        // Traced with gross 3000, Sachbez 119, USt 19, KV AN 200, KV AG 190 and LSt 400. Netto
        // shows 2281, which is 3000 − 200 − 400 − 119. Monthly employer cost is 3000 − 119 + 190 +
        // 19 = 3090.
        f.typePeriod(day(1, 1, 2007), day(31, 12, 2007), QStringLiteral("3000"));
        typeOver(f.edit("Edit_Sachbez"), QStringLiteral("119"));
        typeOver(f.child<QComboBox>("ComboBox_USt"), QStringLiteral("19"));
        typeOver(f.edit("Edit_KV_AN"), QStringLiteral("200"));
        typeOver(f.edit("Edit_KV_AG"), QStringLiteral("190"));
        typeOver(f.edit("Edit_LSt"), QStringLiteral("400"));
        f.button("BitBtn_G_save")->click();
        const auto stored = f.stored<TGehaltRec>("Personal2.dat");
        QCOMPARE(stored.size(), std::size_t{1});
        // The stored USt and the employer and employee shares are exactly the typed values.
        QCOMPARE(stored[0].USt, 19.0f);
        QCOMPARE(stored[0].SozVers_AG, 190.0f);
        QCOMPARE(stored[0].SozVers_AN, 200.0f);
        QCOMPARE(stored[0].Kosten_AG, 3000.0f - 119 + 190 + 19);
        QCOMPARE(f.grid()->gridModel().rows(), 1);
        const QStringList row = {"01.01.2007", "31.12.2007", "3000,00", "2281,00",
                                 "190,00",     "200,00",     "400,00",  "3090,00"};
        for (int c = 0; c < 8; ++c) QCOMPARE(f.grid()->cell(0, c), row[c]);
    }

    void deletingAnEmployeeTakesTheirPeriodsOnly() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna"), person(2, "Bert")});
        f.write("Personal2.dat", std::vector<TGehaltRec>{period(2, 1, 2007, 12, 2007, 1), period(1, 1, 2007, 12, 2007, 2),
                                                          period(2, 1, 2008, 12, 2008, 3)});
        f.window->show();
        // Periods belong to employees by P_Nr. Bert (2) shows the grosses of the first and third
        // records, and next is off because he is the last employee.
        f.button("BitBtn_next")->click();
        QCOMPARE(f.edit("Edit_Name")->text(), QStringLiteral("Bert"));
        QCOMPARE(f.column(2), (QStringList{"1,00", "3,00"}));
        QVERIFY(!f.button("BitBtn_next")->isEnabled());
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        // After a Warning question, erasing Bert removes his record and both of his periods.
        // Anna's period of 2,00 stays, and Anna is shown.
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.messages().front().text, qt(kDeleteEmployeeQuestion));
        QCOMPARE(f.app.platform.messages().front().kind, MessageKind::Warning);
        QCOMPARE(f.edit("Edit_Name")->text(), QStringLiteral("Anna"));
        const auto people = f.stored<TPersonRec>("Personal1.dat");
        QCOMPARE(people.size(), std::size_t{1});
        const auto periods = f.stored<TGehaltRec>("Personal2.dat");
        QCOMPARE(periods.size(), std::size_t{1});
        QCOMPARE(periods[0].P_Nr, 1);
        QCOMPARE(f.column(2), QStringList{"2,00"});
    }

    void deletingAPeriodTakesTheShownEmployeesOnly() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna"), person(2, "Bert")});
        f.write("Personal2.dat",
                std::vector<TGehaltRec>{period(1, 1, 2007, 12, 2007, 1), period(2, 1, 2007, 12, 2007, 2)});
        f.window->show();
        f.button("BitBtn_next")->click();
        // Row 0 of Bert's grid is his only period, the second record. Yes removes just that
        // record, so Anna's period stays, Bert's grid is empty and Bert is still shown.
        f.grid()->setCurrentRow(0);
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_G_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().text, qt(kDeletePeriodQuestion));
        const auto periods = f.stored<TGehaltRec>("Personal2.dat");
        QCOMPARE(periods.size(), std::size_t{1});
        QCOMPARE(periods[0].P_Nr, 1);
        QCOMPARE(f.grid()->rowCount(), 0);
        QCOMPARE(f.edit("Edit_Name")->text(), QStringLiteral("Bert"));
    }

    void aVanishedFileIsReported() {
        Fixture f("TForm_Personal");
        f.write("Personal1.dat", std::vector<TPersonRec>{person(1, "Anna")});
        f.window->show();
        f.typePeriod(day(1, 1, 2007), day(31, 1, 2007), QStringLiteral("3000"));
        // Personal2.dat is removed after the panel opened. The save reports an Error that names
        // the file and leaves the panel and the typed gross as they were.
        std::filesystem::remove(f.app.folder.file("SolvendixDaten/Personal2.dat"));
        f.button("BitBtn_G_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.lastText().contains(QStringLiteral("Personal2.dat")));
        QVERIFY(f.child<QWidget>("Panel_Gehalt")->isVisible());
        QCOMPARE(f.edit("Edit_Gehalt")->text(), QStringLiteral("3000"));
    }

    // --- salary payment dates ---

    void salaryDatesAreSortedAndSummed() {
        Fixture f("TForm_Gehalt");
        // Anna is paid 2000 through all of 2007 and Bert 1500 in March 2007 only. The two written
        // dates carry a time part of 0.4. Before any selection the sum reads 0,00.
        TGehaltRec anna = period(1, 1, 2007, 12, 2007, 2000);
        TGehaltRec bert = period(2, 3, 2007, 3, 2007, 1500);
        f.write("Personal2.dat", std::vector<TGehaltRec>{anna, bert});
        f.write("GZD.dat", std::vector<TGZDRec>{{day(28, 2, 2007) + 0.4}, {day(31, 3, 2007) + 0.4}});
        f.window->show();
        auto* list = f.child<QListWidget>("ListBox_Termine");
        auto* sum = f.child<QLabel>("Label_Summe");
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Solvendix - Gehaltszahlungen"));
        QCOMPARE(sum->text(), QStringLiteral("0,00 Euro"));
        QCOMPARE(list->count(), 2);

        const auto addDate = [&](double date) {
            // The watch is set up before the click because the calendar dialog is modal and the
            // click returns only after it closes. Inside, the day is set and OK pressed, and
            // seen() proves that the dialog appeared.
            ModalWatch watch(QStringLiteral("TForm_Gehalt_Kal"), [&](QDialog& dialog) {
                static_cast<TForm_Gehalt_Kal&>(dialog).setDay(date);
                dialog.findChild<QPushButton*>(QStringLiteral("BitBtn_OK"))->click();
            });
            f.button("BitBtn_add")->click();
            QVERIFY(watch.seen());
        };
        // 1.3.2007 is added twice: duplicates are kept, and the list shows all five dates sorted
        // together with the written ones.
        addDate(day(15, 3, 2007));
        addDate(day(1, 3, 2007));
        addDate(day(1, 3, 2007));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        QCOMPARE(shown, (QStringList{"28.02.2007", "01.03.2007", "01.03.2007", "15.03.2007", "31.03.2007"}));
        const auto stored = f.stored<TGZDRec>("GZD.dat");
        QCOMPARE(stored.size(), std::size_t{5});
        // Compares only the fractional parts, the times of day, of stored[1] and of the clock's
        // now().
        QCOMPARE(stored[1].Datum - std::floor(stored[1].Datum), f.app.clock.now() - std::floor(f.app.clock.now()));

        struct Choice {
            int row;
            QString sum;
        };
        // Selecting a date shows the sum of the grosses whose periods contain it. 31.03 and 15.03
        // give 2000 + 1500 = 3500, while 01.03 and 28.02 give 2000.
        for (const Choice& c : {Choice{4, "3500,00 Euro"}, Choice{3, "3500,00 Euro"}, Choice{1, "2000,00 Euro"},
                                Choice{0, "2000,00 Euro"}}) {
            list->setCurrentRow(c.row);
            QCOMPARE(sum->text(), c.sum);
        }
        // Personal2.dat is rewritten while the window is open. Selecting again gives 0,00, because
        // the new file's only period, January 2009, does not contain 31.03.2007.
        f.write("Personal2.dat", std::vector<TGehaltRec>{period(1, 1, 2009, 1, 2009, 1)});
        list->setCurrentRow(4);
        QCOMPARE(sum->text(), QStringLiteral("0,00 Euro"));  // outside every period
    }

    void salaryDatesAreDeletedByListPosition() {
        Fixture f("TForm_Gehalt");
        f.write("GZD.dat", std::vector<TGZDRec>{{day(1, 1, 2007)}, {day(2, 1, 2007)}});
        f.window->show();
        auto* list = f.child<QListWidget>("ListBox_Termine");
        // Erase with no date selected asks nothing and gives an Information message.
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.lastText(), qt(kNoSalaryDateChosenMessage));
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);

        list->setCurrentRow(0);
        // No keeps both dates. Yes then removes the selected one, here the first, leaving
        // 02.01.2007.
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.lastText(), qt(kDeleteSalaryDateQuestion));
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(0);
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("02.01.2007"));
        list->setCurrentRow(0);
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        // Once the last date is gone the file has 0 bytes and erase is disabled.
        QCOMPARE(f.app.folder.read("SolvendixDaten/GZD.dat").size(), std::size_t{0});
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs this test object's private slots.
QTEST_MAIN(MasterdataStaffTest)
#include "masterdata_staff_test.moc"
