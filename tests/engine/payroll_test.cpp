/*
 * Checks the payroll side of the engine: the due-date rules for payroll tax and social
 * contributions, the monthly tax and contribution rows built from salary periods, and the net
 * salary and payment-instruction totals on a given day. Periods come from the fixture's period()
 * builder, and taxed() fills in their tax fields. expectRows() compares a result row by row
 * against Row triples of period label, amount and formatted due date. Due dates depend on a
 * HolidayCalendar and a state number. The file-based entry points read Personal2.dat and
 * Personal1.dat from a TempFolder within a BoundedWait.
 */
#include "engine/payroll.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "engine_fixture.h"

namespace solvendix {
namespace {

using engine_test::day;
using engine_test::period;
using engine_test::periodEnd;
using engine_test::periodStart;
using engine_test::writeFile;
using testing::TempFolder;

// State number the cases pass for Berlin; the November 2006 cases expect it to keep 22.11.2006,
// where kSaxony moves the date to the 23rd.
constexpr int kBerlin = 2;

// One expected row: the label in the "MM / YYYY" form, an amount compared exactly, and a due date
// in the dd.mm.yyyy form that formatDate returns.
struct Row {
    std::string zeitraum;
    double betrag;
    std::string zahltag;
};

// The size check is an ASSERT, so a short result stops before the loop indexes past it; every row
// must also carry the given kind, and what labels each failure with its case and row.
void expectRows(const TaxRows& rows, std::string_view kind, const std::vector<Row>& expected, const std::string& what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].Art, kind) << what;
        EXPECT_EQ(rows[i].Zeitraum, expected[i].zeitraum) << what << ", row " << i;
        EXPECT_EQ(rows[i].Betrag, expected[i].betrag) << what << ", row " << i;
        EXPECT_EQ(formatDate(rows[i].Zahltag), expected[i].zahltag) << what << ", row " << i;
    }
}

// Builds a period whose payroll tax amount, judging by the cases below, is lst + solz + kist +
// flat: 200 + 11 + 18 gives 229 a month, and 40 + 10 + 20 + 30 gives 100.
TGehaltRec taxed(std::uint16_t number, double from, double to, float lst, float solz = 0, float kist = 0,
                 float flat = 0) {
    TGehaltRec p = period(number, from, to);
    p.LSt = lst;
    p.SolZ = solz;
    p.KiSt = kist;
    p.Pausch_Steuer = flat;
    return p;
}

TEST(PayrollGenerator, DueDates) {
    // rule is LSt_Zahltag or SV_Zahltag, called with a reference date in the month, a state number
    // and the calendar; due is the expected result after formatDate.
    struct Case {
        const char* what;
        double (*rule)(double, int, HolidayCalendar&);
        double reference;
        int state;
        const char* due;
    };
    // Payroll tax falls due on the 10th of the next month, pushed to the next working day; social
    // contribution dates move with weekends, leap years and regional holidays, as each case's text
    // names.
    const std::vector<Case> cases = {
        {"payroll tax of January 2007: 10 February is a Saturday", &LSt_Zahltag, day(15, 1, 2007), 0, "12.02.2007"},
        {"payroll tax of December", &LSt_Zahltag, periodEnd(12, 2007), 0, "10.01.2008"},
        {"social contributions of January", &SV_Zahltag, day(1, 1, 2007), 0, "23.01.2007"},
        {"social contributions of February, common year", &SV_Zahltag, day(3, 2, 2009), 0, "20.02.2009"},
        {"social contributions of February, leap year", &SV_Zahltag, day(3, 2, 2008), 0, "21.02.2008"},
        {"social contributions of April", &SV_Zahltag, day(30, 4, 2008), 0, "22.04.2008"},
        {"April 2007: the 22nd is a Sunday", &SV_Zahltag, day(30, 4, 2007), 0, "23.04.2007"},
        {"February 2007: Fastnacht and Ash Wednesday block", &SV_Zahltag, day(1, 2, 2007), 0, "22.02.2007"},
        {"November 2006 in Saxony: Repentance Day", &SV_Zahltag, day(1, 11, 2006), kSaxony, "23.11.2006"},
        {"November 2006 in Berlin", &SV_Zahltag, day(1, 11, 2006), kBerlin, "22.11.2006"},
    };
    // One calendar serves every case here; the rules take it by non-const reference.
    HolidayCalendar calendar;
    for (const Case& c : cases) EXPECT_EQ(formatDate(c.rule(c.reference, c.state, calendar)), c.due) << c.what;
}

TEST(PayrollGenerator, RowsPerMonth) {
    // Monthly rows of 200 + 11 + 18 = 229, each due on the 10th of the next month or the next
    // working day after it; 10.06.2007 is a Sunday, which gives 11.06.2007.
    const std::vector<Row> year2007 = {
        {"01 / 2007", 229, "12.02.2007"}, {"02 / 2007", 229, "12.03.2007"}, {"03 / 2007", 229, "10.04.2007"},
        {"04 / 2007", 229, "10.05.2007"}, {"05 / 2007", 229, "11.06.2007"}, {"06 / 2007", 229, "10.07.2007"},
        {"07 / 2007", 229, "10.08.2007"}, {"08 / 2007", 229, "10.09.2007"}, {"09 / 2007", 229, "10.10.2007"},
        {"10 / 2007", 229, "12.11.2007"}, {"11 / 2007", 229, "10.12.2007"}, {"12 / 2007", 229, "10.01.2008"},
    };
    std::vector<Row> twoStaff = year2007;
    // The second staff member runs from July 2007 to March 2008 with 40 + 10 + 20 + 30 = 100 a
    // month. Rows 6 to 11 (July to December) therefore rise to 329, and three 2008 rows of 100
    // follow after the 2007 ones.
    for (std::size_t i = 6; i < 12; ++i) twoStaff[i].betrag += 100;
    for (const Row& r : std::vector<Row>{{"01 / 2008", 100, "11.02.2008"}, {"02 / 2008", 100, "10.03.2008"},
                                         {"03 / 2008", 100, "10.04.2008"}})
        twoStaff.push_back(r);

    struct Case {
        const char* what;
        std::vector<TGehaltRec> periods;
        std::vector<Row> rows;
    };
    // In the fourth case February sums to 100 + 0 − 30 = 70: the zero period opens no row for
    // January or March, and the negative one lowers the open row. In the last case one period's
    // 16777216 + 1 stays 16777216 in float, where neighbouring values are 2 apart. The second
    // period's 1 is then added in double, which gives 16777217; summing in double throughout would
    // give 16777218.
    const std::vector<Case> cases = {
        {"a whole year: twelve months", {taxed(1, periodStart(1, 2007), periodEnd(12, 2007), 200, 11, 18)}, year2007},
        {"two staff members share the rows of the same months",
         {taxed(1, periodStart(1, 2007), periodEnd(12, 2007), 200, 11, 18),
          taxed(2, periodStart(7, 2007), periodEnd(3, 2008), 40, 10, 20, 30)},
         twoStaff},
        {"a period without taxes opens no row", {taxed(1, periodStart(1, 2007), periodEnd(3, 2007), 0)}, {}},
        {"but adds to a row of its due date",
         {taxed(1, periodStart(2, 2007), periodEnd(2, 2007), 100), taxed(2, periodStart(1, 2007), periodEnd(3, 2007), 0),
          taxed(3, periodStart(2, 2007), periodEnd(2, 2007), -30)},
         {{"02 / 2007", 70, "12.03.2007"}}},
        {"an end on the first day of a month leaves that month out",
         {taxed(1, periodStart(1, 2007), periodStart(3, 2007) - 0.969984 + 0.970058, 10)},
         {{"01 / 2007", 10, "12.02.2007"}, {"02 / 2007", 10, "12.03.2007"}}},
        {"an end before the start: the first month only",
         {taxed(1, periodStart(5, 2007), periodEnd(1, 2007), 10)},
         {{"05 / 2007", 10, "11.06.2007"}}},
        {"a month's tax is single precision, the row sums in double",
         {taxed(1, periodStart(1, 2007), periodEnd(1, 2007), 16777216, 1),
          taxed(2, periodStart(1, 2007), periodEnd(1, 2007), 1)},
         {{"01 / 2007", 16777217, "12.02.2007"}}},
    };
    for (const Case& c : cases) {
        HolidayCalendar calendar;
        // The middle argument is the state number, the same slot that kSaxony fills in the
        // file-based test below.
        expectRows(payrollTaxRows(c.periods, 0, calendar), kPayrollTaxRowKind, c.rows, c.what);
    }
}

TEST(PayrollGenerator, PeriodsAreCutToTheYearsOfTheHolidayCalendar) {
    // Damaged end dates must not make endless lists: only the months of the years
    // the calendar covers count.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        TGehaltRec period;
        std::size_t rows;
        const char* first;
        const char* last;
    };
    // By these cases the calendar covers 1900 to 2099. An end in 9999 gives (2099 − 2007 + 1) × 12
    // = 1116 rows, the full ±1e300 range gives 200 × 12 = 2400 rows, and a start in year 1 begins
    // at 01 / 1900. A NaN start or an infinite end gives no rows at all rather than a clipped
    // range.
    const std::vector<Case> cases = {
        {"ending 31.12.9999", taxed(1, periodStart(1, 2007), periodEnd(12, 9999), 10), (2099 - 2007 + 1) * 12,
         "01 / 2007", "12 / 2099"},
        {"starting in the year 1", taxed(1, periodStart(1, 1), periodEnd(2, 1900), 10), 2, "01 / 1900", "02 / 1900"},
        {"all the years", taxed(1, -1e300, 1e300, 10), 200 * 12, "01 / 1900", "12 / 2099"},
        {"the last month of the years", taxed(1, periodStart(12, 2099), periodEnd(1, 2100), 10), 1, "12 / 2099",
         "12 / 2099"},
        {"entirely after", taxed(1, periodStart(1, 2100), periodEnd(12, 9999), 10), 0, "", ""},
        {"entirely before", taxed(1, periodStart(1, 1800), periodEnd(12, 1899), 10), 0, "", ""},
        {"no finite start", taxed(1, nan, periodEnd(12, 2007), 10), 0, "", ""},
        {"no finite end", taxed(1, periodStart(1, 2007), std::numeric_limits<double>::infinity(), 10), 0, "", ""},
    };
    for (const Case& c : cases) {
        HolidayCalendar calendar;
        const TaxRows rows = payrollTaxRows({c.period}, 0, calendar);
        ASSERT_EQ(rows.size(), c.rows) << c.what;
        // first and last are checked only when rows exist; the empty cases leave them as empty
        // strings.
        if (rows.empty()) continue;
        EXPECT_EQ(rows.front().Zeitraum, c.first) << c.what;
        EXPECT_EQ(rows.back().Zeitraum, c.last) << c.what;
        EXPECT_EQ(socialContributionRows({c.period}, 0, calendar).size(), 0u) << c.what;  // no contributions set
    }
    // Many such periods share the same rows.
    HolidayCalendar calendar;
    // 2000 identical whole-range periods still give one row per month, 2400 in all, and each row
    // sums 2000 × 1; rows[5] is 06 / 1900.
    const std::vector<TGehaltRec> many(2000, taxed(1, -1e300, 1e300, 1));
    const TaxRows rows = payrollTaxRows(many, 0, calendar);
    ASSERT_EQ(rows.size(), 200u * 12);
    EXPECT_EQ(rows[5].Betrag, 2000);
}

// Contribution rows add the employer and employee parts, 300 + 250.5 = 550.5, and ignore LSt, so
// the tax-only period for May and June opens no row. The due dates match the SV_Zahltag cases, for
// example 23.04.2007 because 22 April is a Sunday.
TEST(PayrollGenerator, SocialContributionRows) {
    TGehaltRec p = period(1, periodStart(1, 2007), periodEnd(4, 2007));
    p.SozVers_AG = 300;
    p.SozVers_AN = 250.5f;
    p.LSt = 999;  // taxes are not social contributions
    TGehaltRec none = period(2, periodStart(5, 2007), periodEnd(6, 2007));
    none.LSt = 999;
    HolidayCalendar calendar;
    expectRows(socialContributionRows({p, none}, 0, calendar), kSocialContributionRowKind,
               {{"01 / 2007", 550.5, "23.01.2007"},
                {"02 / 2007", 550.5, "22.02.2007"},
                {"03 / 2007", 550.5, "23.03.2007"},
                {"04 / 2007", 550.5, "23.04.2007"}},
               "four months");
}

TEST(PayrollGenerator, FromTheStaffPeriodFile) {
    TempFolder folder;
    BoundedWait wait(std::chrono::seconds(5));
    HolidayCalendar calendar;
    // With no Personal2.dat in the folder the result is a value holding no rows, not an error.
    auto nothing = LSt_berechnen(folder.path(), 0, wait, calendar);
    ASSERT_TRUE(nothing.hasValue());
    EXPECT_TRUE(nothing->empty());

    TGehaltRec p = taxed(1, periodStart(11, 2006), periodEnd(11, 2006), 50);
    p.SozVers_AG = 70;
    // Only Personal2.dat is written: the payroll tax and contribution rows need no staff record in
    // Personal1.dat, unlike the salary payments below.
    writeFile(folder, "Personal2.dat", std::vector{p});
    auto lst = LSt_berechnen(folder.path(), kSaxony, wait, calendar);
    auto sv = SV_berechnen(folder.path(), kSaxony, wait, calendar);
    ASSERT_TRUE(lst.hasValue() && sv.hasValue());
    // 10.12.2006 is a Sunday, so the November tax falls due on the 11th.
    expectRows(*lst, kPayrollTaxRowKind, {{"11 / 2006", 50, "11.12.2006"}}, "payroll tax");
    // In Saxony the contribution date moves past Repentance Day to 23.11.2006, as in the DueDates
    // case.
    expectRows(*sv, kSocialContributionRowKind, {{"11 / 2006", 70, "23.11.2006"}}, "social contributions in Saxony");
}

TEST(SalaryPayments, NetSalaryAndPaymentInstructionsOnADate) {
    TPersonRec first;
    first.P_Nr = 1;
    TPersonRec second;
    second.P_Nr = 2;
    TPersonRec sameNumber;  // a number changed to one that is taken
    sameNumber.P_Nr = 1;

    // full's net is its income items 3000 + 100 + 200 + 50 + 40 + 30 + 20 = 3440, less taxes of
    // 400 + 22 + 36, employee contributions of 600, Sachbez 119, Zahlanw 60 and Nettoabz 10, plus
    // Nettobez 5: 2198.
    TGehaltRec full = period(1, periodStart(3, 2007), periodEnd(3, 2007));
    full.Gehalt = 3000;
    full.U_Geld = 100;
    full.W_Geld = 200;
    full.Overtime = 50;
    full.VWL = 40;
    full.Fahrtko = 30;
    full.Sonst = 20;
    full.LSt = 400;
    full.SolZ = 22;
    full.KiSt = 36;
    full.Sachbez = 119;
    full.Zahlanw = 60;
    full.Nettoabz = 10;
    full.Nettobez = 5;
    full.SozVers_AN = 600;
    full.Pausch_Steuer = 99;  // paid by the employer on top
    // The employer's contribution is likewise left out of the net.
    full.SozVers_AG = 700;
    // other's net is 1500 − 25 = 1475 and its instructions are 25; together with full they make
    // 85.
    TGehaltRec other = period(2, periodStart(1, 2007), periodEnd(6, 2007));
    other.Gehalt = 1500;
    other.Zahlanw = 25;
    TGehaltRec orphan = period(7, periodStart(1, 2007), periodEnd(12, 2007));  // no staff record
    orphan.Gehalt = 999;
    orphan.Zahlanw = 999;

    // Staff number 1 appears twice, yet full is counted once, and orphan's 999 never enters a
    // total.
    const SalaryPeriods periods({first, second, sameNumber}, {full, other, orphan});
    // The stored bounds carry a time of day: day(1, 3, 2007) lies before von and day(31, 3, 2007)
    // + 0.99 lies after bis, while both bounds themselves count.
    const double von = full.Gueltig_von;
    const double bis = full.Gueltig_bis;
    struct Case {
        const char* what;
        double date;
        float net;
        float instructions;
    };
    const std::vector<Case> cases = {
        {"inside both periods", day(15, 3, 2007) + 0.5, 2198 + 1475, 85},
        {"second day of the period", day(2, 3, 2007), 2198 + 1475, 85},
        {"first day, earlier time than the period start", day(1, 3, 2007), 1475, 25},
        {"first day, exactly the stored start", von, 2198 + 1475, 85},
        {"first day, later than the stored start", day(1, 3, 2007) + 0.99, 2198 + 1475, 85},
        {"last day, exactly the stored end", bis, 2198 + 1475, 85},
        {"last day, before the stored end", day(31, 3, 2007) + 0.5, 2198 + 1475, 85},
        {"last day, after the stored end", day(31, 3, 2007) + 0.99, 1475, 25},
        {"outside every period", day(15, 7, 2007), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(periods.Gehalt_berechnen(c.date), c.net) << c.what;
        EXPECT_EQ(periods.Zahlanw_berechnen(c.date), c.instructions) << c.what;
    }
}

TEST(SalaryPayments, SumsInSinglePrecision) {
    TPersonRec a;
    a.P_Nr = 1;
    TPersonRec b;
    b.P_Nr = 2;
    TGehaltRec big = period(1, periodStart(1, 2007), periodEnd(1, 2007));
    big.Gehalt = 16777216;
    TGehaltRec small = period(2, periodStart(1, 2007), periodEnd(1, 2007));
    small.Gehalt = 1;
    // small's net is 1 − 0.25 = 0.75, which also rounds away against 16777216; the instruction
    // total is small's 0.25 alone.
    small.Zahlanw = 0.25f;
    const SalaryPeriods periods({a, b}, {big, small});
    // 16777217 has no single-precision value; the sum stays 16777216.
    EXPECT_EQ(periods.Gehalt_berechnen(day(20, 1, 2007)), 16777216.0f);
    EXPECT_EQ(periods.Zahlanw_berechnen(day(20, 1, 2007)), 0.25f);
}

TEST(SalaryPayments, FromTheStaffFiles) {
    TempFolder folder;
    BoundedWait wait(std::chrono::seconds(5));
    TGehaltRec p = period(4, periodStart(1, 2007), periodEnd(12, 2007));
    p.Gehalt = 2000;
    p.Zahlanw = 100;
    writeFile(folder, "Personal2.dat", std::vector{p});
    const double date = day(31, 3, 2007);

    // Without Personal1.dat no period has a staff record, so the total is 0 rather than an error.
    auto withoutStaff = Gehalt_berechnen(folder.path(), date, wait);
    ASSERT_TRUE(withoutStaff.hasValue());
    EXPECT_EQ(*withoutStaff, 0.0f);

    TPersonRec person;
    person.P_Nr = 4;
    person.P_Name = "Erika Mustermann";
    writeFile(folder, "Personal1.dat", std::vector{person});
    auto net = Gehalt_berechnen(folder.path(), date, wait);
    auto instructions = Zahlanw_berechnen(folder.path(), date, wait);
    ASSERT_TRUE(net.hasValue() && instructions.hasValue());
    // 2000 less 100 of instructions gives 1900 on 31.03.2007, which lies inside the year-long
    // period.
    EXPECT_EQ(*net, 1900.0f);
    EXPECT_EQ(*instructions, 100.0f);
}

}  // namespace
}  // namespace solvendix
