/*
 * Checks the salary calculations on TGehaltRec. withDerivedValues fills the employer and employee
 * insurance totals and the employer's cost; the other functions read gross, net, taxes, and the
 * net pay and payment instructions due on a date across several periods. Further tests cover month
 * boundaries and Date_verify's overlap check against listed periods. The last tests turn the
 * window's field texts into a period and back, including refusals that name the field's label.
 */
#include "masterdata/salary_derivations.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/salary_period_dates.h"
#include "masterdata/salary_period_fields.h"

namespace solvendix {
namespace {

// Builds the stored start of a period: the month's first day plus the time of day stored for the
// TForm_Personal DTP_von field. periodEnd does the same with the month's last day and DTP_bis.
double periodStart(int m, int y) {
    return dateFieldValue(dayNumberOf(y, m, 1), *dateFieldTimeOfDay("TForm_Personal", "DTP_von"));
}
double periodEnd(int m, int y) {
    return dateFieldValue(dayNumberOf(y, m, daysInMonth(y, m)), *dateFieldTimeOfDay("TForm_Personal", "DTP_bis"));
}

TEST(SalaryDerivations, ValuesOfOnePeriod) {
    struct Case {
        const char* what;
        TGehaltRec period;
        double gross, net, taxes, employer, employee, cost;
    };
    TGehaltRec wage;
    wage.Gehalt = 3000;
    wage.KV_AN = 200;
    wage.LSt = 400;

    // The benefit in kind of 119 includes 19 % VAT. Net pay loses the 119 (2881), and the cost
    // becomes 3000 − 119 + 19 = 2900.
    TGehaltRec benefit;
    benefit.Gehalt = 3000;
    benefit.Sachbez = 119;
    benefit.USt = 19;

    // Gross sums Gehalt and the six extras to 2440. Employer insurance 150+180+25+30+10+5 and
    // employee insurance 160+180+25+35 both give 400. Taxes are LSt, SolZ and KiSt (340) plus the
    // flat Pausch_Steuer of 60.
    TGehaltRec everything;
    everything.Gehalt = 2000;
    everything.U_Geld = 100;
    everything.W_Geld = 200;
    everything.Overtime = 50;
    everything.VWL = 40;
    everything.Fahrtko = 30;
    everything.Sonst = 20;
    everything.KV_AG = 150;
    everything.RV_AG = 180;
    everything.AV_AG = 25;
    everything.PV_AG = 30;
    everything.U1 = 10;
    everything.U2 = 5;
    everything.KV_AN = 160;
    everything.RV_AN = 180;
    everything.AV_AN = 25;
    everything.PV_AN = 35;
    everything.LSt = 300;
    everything.SolZ = 16;
    everything.KiSt = 24;
    everything.Pausch_Steuer = 60;
    everything.Zahlanw = 40;
    everything.Nettoabz = 15;
    everything.Nettobez = 154;

    // The benefit's VAT is not zero without a benefit: no benefit, no VAT part.
    TGehaltRec rateOnly = wage;
    rateOnly.USt = 19;

    // For every field, net is 2440 − 340 − 40 Zahlanw − 15 Nettoabz + 154 Nettobez − 400 employee
    // insurance = 1799. The cost is 2440 − 15 + 154 + 60 + 400 employer insurance = 3039.
    const std::vector<Case> cases = {
        {"gross with employee insurance and wage tax", wage, 3000, 2400, 400, 0, 200, 3000},
        {"benefit in kind with its VAT", benefit, 3000, 2881, 0, 0, 0, 2900},
        {"every field", everything, 2440, 2440 - 340 - 40 - 15 + 154 - 400.0, 400, 400, 400,
         2440 - 15 + 154 + 60 + 400.0},
        {"a VAT rate without a benefit adds nothing", rateOnly, 3000, 2400, 400, 0, 200, 3000},
    };
    for (const Case& c : cases) {
        const TGehaltRec p = withDerivedValues(c.period);
        EXPECT_EQ(monthlyGross(p), c.gross) << c.what;
        EXPECT_EQ(netPay(p), c.net) << c.what;
        EXPECT_EQ(monthlyPayrollTax(p), c.taxes) << c.what;
        EXPECT_EQ(p.SozVers_AG, c.employer) << c.what;
        EXPECT_EQ(p.SozVers_AN, c.employee) << c.what;
        // Kosten_AG is a float, so the expected double is narrowed before comparing.
        EXPECT_EQ(p.Kosten_AG, static_cast<float>(c.cost)) << c.what;
    }
}

// Each step of the employer's cost is held in single precision: a sum that a
// double would keep exactly loses its small part when the step rounds.
TEST(SalaryDerivations, EmployerCostRoundsEachStepToSingle) {
    TGehaltRec p;
    p.Gehalt = 16777216;  // 2^24: the next single is 2 away
    p.Nettobez = 1;
    p.Pausch_Steuer = 1;
    p = withDerivedValues(p);
    // Steps: 16777217 -> 16777216 (single), + 1 -> 16777216 again.
    EXPECT_EQ(p.Kosten_AG, 16777216.0f);
    // The exact sum 16777218 is itself a float, so summing in double and narrowing afterwards
    // would give a different value.
    EXPECT_NE(static_cast<float>(16777216.0 + 1 + 1), p.Kosten_AG);
}

TEST(SalaryDerivations, NetPayDueOnADate) {
    TGehaltRec first;
    first.Gueltig_von = periodStart(1, 2007);
    first.Gueltig_bis = periodEnd(12, 2007);
    first.Gehalt = 2000;
    first.Zahlanw = 25;
    TGehaltRec second;
    second.Gueltig_von = periodStart(3, 2007);
    second.Gueltig_bis = periodEnd(3, 2007);
    second.Gehalt = 1500;
    second.Zahlanw = 10;
    // Net pay per period is 2000 − 25 = 1975 and 1500 − 10 = 1490. Payment instructions are the
    // Zahlanw values 25 and 10.
    const std::vector<TGehaltRec> periods = {withDerivedValues(first), withDerivedValues(second)};
    struct Case {
        const char* what;
        double date;
        float net, instructions;
    };
    // Midnight of 1 March lies before the second period's stored start, which carries a time of
    // day, so that period is not counted. The stored start itself is counted, and so is midnight
    // of 31 March, before the stored end.
    const std::vector<Case> cases = {
        {"inside both", 0.0 + dayNumberOf(2007, 3, 31), 1975 + 1490, 35},
        {"a whole first day of a period does not count it", 0.0 + dayNumberOf(2007, 3, 1), 1975, 25},
        {"the day after a period's first day counts it", 0.0 + dayNumberOf(2007, 3, 2), 1975 + 1490, 35},
        {"outside every period", 0.0 + dayNumberOf(2008, 1, 1), 0, 0},
        {"the stored start itself counts", periodStart(3, 2007), 1975 + 1490, 35},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(netPayDueOn(periods, c.date), c.net) << c.what;
        EXPECT_EQ(paymentInstructionsDueOn(periods, c.date), c.instructions) << c.what;
    }
}

TEST(SalaryPeriodDates, MonthBoundaries) {
    // Dates print as dd.mm.yyyy, and February 2008 has a leap day.
    EXPECT_EQ(formatDate(firstDayOfMonth(dayNumberOf(2007, 3, 15))), "01.03.2007");
    EXPECT_EQ(formatDate(lastDayOfMonth(dayNumberOf(2007, 6, 10))), "30.06.2007");
    EXPECT_EQ(formatDate(lastDayOfMonth(dayNumberOf(2008, 2, 3))), "29.02.2008");
    EXPECT_EQ(formatDate(lastDayOfMonth(dayNumberOf(2007, 2, 3))), "28.02.2007");
}

TEST(SalaryPeriodDates, DateVerify) {
    const auto days = [](int d1, int m1, int y1, int d2, int m2, int y2) {
        return PeriodDays{dayNumberOf(y1, m1, d1), dayNumberOf(y2, m2, d2)};
    };
    // Two listed periods: the year 2007, and January to March 2009.
    const std::vector<PeriodDays> listed = {days(1, 1, 2007, 31, 12, 2007), days(1, 1, 2009, 31, 3, 2009)};
    struct Case {
        const char* what;
        PeriodDays period;
        std::optional<std::size_t> changedRow;
        DateVerdict verdict;
    };
    // Bounds touch inclusively, so an end on an existing start overlaps. A new period that
    // encloses a listed one passes. changedRow leaves out that listed row while the others still
    // count.
    const std::vector<Case> cases = {
        {"start inside an existing period", days(1, 6, 2007, 31, 12, 2008), {}, DateVerdict::Overlapping},
        {"end inside an existing period", days(1, 1, 2006, 31, 1, 2007), {}, DateVerdict::Overlapping},
        {"end on an existing start", days(1, 4, 2008, 1, 1, 2009), {}, DateVerdict::Overlapping},
        {"enclosing an existing period passes", days(1, 1, 2006, 31, 12, 2008), {}, DateVerdict::Valid},
        {"between the periods", days(1, 1, 2008, 31, 12, 2008), {}, DateVerdict::Valid},
        {"the changed row itself is left out", days(1, 1, 2007, 31, 12, 2007), 0, DateVerdict::Valid},
        {"another row still counts when changing", days(1, 1, 2007, 28, 2, 2009), 0, DateVerdict::Overlapping},
        {"reversed dates", days(1, 2, 2010, 31, 1, 2010), {}, DateVerdict::Reversed},
        {"one month is not reversed", days(1, 2, 2010, 28, 2, 2010), {}, DateVerdict::Valid},
    };
    for (const Case& c : cases) EXPECT_EQ(Date_verify(c.period, listed, c.changedRow), c.verdict) << c.what;
    // An empty list of periods gives Valid.
    EXPECT_EQ(Date_verify(days(1, 6, 2007, 30, 6, 2007), {}), DateVerdict::Valid);
}

TEST(SalaryPeriodFields, TextsToPeriod) {
    // Texts use a decimal comma. Fields absent from the map read 0, and ZA_Text is cut to its
    // first 20 characters.
    PeriodTexts texts{{"Edit_Gehalt", "3000,5"}, {"ComboBox_USt", "19"}, {"Edit_ZA_Text", "Pfändung an das Gericht XY"}};
    auto period = periodFromTexts(texts);
    ASSERT_TRUE(period.hasValue());
    EXPECT_EQ(period->Gehalt, 3000.5f);
    EXPECT_EQ(period->USt, 19.0f);
    EXPECT_EQ(period->KV_AG, 0.0f);
    EXPECT_EQ(period->ZA_Text, "Pfändung an das Geri");

    struct Bad {
        const char* field;
        const char* text;
        const char* label;
    };
    // A lone comma is no number. Each refusal quotes the field's label in double quotes.
    for (const Bad& bad : std::vector<Bad>{{"Edit_KV_AN", ",", "Krankenversicherung Arbeitnehmer"},
                                           {"ComboBox_USt", ",", "Umsatzsteuer %"},
                                           {"Edit_Gehalt", "99999999999999", "mtl. Bruttolohn:"}}) {
        auto refused = periodFromTexts({{bad.field, bad.text}});
        ASSERT_FALSE(refused.hasValue()) << bad.field;
        EXPECT_NE(refused.error().message.find(std::string("\"") + bad.label + "\""), std::string::npos)
            << refused.error().message;
    }
    // Amounts go back as text with two decimals and a comma.
    EXPECT_EQ(textsOfPeriod(*period).at("Edit_Gehalt"), "3000,50");
}

TEST(SalaryPeriodFields, PeriodToSave) {
    const double from = periodStart(1, 2007);
    const double to = periodEnd(12, 2007);
    // The record number and dates are taken as given. SozVers_AG comes to 190 from KV_AG alone,
    // and Kosten_AG = 3000 − 119 + 190 + 19.
    const auto saved = periodToSave({{"Edit_Gehalt", "3000"}, {"Edit_KV_AG", "190"}, {"Edit_Sachbez", "119"},
                                     {"ComboBox_USt", "19"}},
                                    7, from, to);
    ASSERT_TRUE(saved.hasValue()) << saved.error().message;
    EXPECT_EQ(saved->P_Nr, 7);
    EXPECT_EQ(saved->Gueltig_von, from);
    EXPECT_EQ(saved->Gueltig_bis, to);
    EXPECT_EQ(saved->SozVers_AG, 190.0f);
    EXPECT_EQ(saved->Kosten_AG, 3000.0f - 119 + 190 + 19);

    struct Refused {
        const char* what;
        PeriodTexts texts;
        std::string message;
    };
    // Two amounts of 9·10^12 each pass as single fields, yet their sum is refused as the
    // employer's cost. A VAT rate of −100 makes the benefit's divisor zero and gets the same
    // refusal.
    const std::vector<Refused> cases = {
        {"a field that is not a number", {{"Edit_Gehalt", ","}}, "\"mtl. Bruttolohn:\""},
        {"fields that fit alone but not as the employer's cost",
         {{"Edit_Gehalt", "9000000000000"}, {"Edit_U_Geld", "9000000000000"}},
         std::string(kEmployerCostTooLargeMessage)},
        {"a VAT rate that divides the benefit in kind by zero",
         {{"Edit_Sachbez", "100"}, {"ComboBox_USt", "-100"}},
         std::string(kEmployerCostTooLargeMessage)},
    };
    for (const Refused& c : cases) {
        const auto refused = periodToSave(c.texts, 7, from, to);
        ASSERT_FALSE(refused.hasValue()) << c.what;
        EXPECT_NE(refused.error().message.find(c.message), std::string::npos) << c.what << ": " << refused.error().message;
    }
}

}  // namespace
}  // namespace solvendix
