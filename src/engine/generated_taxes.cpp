/*
 * Builds the three generated tax lists in one run: the VAT run goes first and may already read the
 * salary periods through the shared source, which then hands the same periods to the payroll tax
 * and social contribution rows; the second overload only creates that source.
 */
#include "engine/generated_taxes.h"

#include <vector>
#include <utility>

#include "engine/holiday_calendar.h"
#include "engine/payroll.h"
#include "engine/vat.h"

namespace solvendix {

Expected<GeneratedTaxes> generateTaxes(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                       HolidayCalendar& calendar, SalaryPeriodSource& periods) {
    auto vat = USt_berechnen(settings, dataFolder, wait, calendar, periods);
    if (!vat) return vat.error();
    // Reads the periods if the VAT run did not need them (no salary date file); an earlier
    // successful read returns at once, and a failure ends the run with no lists.
    if (auto read = periods.read(); !read) return read.error();
    GeneratedTaxes taxes;
    taxes.vat = std::move(vat->USt_Liste);
    // A due date whose output and input tax cancel out is no payment.
    std::erase_if(taxes.vat, [](const TSteuerZeile& row) { return row.Betrag == 0; });
    if (periods.periods()) {
        taxes.payrollTaxes = payrollTaxRows(*periods.periods(), vat->Bundesland, calendar);
        taxes.socialContributions = socialContributionRows(*periods.periods(), vat->Bundesland, calendar);
    }
    return taxes;
}

Expected<GeneratedTaxes> generateTaxes(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                       HolidayCalendar& calendar) {
    SalaryPeriodSource periods(dataFolder, wait);
    return generateTaxes(settings, dataFolder, wait, calendar, periods);
}

}  // namespace solvendix
