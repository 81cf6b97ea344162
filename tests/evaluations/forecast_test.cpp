/*
 * Tests how the liquidity forecast is built from the data files of one folder. `ForecastFolder`
 * writes the records of a case into a temporary folder and calls `buildForecast` with settings
 * whose overdraft text the test chooses, a fixed today and a bounded wait. Each source file turns
 * its records into dated rows with a text, a signed amount and a status. The rows are sorted by
 * date, and running actual and planned balances are kept, each also shown with the overdraft
 * added. The tests then check the cell texts, the selected and top rows, the summary of the lowest
 * planned balance, the warning flag, the error for an unreadable source and the CSV export.
 */
#include "evaluations/forecast.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <tuple>
#include <sstream>

#include "bookings/cash_book.h"
#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/amount.h"
#include "engine/engine_fixture.h"
#include "evaluations/forecast_table.h"
#include "masterdata/salary_date_record.h"

namespace solvendix {
namespace {

using engine_test::day;
using engine_test::settingsWith;
using testing::TempFolder;
using Texts = std::vector<std::string>;

// Today is 15 March 2024, so rows dated up to the 15th count as before or on today, and rows from
// the 20th lie in the future.
const double kToday = day(15, 3, 2024);

// A data folder with the files of one case.
struct ForecastFolder {
    template <class R>
    void write(std::string_view name, const std::vector<R>& records) const {
        folder.write(std::string(name), encodeRecords(records));
    }
    // Writes the opening balance file with one record holding the amount and its date.
    void opening(float amount, double date) const { write(kOpeningBalanceFileName, std::vector{TKntStandRec{amount, date}}); }
    // The overdraft is passed as text in the settings, as the user would enter it, with a decimal
    // comma.
    Expected<Forecast> build(const std::string& overdraft = "0,00") const {
        TIniRec settings = settingsWith({});
        settings.Dispositionskredit = overdraft;
        BoundedWait wait(std::chrono::seconds(5));
        // The opening balance file is passed with AssumeIfMissing, so cases that write no
        // Knt_Stand.dat still build.
        return buildForecast(settings, folder.path() + "/", kToday, OpeningBalanceFile::AssumeIfMissing, wait);
    }
    // Collects one column's cell texts for every row, in row order.
    Texts column(const Forecast& f, ForecastColumn c) const {
        Texts texts;
        for (std::size_t r = 0; r < f.rows.size(); ++r) texts.push_back(forecastCellText(f, r, c));
        return texts;
    }

    TempFolder folder;
};

// Only the fields that the forecast reads are set; the invoice date is always 1 March 2024, which
// appears in the row text.
TRechnungRec invoice(const char* firm, double brutto, const char* status, double target, double paid) {
    TRechnungRec r;
    r.Datum = day(1, 3, 2024);
    r.Firma = firm;
    r.Brutto = brutto;
    r.Status = status;
    r.Zahlungsziel = target;
    r.Zahlungsdatum = paid;
    return r;
}

// Builds a record of any cost type that has a pay day and a gross amount.
template <class R>
R cost(double payDay, float gross) {
    R r;
    // Adds a time of day to the pay day, so the tests show that rows are dated and compared by the
    // whole day.
    r.Tag_der_Zahlung = payDay + 0.4;
    r.Brutto = gross;
    return r;
}

// One record of each source gives one row: its date, text, signed amount and status.
TEST(Forecast, EverySourceGivesItsRow) {
    // Each case writes one source file, which must yield exactly one row; the expected cells leave
    // out the week number, which is checked apart.
    struct Case {
        const char* what;
        std::function<void(const ForecastFolder&)> write;
        Texts cells;  // date, text, amount, status
    };
    const double before = day(10, 3, 2024);
    const double after = day(20, 3, 2024);
    // Costs and payments out show as negative amounts, and income as positive. Open items dated
    // before today become "überfällig", while costs dated on or before today become "bezahlt". A
    // correction value of -50 shows as +50, and a salary date with no staff still gives a zero
    // row.
    const std::vector<Case> cases = {
        {"customer invoice, open past its target",
         [](const ForecastFolder& f) {
             // The target of 14 March is one day before today, so the open invoice is shown as
             // overdue.
             f.write(kCustomerInvoiceFileName, std::vector{invoice("Muster GmbH", 119, "offen", day(14, 3, 2024), 0)});
         },
         {"14.03.2024", "Muster GmbH Rechnung vom 01.03.2024", "119,00", "überfällig"}},
        {"customer invoice, open until today",
         [](const ForecastFolder& f) {
             // A target later on today itself, at 0.7 of the day, still counts as today, so the
             // invoice stays open.
             f.write(kCustomerInvoiceFileName, std::vector{invoice("Muster GmbH", 119, "offen", kToday + 0.7, 0)});
         },
         {"15.03.2024", "Muster GmbH Rechnung vom 01.03.2024", "119,00", "offen"}},
        {"customer invoice, expected",
         [](const ForecastFolder& f) {
             f.write(kCustomerInvoiceFileName, std::vector{invoice("A", 10, "voraussichtlich", day(1, 2, 2024), 0)});
         },
         {"01.02.2024", "A Rechnung vom 01.03.2024", "10,00", "voraussichtlich"}},
        {"supplier invoice, paid: dated by its payment",
         [](const ForecastFolder& f) {
             // A paid supplier invoice is dated by its payment date, 5 March, and not by its
             // target of 30 March, and its amount is negative.
             f.write(kSupplierInvoiceFileName,
                     std::vector{invoice("Lieferant AG", 238, "bezahlt", day(30, 3, 2024), day(5, 3, 2024))});
         },
         {"05.03.2024", "Lieferant AG Lieferung vom 01.03.2024", "-238,00", "bezahlt"}},
        {"interest income keeps its status",
         [&](const ForecastFolder& f) {
             TZinsertragRec r;
             r.Konto = "Festgeld";
             r.Betrag = 50;
             r.Eingangs_Datum = after;
             r.Status = "voraussichtlich";
             f.write(kInterestIncomeFileName, std::vector{r});
         },
         {"20.03.2024", "Zinsertrag Festgeld", "50,00", "voraussichtlich"}},
        {"other revenue keeps its status",
         [&](const ForecastFolder& f) {
             auto r = cost<TSonstRec>(after, 30);
             r.Kostenart = "Miete";
             r.Kommentar = "Garage";
             r.Status = "bezahlt";
             f.write(kOtherRevenueFileName, std::vector{r});
         },
         {"20.03.2024", "Miete / Garage", "30,00", "bezahlt"}},
        {"room costs, due later",
         [&](const ForecastFolder& f) {
             auto r = cost<TKostenRec>(after, 500);
             r.Kostenart = "Miete / Pacht";
             f.write(kRoomCostFileName, std::vector{r});
         },
         {"20.03.2024", "Miete / Pacht", "-500,00", "offen"}},
        {"a cost due today counts as paid",
         [&](const ForecastFolder& f) {
             auto r = cost<TKostenRec>(kToday, 12.5f);
             r.Kostenart = "Kfz-Steuer";
             f.write(kVehicleCostFileName, std::vector{r});
         },
         {"15.03.2024", "Kfz-Steuer", "-12,50", "bezahlt"}},
        {"recorded tax",
         [&](const ForecastFolder& f) {
             TSteuernRec r;
             r.Steuerart = "Gewerbesteuer";
             r.Bemerkung = "I/2024";
             r.Betrag = 1000;
             r.Zahltag = before;
             f.write(kTaxFileName, std::vector{r});
         },
         {"10.03.2024", "Gewerbesteuer I/2024", "-1000,00", "bezahlt"}},
        {"insurance",
         [&](const ForecastFolder& f) {
             auto r = cost<TVersicherungRec>(before, 99.99f);
             r.Bezeichnung = "Haftpflicht";
             f.write(kInsuranceFileName, std::vector{r});
         },
         {"10.03.2024", "Haftpflicht", "-99,99", "bezahlt"}},
        {"travel with its comment",
         [&](const ForecastFolder& f) {
             auto r = cost<TKommentarKostenRec>(before, 20);
             r.Kostenart = "Reisekosten";
             r.Kommentar = "Berlin";
             f.write(kAdvertisingTravelFileName, std::vector{r});
         },
         {"10.03.2024", "Reisekosten Berlin", "-20,00", "bezahlt"}},
        {"loan",
         [&](const ForecastFolder& f) {
             TZahlungRec r;
             r.Konto = "Darlehen 1";
             r.Betrag = 300;
             r.Zahlungs_Datum = after;
             f.write(kLoanFileName, std::vector{r});
         },
         {"20.03.2024", "Darlehen 1", "-300,00", "offen"}},
        {"interest expense",
         [&](const ForecastFolder& f) {
             TZahlungRec r;
             r.Konto = "Darlehen 1";
             r.Betrag = 3.5;
             r.Zahlungs_Datum = after;
             f.write(kInterestExpenseFileName, std::vector{r});
         },
         {"20.03.2024", "Zinsaufwand Darlehen 1", "-3,50", "offen"}},
        {"cash taken from the bank; other cash movements give no row",
         [&](const ForecastFolder& f) {
             // Of the three cash book records, only the cash taken from the bank gives a row, as
             // money leaving the account; the opening record and the cash-in record give none.
             TKasseRec fromBank;
             fromBank.Art = std::string(kCashFromBank);
             fromBank.Beschreibung = "Wechselgeld";
             fromBank.Einlage = 200;
             fromBank.Zahltag = before;
             TKasseRec in = fromBank;
             in.Art = std::string(kCashIn);
             f.write(kCashBookFileName, std::vector{openingRecord(before), in, fromBank});
         },
         {"10.03.2024", "Wechselgeld", "-200,00", "bezahlt"}},
        {"correction value",
         [&](const ForecastFolder& f) {
             auto r = cost<TKWerteRec>(after, -50);
             r.Beschreibung = "Gutschrift";
             f.write(kCorrectionFileName, std::vector{r});
         },
         {"20.03.2024", "Korrekturwert: Gutschrift", "50,00", "offen"}},
        {"a salary date without staff still gives its row",
         [&](const ForecastFolder& f) { f.write(kSalaryDateFileName, std::vector{TGZDRec{after}}); },
         {"20.03.2024", "Gehalts - Zahlung", "0,00", "offen"}},
    };
    // Each case gets a fresh temporary folder, so files from one case never reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ForecastFolder folder;
        c.write(folder);
        const auto forecast = folder.build();
        ASSERT_TRUE(forecast) << forecast.error().message;
        ASSERT_EQ(forecast->rows.size(), 1u);
        // The row texts are date, ISO week, text, amount and status, in that order; the week is
        // compared against the week computed from the shown date.
        const Texts cells = forecastRowTexts(*forecast, 0);
        EXPECT_EQ((Texts{cells[0], cells[2], cells[3], cells[4]}), c.cells);
        EXPECT_EQ(cells[1], std::to_string(isoWeekNumber(*parseDate(cells[0]))));
    }
}

// Rows with equal dates keep the order in which the forecast exchanges them, and the balances are
// summed in float. Costs A and B fall on the 5th, C on the 3rd and D on the 20th.
TEST(Forecast, EqualDatesEndInTheExchangeOrderAndBalancesRunInSinglePrecision) {
    const ForecastFolder folder;
    std::vector<TKostenRec> costs;
    for (const auto& [text, d, gross] : {std::tuple{"A", 5, 100.0f}, {"B", 5, 0.1f}, {"C", 3, 1000.0f}}) {
        auto r = cost<TKostenRec>(day(d, 3, 2024), gross);
        r.Kostenart = text;
        costs.push_back(r);
    }
    auto later = cost<TKostenRec>(day(20, 3, 2024), 5000);
    later.Kostenart = "D";
    costs.push_back(later);
    folder.write(kRoomCostFileName, costs);
    // The opening balance of 1500 on 1 March is the start of both running balances.
    folder.opening(1500, day(1, 3, 2024));
    const auto forecast = folder.build("500,00");
    ASSERT_TRUE(forecast) << forecast.error().message;
    // C comes first by date, and the two rows of the 5th come out as B then A, the reverse of
    // their order in the file.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::Text), (Texts{"C", "B", "A", "D"}));
    // Actual balance: 1500 - 1000 = 500, then 500 - 0.1 = 499.90, then - 100 = 399.90. D, on the
    // 20th, lies after today, so the actual balance stays at 399.90.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::Actual), (Texts{"500,00", "499,90", "399,90", "399,90"}));
    // Each actual balance plus the overdraft of 500.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::ActualWithOverdraft),
              (Texts{"1000,00", "999,90", "899,90", "899,90"}));
    // The planned balance also counts future rows, so D takes it to 399.90 - 5000 = -4600.10.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::Planned), (Texts{"500,00", "499,90", "399,90", "-4600,10"}));
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::PlannedWithOverdraft),
              (Texts{"1000,00", "999,90", "899,90", "-4100,10"}));
    // The overdraft text "500,00" has been parsed into a float.
    EXPECT_EQ(forecast->overdraft, 500.0f);
    // 1500 - 1000 - 0.1 in single precision.
    EXPECT_EQ(forecast->rows[1].actual, static_cast<float>(static_cast<double>(500.0f) - 0.1));

    // The last row before today is selected, shown with the rows before it.
    EXPECT_EQ(forecast->selectedRow, std::optional<std::size_t>(2));
    // With three rows before today, the list starts at row 0; no row needs to scroll out to show
    // the five rows before the selection.
    EXPECT_EQ(forecast->topRow, 0u);
    // From today on the planned balance falls below zero and below the overdraft on the 20th.
    ASSERT_TRUE(forecast->summary.lowestPlanned);
    // The summary looks only at rows from today on; here that is D alone, with -4600.10 on 20
    // March.
    EXPECT_EQ(formatDate(forecast->summary.lowestPlanned->day), "20.03.2024");
    EXPECT_EQ(formatAmount(forecast->summary.lowestPlanned->amount), "-4600,10");
    // The planned balance goes below zero and also below minus the overdraft on the same day, both
    // given as whole day numbers.
    EXPECT_EQ(forecast->summary.firstBelowZero, std::optional<int>(wholeDay(day(20, 3, 2024))));
    EXPECT_EQ(forecast->summary.firstOverdraftBreach, std::optional<int>(wholeDay(day(20, 3, 2024))));
    // The opening date of 1 March lies before the first row, on the 3rd, so there is no warning.
    EXPECT_FALSE(forecast->warning);
}

// Two interest records of 10 on 1 March: one received, one only expected.
TEST(Forecast, ReceivedInterestMovesTheActualBalanceExpectedOnlyThePlanned) {
    const ForecastFolder folder;
    std::vector<TZinsertragRec> interest(2);
    for (auto& r : interest) {
        r.Betrag = 10;
        r.Eingangs_Datum = day(1, 3, 2024);
    }
    interest[0].Status = "eingegangen";
    interest[1].Status = "voraussichtlich";
    folder.write(kInterestIncomeFileName, interest);
    const auto forecast = folder.build();
    ASSERT_TRUE(forecast) << forecast.error().message;
    // Only the received interest moves the actual balance, so both rows show 10.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::Actual), (Texts{"10,00", "10,00"}));
    // The planned balance counts both: 10, then 20.
    EXPECT_EQ(folder.column(*forecast, ForecastColumn::Planned), (Texts{"10,00", "20,00"}));
    EXPECT_FALSE(forecast->summary.lowestPlanned) << "no row from today on";
}

// The warning is set when the opening balance date falls on or after the day of the first row; the
// day before gives none.
TEST(Forecast, WarnsWhenTheOpeningBalanceDateLiesAfterTheFirstRow) {
    const struct {
        double openingDate;
        bool warning;
    } cases[] = {
        {day(10, 3, 2024) - 1, false},
        {day(10, 3, 2024) + 0.25, true},  // the same day, with the field's time of day
        {day(12, 3, 2024), true},
    };
    // Each case writes one cost of 1 on 10 March and an opening balance of 0 on the case's date.
    for (const auto& c : cases) {
        const ForecastFolder folder;
        folder.write(kRoomCostFileName, std::vector{cost<TKostenRec>(day(10, 3, 2024), 1)});
        folder.opening(0, c.openingDate);
        const auto forecast = folder.build();
        ASSERT_TRUE(forecast) << forecast.error().message;
        EXPECT_EQ(forecast->warning, c.warning) << c.openingDate;
    }
}

// Twelve costs of 1, on 1 to 12 February, give twelve rows and no VAT rows, since no VAT is set.
TEST(Forecast, ZeroVatRowsAreLeftOutAndTheSelectionShowsFiveRowsBefore) {
    const ForecastFolder folder;
    std::vector<TKostenRec> costs;
    for (int d = 1; d <= 12; ++d) costs.push_back(cost<TKostenRec>(day(d, 2, 2024), 1));  // no VAT: zero rows
    folder.write(kRoomCostFileName, costs);
    const auto forecast = folder.build();
    ASSERT_TRUE(forecast) << forecast.error().message;
    ASSERT_EQ(forecast->rows.size(), 12u);
    // The last row before today, 12 February, is selected.
    EXPECT_EQ(forecast->selectedRow, std::optional<std::size_t>(11));
    // The top row is five rows above the selection: 11 - 5 = 6.
    EXPECT_EQ(forecast->topRow, 6u);
}

// A folder named like the insurance file cannot be read as a file, so the build fails, and its
// error message must name that file.
TEST(Forecast, ASourceThatCannotBeReadEndsTheBuildNamingIt) {
    const ForecastFolder folder;
    std::filesystem::create_directory(folder.folder.file("Versicherung.dat"));
    const auto forecast = folder.build();
    ASSERT_FALSE(forecast);
    EXPECT_NE(forecast.error().message.find("Versicherung.dat"), std::string::npos) << forecast.error().message;
}

TEST(Forecast, TheExportHoldsTheHeaderAndTheRowsAsShown) {
    const ForecastFolder folder;
    auto r = cost<TKostenRec>(day(20, 3, 2024), 1234.5f);
    // A text holding the field separator must be quoted in the export.
    r.Kostenart = "Büro; Miete";
    folder.write(kRoomCostFileName, std::vector{r});
    const auto forecast = folder.build();
    ASSERT_TRUE(forecast) << forecast.error().message;
    std::ostringstream out;
    // The expected output has the header line, then one line per row with the cells as the
    // forecast shows them, separated by semicolons.
    writeForecastCsv(out, *forecast, true);
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBF"
              "Datum Kontobewegung;KW;Buchungstext;Zugang Abgang Euro;Status;Liquidität mit Kontokerrent Ist-Stand;"
              "Liquidität ohne Kontokorrent Ist-Stand;Liquidität mit Kontokerrent Soll-Stand;Liquidität ohne "
              "Kontokerrent Soll-Stand\n"
              "20.03.2024;12;\"Büro; Miete\";-1234,50;offen;0,00;0,00;-1234,50;-1234,50\n");
}

}  // namespace
}  // namespace solvendix
