#pragma once
// Payroll taxes and social contributions per month of the salary periods, and the
// net salary and payment instructions due on a salary payment date.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/expected.h"
#include "engine/holiday_calendar.h"
#include "engine/tax_row.h"
#include "masterdata/salary_derivations.h"
#include "masterdata/staff_records.h"
#include "store/file_wait.h"

namespace solvendix {

// The 10th of the month after the reference date, moved to a working day.
double LSt_Zahltag(double referenceDate, int state, HolidayCalendar& calendar);
// Day (days of the month - 8) of the reference date's month, moved to a working day.
double SV_Zahltag(double referenceDate, int state, HolidayCalendar& calendar);

// The rows of every month of every period, in file order of the periods.
TaxRows payrollTaxRows(const std::vector<TGehaltRec>& periods, int state, HolidayCalendar& calendar);
TaxRows socialContributionRows(const std::vector<TGehaltRec>& periods, int state, HolidayCalendar& calendar);

// The same from "Personal2.dat"; no file gives no rows. `state` is the federal
// state the VAT run used.
Expected<TaxRows> LSt_berechnen(const std::string& dataFolder, int state, FileWait& wait, HolidayCalendar& calendar);
Expected<TaxRows> SV_berechnen(const std::string& dataFolder, int state, FileWait& wait, HolidayCalendar& calendar);

// "Personal2.dat" for one run: read when first asked for and then kept, so that
// the salary payments and every generator of the run share one read.
class SalaryPeriodSource {
public:
    SalaryPeriodSource(std::string dataFolder, FileWait& wait) : dataFolder_(std::move(dataFolder)), wait_(wait) {}

    // Reads the file unless that was done; its fault when it cannot be read.
    Status read();
    // After read(): the periods, none when there is no file.
    const std::optional<std::vector<TGehaltRec>>& periods() const { return periods_; }

private:
    std::string dataFolder_;
    FileWait& wait_;
    bool read_ = false;
    std::optional<std::vector<TGehaltRec>> periods_;
};

// Staff and their salary periods, read once for any number of salary payment dates.
class SalaryPeriods {
public:
    SalaryPeriods() = default;
    SalaryPeriods(const std::vector<TPersonRec>& staff, const std::vector<TGehaltRec>& periods);

    // Reads "Personal1.dat" and "Personal2.dat"; without either file no period counts.
    static Expected<SalaryPeriods> read(const std::string& dataFolder, FileWait& wait);
    // The same, taking "Personal2.dat" from the run's source.
    static Expected<SalaryPeriods> read(const std::string& dataFolder, SalaryPeriodSource& periods, FileWait& wait);

    // The net salaries to transfer on a salary payment date, summed in single
    // precision over the periods of every employee that contain the date (compared
    // with the stored times of day).
    float Gehalt_berechnen(double paymentDate) const;
    // The payment instructions of the same periods.
    float Zahlanw_berechnen(double paymentDate) const;

private:
    // Periods of staff members, employee by employee in file order, each
    // employee's periods in file order; a period counts once even when two staff
    // records carry its number.
    std::vector<TGehaltRec> periods_;
};

// Single questions, reading both files each time.
Expected<float> Gehalt_berechnen(const std::string& dataFolder, double paymentDate, FileWait& wait);
Expected<float> Zahlanw_berechnen(const std::string& dataFolder, double paymentDate, FileWait& wait);

}  // namespace solvendix
