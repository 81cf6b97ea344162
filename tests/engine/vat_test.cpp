/*
 * Checks the VAT list that USt_berechnen builds from the booking and staff files in a data folder,
 * under settings made from a VatChoice of cash basis, quarterly mode, extension and state. Each
 * test writes record files into a TempFolder with invoice(), cost() and cashEntry(), then calls
 * runVat(). expectRows() then compares every row's label, amount and due date. The cases cover the
 * sign and date of each source, row order, the 1900 to 2099 calendar range, cash discounts,
 * benefit in kind taken from salary payment dates, refused settings, and waiting on a file held by
 * someone else.
 */
#include "engine/vat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "engine_fixture.h"
#include "masterdata/salary_date_record.h"

namespace solvendix {
namespace {

using engine_test::day;
using engine_test::periodEnd;
using engine_test::periodStart;
using engine_test::settingsWith;
using engine_test::VatChoice;
using engine_test::writeFile;
using testing::TempFolder;

// Expected row; the label is "MM/YYYY" for months and "I / YYYY" and so on for quarters.
struct Row {
    std::string zeitraum;
    double betrag;
    std::string zahltag;
};

// A failed run reports its error message. Amounts are compared within 1e-9 because rate products
// such as 3.8 or 1.14 are not exact in binary, and each due date must be a whole day with no time
// part.
void expectRows(const Expected<VatList>& list, const std::vector<Row>& expected, const std::string& what) {
    ASSERT_TRUE(list.hasValue()) << what << ": " << list.error().message;
    ASSERT_EQ(list->USt_Liste.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TSteuerZeile& row = list->USt_Liste[i];
        EXPECT_EQ(row.Art, "Umsatzsteuer") << what;
        EXPECT_EQ(row.Zeitraum, expected[i].zeitraum) << what << ", row " << i;
        EXPECT_NEAR(row.Betrag, expected[i].betrag, 1e-9) << what << ", row " << i;
        EXPECT_EQ(formatDate(row.Zahltag), expected[i].zahltag) << what << ", row " << i;
        EXPECT_EQ(row.Zahltag, std::floor(row.Zahltag)) << what << ", row " << i;
    }
}

// Each run gets a fresh five-second wait, which bounds how long a busy file is waited for, as the
// last test shows.
Expected<VatList> runVat(const TempFolder& folder, const VatChoice& choice) {
    BoundedWait wait(std::chrono::seconds(5));
    return USt_berechnen(settingsWith(choice), folder.path(), wait);
}

// Brutto is net plus rate percent. discount is a percentage, so 2 on 1000 at 19 % corrects the tax
// by 190 × 2 % = 3.8. In cash mode, by the cases below, status "bezahlt" dates the tax by
// Zahlungsdatum, while "offen" and "voraussichtlich" date it by Zahlungsziel.
TRechnungRec invoice(double date, double net, float rate, const char* status, double target, double paid,
                     std::uint8_t discount = 0) {
    TRechnungRec r;
    r.Datum = date;
    r.Firma = "Muster GmbH";
    r.Netto = net;
    r.MwStSatz = rate;
    r.Skonto = discount;
    r.Brutto = net + net * rate / 100;
    r.Zahlungsziel = target;
    r.Status = status;
    r.Zahlungsdatum = paid;
    return r;
}

// Builds any cost-like record that has Datum, Netto, MwSt, Brutto and Tag_der_Zahlung; the last of
// these dates the tax in cash mode.
template <class R>
R cost(double date, float net, float rate, double paid) {
    R r;
    r.Datum = date;
    r.Netto = net;
    r.MwSt = rate;
    r.Brutto = net + net * rate / 100;
    r.Tag_der_Zahlung = paid;
    return r;
}

// Cash book entry; Art decides whether it adds, subtracts or counts nothing, as the every-source
// test spells out.
TKasseRec cashEntry(const char* kind, double date, float net, float rate, double paid) {
    TKasseRec r;
    r.Art = kind;
    r.Datum = date;
    r.Netto = net;
    r.MwSt = rate;
    r.Zahltag = paid;
    return r;
}

TEST(VatGenerator, TypicalCasesOfTheThreeModes) {
    struct Case {
        const char* what;
        VatChoice choice;
        std::function<void(const TempFolder&)> files;
        std::vector<Row> rows;
    };
    const std::vector<Case> cases = {
        {"monthly, accrual: invoice and room cost of March net in one row",
         {},
         [](const TempFolder& f) {
             writeFile(f, "Rechnung.dat", std::vector{invoice(day(15, 3, 2007), 100, 19, "offen", day(2, 5, 2007), 0)});
             writeFile(f, "Raumkosten.dat", std::vector{cost<TKostenRec>(day(20, 3, 2007), 50, 19, day(5, 5, 2007))});
         },
         {{"03/2007", 9.5, "10.04.2007"}}},
        {"monthly, cash: an open invoice counts by its payment target",
         {.cashBasis = true},
         [](const TempFolder& f) {
             writeFile(f, "Rechnung.dat", std::vector{invoice(day(15, 3, 2007), 100, 19, "offen", day(2, 5, 2007), 0)});
         },
         {{"05/2007", 19, "11.06.2007"}}},
        {"monthly, cash: an expected invoice counts by its payment target",
         {.cashBasis = true},
         [](const TempFolder& f) {
             writeFile(f, "Rechnung.dat",
                       std::vector{invoice(day(15, 3, 2007), 100, 19, "voraussichtlich", day(2, 5, 2007), day(9, 9, 2007))});
         },
         {{"05/2007", 19, "11.06.2007"}}},
        {"monthly, cash: a paid invoice counts by its payment day",
         {.cashBasis = true},
         [](const TempFolder& f) {
             writeFile(f, "Rechnung.dat",
                       std::vector{invoice(day(15, 3, 2007), 100, 19, "bezahlt", day(2, 5, 2007), day(20, 8, 2007))});
         },
         {{"08/2007", 19, "10.09.2007"}}},
        {"extension: March due in May, past the weekend and Pentecost",
         {.extension = true},
         [](const TempFolder& f) {
             writeFile(f, "sonstErtrag.dat", std::vector{cost<TSonstRec>(day(31, 3, 2008), 100, 7, day(1, 4, 2008))});
         },
         {{"03/2008", 7, "13.05.2008"}}},
        {"quarterly: November is the fourth quarter, due in February",
         {.quarterly = true},
         [](const TempFolder& f) {
             writeFile(f, "sonstErtrag.dat",
                       std::vector{cost<TSonstRec>(day(20, 11, 2007), 100, 19, 0),
                                   cost<TSonstRec>(day(1, 1, 2007), 100, 19, 0),
                                   cost<TSonstRec>(day(30, 6, 2007), 100, 7, 0),
                                   cost<TSonstRec>(day(1, 7, 2007), 100, 19, 0),
                                   cost<TSonstRec>(day(31, 3, 2007), 100, 7, 0)});
         },
         {{"IV / 2007", 19, "11.02.2008"},
          {"I / 2007", 26, "10.05.2007"},
          {"II / 2007", 7, "10.08.2007"},
          {"III / 2007", 19, "12.11.2007"}}},
        {"quarterly ignores the extension",
         {.quarterly = true, .extension = true},
         [](const TempFolder& f) {
             writeFile(f, "sonstErtrag.dat", std::vector{cost<TSonstRec>(day(2, 2, 2007), 100, 19, 0)});
         },
         {{"I / 2007", 19, "10.05.2007"}}},
        {"Corpus Christi 2004 moves the due date in Saxony",
         {.state = kSaxony},
         [](const TempFolder& f) {
             writeFile(f, "sonstErtrag.dat", std::vector{cost<TSonstRec>(day(19, 5, 2004), 100, 19, 0)});
         },
         {{"05/2004", 19, "11.06.2004"}}},
        {"but not in Berlin",
         {.state = 2},
         [](const TempFolder& f) {
             writeFile(f, "sonstErtrag.dat", std::vector{cost<TSonstRec>(day(19, 5, 2004), 100, 19, 0)});
         },
         {{"05/2004", 19, "10.06.2004"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Each case fills its own empty folder, so no file from another case is read.
        c.files(folder);
        expectRows(runVat(folder, c.choice), c.rows, c.what);
    }
}

TEST(VatGenerator, RowsKeepTheirFirstContributionOrderAndZeroRowsStay) {
    TempFolder folder;
    // April gets +19, March +19 and June 0 at 0 %; the April room cost of −19 brings April to 0,
    // yet that row stays, and rows keep the order in which their month first appeared.
    writeFile(folder, "Rechnung.dat",
              std::vector{invoice(day(10, 4, 2007), 100, 19, "offen", 0, 0),
                          invoice(day(10, 3, 2007), 100, 19, "offen", 0, 0),
                          invoice(day(10, 6, 2007), 100, 0, "offen", 0, 0)});
    writeFile(folder, "Raumkosten.dat", std::vector{cost<TKostenRec>(day(30, 4, 2007), 100, 19, 0)});
    expectRows(runVat(folder, {}), {{"04/2007", 0, "10.05.2007"}, {"03/2007", 19, "10.04.2007"}, {"06/2007", 0, "10.07.2007"}},
               "order and zero rows");
}

TEST(VatGenerator, DatesOutsideTheYearsOfTheHolidayCalendarAddNothing) {
    TempFolder folder;
    // Only 15.11.2099 and 02.01.1900 fall within 1900 to 2099; the 2150, 1899 and NaN dates add
    // nothing and open no row.
    writeFile(folder, "Rechnung.dat",
              std::vector{invoice(day(10, 4, 2150), 100, 19, "offen", 0, 0),
                          invoice(day(31, 12, 1899), 100, 19, "offen", 0, 0),
                          invoice(std::numeric_limits<double>::quiet_NaN(), 100, 19, "offen", 0, 0),
                          invoice(day(15, 11, 2099), 100, 19, "offen", 0, 0),
                          invoice(day(2, 1, 1900), 100, 7, "offen", 0, 0)});
    expectRows(runVat(folder, {}), {{"11/2099", 19, "10.12.2099"}, {"01/1900", 7, "12.02.1900"}},
               "only the years 1900 to 2099");
}

// One record of every source, each in its own month: the rows come out in source
// order with the sign of each source.
TEST(VatGenerator, EverySourceInItsOrderAndWithItsDate) {
    struct Case {
        const char* what;
        VatChoice choice;
        const char* year;  // of the rows placed by the record's own dates
    };
    // Accrual places each record by its own date in 2007 and cash by its payment date in 2008,
    // except the benefit in kind, which stays in 03/2007 in both.
    for (const Case& c : {Case{"accrual", {}, "2007"}, Case{"cash", {.cashBasis = true}, "2008"}}) {
        TempFolder folder;
        const auto doc = [](int m) { return day(15, m, 2007); };
        const auto pay = [](int m) { return day(15, m, 2008); };
        // A paid invoice: cash mode dates it by its payment day pay(1), not by the 2009 target.
        writeFile(folder, "Rechnung.dat", std::vector{invoice(doc(1), 100, 19, "bezahlt", day(1, 1, 2009), pay(1))});
        writeFile(folder, "sonstErtrag.dat", std::vector{cost<TSonstRec>(doc(2), 200, 19, pay(2))});
        TGehaltRec period = engine_test::period(1, periodStart(1, 2007), periodEnd(12, 2007));
        // Sachbez holds the gross benefit: 107 at 7 % yields 107 × 7 / 107 = 7, placed by the
        // salary payment date 30.03.2007 from GZD.dat.
        period.Sachbez = 107;
        period.USt = 7;
        writeFile(folder, "Personal2.dat", std::vector{period});
        writeFile(folder, "GZD.dat", std::vector{TGZDRec{day(30, 3, 2007) + 0.4}});
        // An open supplier invoice: cash mode dates it by its target pay(4), and the tax is
        // subtracted, 300 × 19 % = −57; each cost file below subtracts in the same way.
        writeFile(folder, "Lieferung.dat", std::vector{invoice(doc(4), 300, 19, "offen", pay(4), day(1, 1, 2009))});
        writeFile(folder, "Raumkosten.dat", std::vector{cost<TKostenRec>(doc(5), 400, 19, pay(5))});
        writeFile(folder, "Versicherung.dat", std::vector{cost<TVersicherungRec>(doc(6), 500, 19, pay(6))});
        writeFile(folder, "KfzKosten.dat", std::vector{cost<TKostenRec>(doc(7), 600, 19, pay(7))});
        writeFile(folder, "WerbeReise.dat", std::vector{cost<TKommentarKostenRec>(doc(8), 700, 19, pay(8))});
        writeFile(folder, "RepInst.dat", std::vector{cost<TKommentarKostenRec>(doc(9), 800, 19, pay(9))});
        writeFile(folder, "sonstKosten.dat", std::vector{cost<TSonstRec>(doc(10), 900, 19, pay(10))});
        // The 5000 of the first record adds nothing; Zugang adds 190, Abgang subtracts 19 and
        // Zugang Giro adds nothing, which gives 171 in November.
        writeFile(folder, "Kasse.dat",
                  std::vector{cashEntry("Abgang", doc(11), 5000, 19, pay(11)),  // the opening record
                              cashEntry("Zugang Giro", doc(11), 3000, 19, pay(11)),
                              cashEntry("Zugang", doc(11), 1000, 19, pay(11)),
                              cashEntry("Abgang", doc(11), 100, 19, pay(11))});
        // K-Werte records subtract as well: 1100 × 19 % = −209.
        writeFile(folder, "K-Werte.dat", std::vector{cost<TKWerteRec>(doc(12), 1100, 19, pay(12))});
        // Files the VAT does not read.
        writeFile(folder, "Steuern.dat", std::vector<TGZDRec>(27, TGZDRec{day(1, 1, 2007)}));

        const std::string y = c.year;
        const bool cash = c.choice.cashBasis;
        expectRows(runVat(folder, c.choice),
                   {{"01/" + y, 19, cash ? "11.02.2008" : "12.02.2007"},
                    {"02/" + y, 38, cash ? "10.03.2008" : "12.03.2007"},
                    {"03/2007", 7, "10.04.2007"},
                    {"04/" + y, -57, cash ? "13.05.2008" : "10.05.2007"},
                    {"05/" + y, -76, cash ? "10.06.2008" : "11.06.2007"},
                    {"06/" + y, -95, cash ? "10.07.2008" : "10.07.2007"},
                    {"07/" + y, -114, cash ? "11.08.2008" : "10.08.2007"},
                    {"08/" + y, -133, cash ? "10.09.2008" : "10.09.2007"},
                    {"09/" + y, -152, cash ? "10.10.2008" : "10.10.2007"},
                    {"10/" + y, -171, cash ? "10.11.2008" : "12.11.2007"},
                    {"11/" + y, 171, cash ? "10.12.2008" : "10.12.2007"},
                    {"12/" + y, -209, cash ? "12.01.2009" : "10.01.2008"}},
                   c.what);
    }
}

TEST(VatGenerator, CashDiscountsArePlacedByTheirOwnDate) {
    struct Case {
        const char* what;
        const char* file;
        const char* status;
        bool cashBasis;
        std::vector<Row> rows;
    };
    // A 2 % discount on 1000 net at 19 % means a tax of 190 and a correction of 3.8. Accrual books
    // the two apart, the correction by the payment day when the invoice is paid and by the target
    // when it is open. Cash books one netted row, 190 − 3.8 = 186.2, dated like the payment.
    // Supplier invoices reverse both signs.
    const std::vector<Case> cases = {
        {"customer, paid, accrual", "Rechnung.dat", "bezahlt", false,
         {{"03/2007", 190, "10.04.2007"}, {"04/2007", -3.8, "10.05.2007"}}},
        {"customer, paid, cash", "Rechnung.dat", "bezahlt", true, {{"04/2007", 186.2, "10.05.2007"}}},
        {"customer, open, accrual", "Rechnung.dat", "offen", false,
         {{"03/2007", 190, "10.04.2007"}, {"05/2007", -3.8, "11.06.2007"}}},
        {"supplier, paid, accrual", "Lieferung.dat", "bezahlt", false,
         {{"03/2007", -190, "10.04.2007"}, {"04/2007", 3.8, "10.05.2007"}}},
        {"supplier, expected, cash", "Lieferung.dat", "voraussichtlich", true, {{"05/2007", -186.2, "11.06.2007"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeFile(folder, c.file,
                  std::vector{invoice(day(15, 3, 2007), 1000, 19, c.status, day(30, 5, 2007), day(20, 4, 2007), 2)});
        expectRows(runVat(folder, {.cashBasis = c.cashBasis}), c.rows, c.what);
    }
}

TEST(VatGenerator, CorrectionValuesWithDiscount) {
    struct Case {
        const char* what;
        float discount;
        bool cashBasis;
        std::vector<Row> rows;
    };
    // The K-Werte tax of 200 × 19 % = −38 is corrected by 3 % of 38 = 1.14 on the payment day, or
    // netted to −36.86 in cash mode; a negative Skonto adds no correction row.
    const std::vector<Case> cases = {
        {"accrual", 3, false, {{"03/2007", -38, "10.04.2007"}, {"04/2007", 1.14, "10.05.2007"}}},
        {"cash", 3, true, {{"04/2007", -36.86, "10.05.2007"}}},
        {"a negative discount counts nothing", -3, false, {{"03/2007", -38, "10.04.2007"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TKWerteRec r = cost<TKWerteRec>(day(15, 3, 2007), 200, 19, day(15, 4, 2007));
        r.Skonto = c.discount;
        writeFile(folder, "K-Werte.dat", std::vector{r});
        expectRows(runVat(folder, {.cashBasis = c.cashBasis}), c.rows, c.what);
    }
}

TEST(VatGenerator, BenefitInKindOnlyStrictlyInsideItsPeriod) {
    struct Case {
        const char* what;
        std::vector<TGZDRec> salaryDates;
        std::vector<Row> rows;
    };
    // The period runs from 01.01.2007 to 31.12.2007, and a salary date on either bound adds
    // nothing, even late on the first day. Each date inside adds 119 × 19 / 119 = 19 to its month,
    // so two March dates make 38. noBenefit has USt but no Sachbez and adds nothing. orphan counts
    // although no Personal1.dat is written at all.
    const std::vector<Case> cases = {
        {"first and last day of the period do not count",
         {{day(1, 1, 2007) + 0.99}, {day(31, 12, 2007)}},
         {}},
        {"every date inside counts, in file order",
         {{day(31, 3, 2007) + 0.5}, {day(2, 1, 2007)}, {day(28, 3, 2007)}, {day(30, 12, 2007) + 0.99}},
         {{"03/2007", 38, "10.04.2007"}, {"01/2007", 19, "12.02.2007"}, {"12/2007", 19, "10.01.2008"}}},
        {"periods of any staff number count",
         {{day(15, 7, 2008)}},
         {{"07/2008", 19, "11.08.2008"}}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        TGehaltRec benefit = engine_test::period(1, periodStart(1, 2007), periodEnd(12, 2007));
        benefit.Sachbez = 119;
        benefit.USt = 19;
        TGehaltRec noBenefit = engine_test::period(2, periodStart(1, 2007), periodEnd(12, 2007));
        noBenefit.USt = 19;
        TGehaltRec orphan = engine_test::period(99, periodStart(6, 2008), periodEnd(12, 2008));  // no staff record
        orphan.Sachbez = 119;
        orphan.USt = 19;
        writeFile(folder, "Personal2.dat", std::vector{benefit, noBenefit, orphan});
        writeFile(folder, "GZD.dat", c.salaryDates);
        expectRows(runVat(folder, {}), c.rows, c.what);
    }
    // Without salary payment dates there is no benefit in kind.
    TempFolder folder;
    TGehaltRec benefit = engine_test::period(1, periodStart(1, 2007), periodEnd(12, 2007));
    benefit.Sachbez = 119;
    benefit.USt = 19;
    writeFile(folder, "Personal2.dat", std::vector{benefit});
    expectRows(runVat(folder, {}), {}, "no GZD.dat");
}

TEST(VatGenerator, MissingFilesAreSkipped) {
    TempFolder folder;
    // An empty folder yields an empty list, not an error: every missing file is passed over.
    expectRows(runVat(folder, {}), {}, "empty data folder");
    // A lone Kasse record is the opening record, so it adds nothing.
    writeFile(folder, "Kasse.dat", std::vector{cashEntry("Zugang", day(1, 3, 2007), 100, 19, 0)});
    expectRows(runVat(folder, {}), {}, "only the opening record");
}

TEST(VatGenerator, SettingsWithoutModeOrBasisAreRefused) {
    TempFolder folder;
    BoundedWait wait(std::chrono::seconds(1));
    // Both settings are refused with a message containing "Optionen / Parameter": one turns
    // monthly off and yearly on, the other clears Bilanzrecht.
    TIniRec noMode = settingsWith({});
    noMode.UStMonatlich = false;
    noMode.UStJaehrlich = true;
    TIniRec noBasis = settingsWith({});
    noBasis.Bilanzrecht = false;
    for (const TIniRec& settings : {noMode, noBasis}) {
        const auto list = USt_berechnen(settings, folder.path(), wait);
        ASSERT_FALSE(list.hasValue());
        EXPECT_NE(list.error().message.find("Optionen / Parameter"), std::string::npos);
    }
    // Accepted settings carry their state number through to the list's Bundesland.
    EXPECT_EQ(USt_berechnen(settingsWith({.state = 7}), folder.path(), wait)->Bundesland, 7);
}

TEST(VatGenerator, BusyFileIsWaitedForAndAnUnobtainableOneEndsTheRunNamingIt) {
    TempFolder folder;
    writeFile(folder, "Lieferung.dat", std::vector{invoice(day(15, 3, 2007), 100, 19, "offen", 0, 0)});
    BoundedWait holderWait(std::chrono::seconds(1));
    {
        // While Lieferung.dat is held open for writing, a run with only 50 ms to wait fails, and
        // its message contains the file's full path.
        auto holder = RecordFile::open(folder.file("Lieferung.dat"), TRechnungRec::kSize, FileAccess::Write, holderWait);
        ASSERT_TRUE(holder.hasValue());
        BoundedWait shortWait(std::chrono::milliseconds(50));
        const auto list = USt_berechnen(settingsWith({}), folder.path(), shortWait);
        ASSERT_FALSE(list.hasValue());
        EXPECT_NE(list.error().message.find(folder.file("Lieferung.dat")), std::string::npos) << list.error().message;
    }
    // This holder lives in an optional so that the thread can close it with reset() after 100 ms,
    // while runVat is still within its five-second wait.
    std::optional<RecordFile> holder;
    auto opened = RecordFile::open(folder.file("Lieferung.dat"), TRechnungRec::kSize, FileAccess::Write, holderWait);
    ASSERT_TRUE(opened.hasValue());
    holder.emplace(std::move(opened.value()));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.reset();
    });
    expectRows(runVat(folder, {}), {{"03/2007", -19, "10.04.2007"}}, "after waiting");
    // The thread captures holder by reference, so it must finish before holder leaves scope.
    release.join();
}

}  // namespace
}  // namespace solvendix
