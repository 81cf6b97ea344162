#pragma once
// The VAT advance payments: output tax of the revenues and input tax of the costs,
// netted per due date.

#include <string>
#include <unordered_map>

#include "core/expected.h"
#include "engine/holiday_calendar.h"
#include "engine/tax_row.h"
#include "store/file_wait.h"
#include "store/settings.h"

namespace solvendix {

class SalaryPeriodSource;

enum class VatMode {
    Monthly = 1,          // due the 10th of the following month
    MonthlyExtended = 2,  // permanent extension: due the 10th of the second following month
    Quarterly = 3,        // due 10 May, 10 August, 10 November, 10 February
};

// Accrual places a record by its document date, cash by its payment date.
enum class VatBasis { Accrual, Cash };

struct VatRules {
    VatMode mode = VatMode::Monthly;
    VatBasis basis = VatBasis::Accrual;
    int state = 0;
};

// The rules the settings choose. Settings that name no payment mode or no
// accounting basis are refused: a guessed basis would give wrong taxes.
Expected<VatRules> vatRulesOf(const TIniRec& settings);

struct VatPeriod {
    double Zahltag = 0;    // whole day number
    std::string Zeitraum;  // "03/2007" or "IV / 2007"
};

// The due date and label of the VAT period a reference date falls in.
VatPeriod USt_Zahltag(double referenceDate, VatMode mode, int state, HolidayCalendar& calendar);

struct VatList {
    TaxRows USt_Liste;
    // The federal state whose calendar moved the due dates; the payroll rules use
    // the same one.
    int Bundesland = 0;
};

// Builds the VAT rows from the record files of the data folder. Rows keep the
// order of their first contribution; rows that sum to 0 stay in the list. A
// contribution whose reference date lies outside the holiday calendar's years
// is left out.
Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                HolidayCalendar& calendar);
// The same, taking the salary periods from the run's source.
Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                HolidayCalendar& calendar, SalaryPeriodSource& periods);
Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait);

// Collects contributions into rows, one row per due date.
class VatRowBuilder {
public:
    VatRowBuilder(VatRules rules, HolidayCalendar& calendar) : rules_(rules), calendar_(calendar) {}

    // A reference date outside the holiday calendar's years adds nothing.
    void add(double referenceDate, double amount);
    TaxRows take() { return std::move(rows_); }

private:
    const VatPeriod& periodOf(double referenceDate);

    VatRules rules_;
    HolidayCalendar& calendar_;
    TaxRows rows_;
    std::unordered_map<int, std::size_t> rowOfDueDay_;
    std::unordered_map<long long, VatPeriod> periodOfMonth_;
};

}  // namespace solvendix
