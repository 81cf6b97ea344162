/*
 * Tests that generateTaxes returns what USt_berechnen, LSt_berechnen and SV_berechnen give
 * separately on one small data folder. It also tests that an unreadable salary period file makes
 * the call fail.
 */
#include "engine/generated_taxes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "bookings/register_records.h"
#include "engine/holiday_calendar.h"
#include "engine/payroll.h"
#include "engine/vat.h"
#include "engine_fixture.h"
#include "masterdata/salary_date_record.h"

namespace solvendix {
namespace {

using namespace engine_test;
using testing::TempFolder;

// Booking date and payment date are the same day, and the rate is 19.
TSonstRec booking(double date, float net) {
    TSonstRec r;
    r.Datum = date;
    r.Tag_der_Zahlung = date;
    r.Netto = net;
    r.MwSt = 19;
    return r;
}

// The one call gives what the three generators give one by one, less the VAT
// rows whose output and input tax cancel out.
TEST(GeneratedTaxes, TheThreeListsOfTheGeneratorsWithoutVatRowsOfZero) {
    TempFolder folder;
    // March cancels out, April leaves tax to pay.
    writeFile(folder, kOtherRevenueFileName, std::vector{booking(day(5, 3, 2007), 100), booking(day(5, 4, 2007), 300)});
    // This March cost of 100 at the same rate offsets the March revenue of 100.
    writeFile(folder, kOtherCostFileName, std::vector{booking(day(9, 3, 2007), 100)});
    // The period runs from February to May 2007, four months, and the test expects four payroll
    // rows at the end.
    TGehaltRec p = period(1, periodStart(2, 2007), periodEnd(5, 2007));
    p.LSt = 120;
    p.SozVers_AG = 200;
    p.SozVers_AN = 180;
    p.Sachbez = 119;
    p.USt = 19;
    writeFile(folder, kSalaryPeriodFileName, std::vector{p});
    writeFile(folder, kSalaryDateFileName, std::vector{TGZDRec{day(28, 4, 2007)}});
    const TIniRec settings = settingsWith({.state = kSaxony});
    BoundedWait wait(std::chrono::seconds(5));

    HolidayCalendar calendar;
    auto generated = generateTaxes(settings, folder.path(), wait, calendar);
    ASSERT_TRUE(generated.hasValue()) << generated.error().message;

    auto vat = USt_berechnen(settings, folder.path(), wait);
    auto lst = LSt_berechnen(folder.path(), kSaxony, wait, calendar);
    auto sv = SV_berechnen(folder.path(), kSaxony, wait, calendar);
    ASSERT_TRUE(vat.hasValue() && lst.hasValue() && sv.hasValue());
    TaxRows nonZero;
    for (const TSteuerZeile& row : vat->USt_Liste)
        if (row.Betrag != 0) nonZero.push_back(row);
    // Guards the fixture: at least one VAT row must be 0, so the filtering is really exercised,
    // and at least one row must remain.
    ASSERT_LT(nonZero.size(), vat->USt_Liste.size()) << "the fixture has a VAT row of 0";
    ASSERT_FALSE(nonZero.empty());
    EXPECT_EQ(generated->vat, nonZero);
    EXPECT_EQ(generated->payrollTaxes, *lst);
    EXPECT_EQ(generated->socialContributions, *sv);
    EXPECT_EQ(generated->payrollTaxes.size(), 4u);
}

TEST(GeneratedTaxes, ASalaryPeriodFileThatCannotBeReadEndsTheRun) {
    TempFolder folder;
    // Reading this path as a record file fails. The whole run must then stop with an error that
    // names the file.
    std::filesystem::create_directory(folder.file(std::string(kSalaryPeriodFileName)));  // a folder of that name
    BoundedWait wait(std::chrono::milliseconds(200));
    HolidayCalendar calendar;
    auto generated = generateTaxes(settingsWith({}), folder.path(), wait, calendar);
    ASSERT_FALSE(generated.hasValue());
    EXPECT_NE(generated.error().message.find("Personal2.dat"), std::string::npos) << generated.error().message;
}

}  // namespace
}  // namespace solvendix
