#pragma once
// The three lists of generated taxes the tax register and the forecast show:
// the VAT advance payments, the payroll taxes and the social contributions,
// worked out from one read of each source file.

#include <string>

#include "core/expected.h"
#include "engine/tax_row.h"
#include "store/file_wait.h"
#include "store/settings.h"

namespace solvendix {

// Declared only: windows include this header, and holiday_calendar.h cannot be
// included next to Qt.
class HolidayCalendar;
class SalaryPeriodSource;

struct GeneratedTaxes {
    TaxRows vat;  // only the rows whose amount is not 0
    TaxRows payrollTaxes;
    TaxRows socialContributions;
};

// The payroll rules follow the federal state of the VAT run. A source that
// cannot be read ends the run with its fault.
Expected<GeneratedTaxes> generateTaxes(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                       HolidayCalendar& calendar, SalaryPeriodSource& periods);
Expected<GeneratedTaxes> generateTaxes(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                       HolidayCalendar& calendar);

}  // namespace solvendix
