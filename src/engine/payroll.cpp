#include "engine/payroll.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "core/date.h"
#include "engine/source_files.h"

namespace solvendix {
namespace {

// Enough months for any period inside the calendar's years; a damaged file with an
// absurd end date cannot make the run endless.
constexpr int kMaxMonthsPerPeriod = 12 * 10000;

std::string payrollPeriodLabel(const CivilDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d / %04d", d.month, d.year);
    return text;
}

int firstDayOfNextMonth(const CivilDate& d) {
    return d.month == 12 ? dayNumberOf(d.year + 1, 1, 1) : dayNumberOf(d.year, d.month + 1, 1);
}

using DueRule = double (*)(double, int, HolidayCalendar&);
using MonthlyAmount = float (*)(const TGehaltRec&);

// One row per due date. Every month of a period adds its amount to the row of its
// due date; a month whose due date has no row yet opens one only when the amount
// is above 0.
TaxRows monthlyRows(const std::vector<TGehaltRec>& periods, std::string_view kind, DueRule dueOf,
                    MonthlyAmount amountOf, int state, HolidayCalendar& calendar) {
    TaxRows rows;
    std::unordered_map<int, std::size_t> rowOfDueDay;
    for (const TGehaltRec& period : periods) {
        const float amount = amountOf(period);
        const int lastDay = wholeDay(period.Gueltig_bis);
        double month = period.Gueltig_von;
        for (int count = 0; count < kMaxMonthsPerPeriod; ++count) {
            const double due = dueOf(month, state, calendar);
            const int dueDay = wholeDay(due);
            if (const auto found = rowOfDueDay.find(dueDay); found != rowOfDueDay.end()) {
                rows[found->second].Betrag += amount;
            } else if (amount > 0) {
                rowOfDueDay.emplace(dueDay, rows.size());
                rows.push_back(TSteuerZeile{std::string(kind), payrollPeriodLabel(civilDateOf(month)), amount, due});
            }
            const int next = firstDayOfNextMonth(civilDateOf(month));
            if (next >= lastDay) break;
            month = next;
        }
    }
    return rows;
}

bool containsPaymentDate(const TGehaltRec& period, double paymentDate) {
    return period.Gueltig_von <= paymentDate && paymentDate <= period.Gueltig_bis;
}

Expected<std::optional<std::vector<TGehaltRec>>> readPeriods(const std::string& dataFolder, FileWait& wait) {
    return readSourceIfPresent<TGehaltRec>(dataFolder, kSalaryPeriodFileName, wait);
}

}  // namespace

float monthlyPayrollTax(const TGehaltRec& p) {
    return static_cast<float>(static_cast<double>(p.LSt) + p.SolZ + p.KiSt + p.Pausch_Steuer);
}

float monthlySocialContribution(const TGehaltRec& p) {
    return static_cast<float>(static_cast<double>(p.SozVers_AG) + p.SozVers_AN);
}

double LSt_Zahltag(double referenceDate, int state, HolidayCalendar& calendar) {
    const CivilDate d = civilDateOf(referenceDate);
    const int tenth = d.month == 12 ? dayNumberOf(d.year + 1, 1, 10) : dayNumberOf(d.year, d.month + 1, 10);
    return calendar.Zahltag_verschieben(tenth, state);
}

double SV_Zahltag(double referenceDate, int state, HolidayCalendar& calendar) {
    const CivilDate d = civilDateOf(referenceDate);
    return calendar.Zahltag_verschieben(dayNumberOf(d.year, d.month, daysInMonth(d.year, d.month) - 8), state);
}

TaxRows payrollTaxRows(const std::vector<TGehaltRec>& periods, int state, HolidayCalendar& calendar) {
    return monthlyRows(periods, kPayrollTaxRowKind, &LSt_Zahltag, &monthlyPayrollTax, state, calendar);
}

TaxRows socialContributionRows(const std::vector<TGehaltRec>& periods, int state, HolidayCalendar& calendar) {
    return monthlyRows(periods, kSocialContributionRowKind, &SV_Zahltag, &monthlySocialContribution, state,
                       calendar);
}

Expected<TaxRows> LSt_berechnen(const std::string& dataFolder, int state, FileWait& wait, HolidayCalendar& calendar) {
    auto periods = readPeriods(dataFolder, wait);
    if (!periods) return periods.error();
    if (!*periods) return TaxRows{};
    return payrollTaxRows(**periods, state, calendar);
}

Expected<TaxRows> SV_berechnen(const std::string& dataFolder, int state, FileWait& wait, HolidayCalendar& calendar) {
    auto periods = readPeriods(dataFolder, wait);
    if (!periods) return periods.error();
    if (!*periods) return TaxRows{};
    return socialContributionRows(**periods, state, calendar);
}

SalaryPeriods::SalaryPeriods(const std::vector<TPersonRec>& staff, std::vector<TGehaltRec> periods) {
    std::unordered_map<std::uint16_t, std::vector<std::size_t>> periodsOfNumber;
    for (std::size_t i = 0; i < periods.size(); ++i) periodsOfNumber[periods[i].P_Nr].push_back(i);
    std::unordered_set<std::uint16_t> counted;
    for (const TPersonRec& person : staff) {
        if (!counted.insert(person.P_Nr).second) continue;
        const auto found = periodsOfNumber.find(person.P_Nr);
        if (found == periodsOfNumber.end()) continue;
        for (const std::size_t i : found->second) periods_.push_back(periods[i]);
    }
}

Expected<SalaryPeriods> SalaryPeriods::read(const std::string& dataFolder, FileWait& wait) {
    // Both must be there before either is read.
    if (nothingAt(pathIn(dataFolder, kStaffFileName)) || nothingAt(pathIn(dataFolder, kSalaryPeriodFileName)))
        return SalaryPeriods{};
    auto staff = readRecords<TPersonRec>(pathIn(dataFolder, kStaffFileName), wait);
    if (!staff) return staff.error();
    auto periods = readRecords<TGehaltRec>(pathIn(dataFolder, kSalaryPeriodFileName), wait);
    if (!periods) return periods.error();
    return SalaryPeriods(*staff, std::move(*periods));
}

float SalaryPeriods::Gehalt_berechnen(double paymentDate) const {
    float sum = 0;
    for (const TGehaltRec& p : periods_) {
        if (!containsPaymentDate(p, paymentDate)) continue;
        const double net = static_cast<double>(p.Gehalt) + p.U_Geld + p.W_Geld + p.Overtime + p.VWL + p.Fahrtko +
                           p.Sonst - p.LSt - p.SolZ - p.KiSt - p.Sachbez - p.Zahlanw - p.Nettoabz + p.Nettobez -
                           p.SozVers_AN;
        sum = static_cast<float>(sum + net);
    }
    return sum;
}

float SalaryPeriods::Zahlanw_berechnen(double paymentDate) const {
    float sum = 0;
    for (const TGehaltRec& p : periods_)
        if (containsPaymentDate(p, paymentDate)) sum = static_cast<float>(static_cast<double>(sum) + p.Zahlanw);
    return sum;
}

Expected<float> Gehalt_berechnen(const std::string& dataFolder, double paymentDate, FileWait& wait) {
    auto periods = SalaryPeriods::read(dataFolder, wait);
    if (!periods) return periods.error();
    return periods->Gehalt_berechnen(paymentDate);
}

Expected<float> Zahlanw_berechnen(const std::string& dataFolder, double paymentDate, FileWait& wait) {
    auto periods = SalaryPeriods::read(dataFolder, wait);
    if (!periods) return periods.error();
    return periods->Zahlanw_berechnen(paymentDate);
}

}  // namespace solvendix
