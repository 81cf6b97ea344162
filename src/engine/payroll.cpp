/*
 * Turns salary periods into monthly payroll tax and social contribution rows, and sums net pay and
 * payment instructions for a payment date. monthlyRows walks each period month by month, gets that
 * month's due date from CalendarMonths, which works it out once through the LSt or SV rule and the
 * holiday calendar, and merges amounts by due day. SalaryPeriodSource reads the period file once
 * for everyone sharing it; SalaryPeriods keeps the periods of listed staff for repeated date
 * questions.
 */
#include "engine/payroll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "core/date.h"
#include "engine/source_files.h"

namespace solvendix {
namespace {

// E.g. month 3 of 2024 gives "03 / 2024".
std::string payrollPeriodLabel(int year, int month) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d / %04d", month, year);
    return text;
}

using DueRule = double (*)(double, int, HolidayCalendar&);
using MonthlyAmount = float (*)(const TGehaltRec&);

// The months of the holiday calendar's years, counted from January of its first
// year, with each month's due date worked out once for all periods.
class CalendarMonths {
public:
    // 200 years of 12 months, 2400 slots; index 0 is January 1900.
    static constexpr int kCount = (kHolidayCalendarLastYear - kHolidayCalendarFirstYear + 1) * 12;

    CalendarMonths(DueRule dueOf, int state, HolidayCalendar& calendar)
        : dueOf_(dueOf), state_(state), calendar_(calendar), due_(kCount, kUnknown) {}

    // E.g. 15 March 1901 gives (1901 - 1900) * 12 + 3 - 1 = 14; monthlyRows passes only dates
    // inside the calendar years, which keeps the index within 0..kCount - 1.
    static int indexOf(double dayNumber) {
        const CivilDate d = civilDateOf(dayNumber);
        return (d.year - kHolidayCalendarFirstYear) * 12 + d.month - 1;
    }
    static int yearOf(int index) { return kHolidayCalendarFirstYear + index / 12; }
    static int monthOf(int index) { return index % 12 + 1; }
    static int firstDayOf(int index) { return dayNumberOf(yearOf(index), monthOf(index), 1); }

    // The due rules look only at the month of the reference date.
    double due(int index) {
        double& due = due_[static_cast<std::size_t>(index)];
        // kUnknown marks a month not yet worked out, so each month asks the calendar once however
        // many periods cover it.
        if (due == kUnknown) due = dueOf_(firstDayOf(index), state_, calendar_);
        return due;
    }

private:
    static constexpr double kUnknown = -1;
    DueRule dueOf_;
    int state_;
    HolidayCalendar& calendar_;
    std::vector<double> due_;
};

// One row per due date. Every month of a period adds its amount to the row of its
// due date; a month whose due date has no row yet opens one only when the amount
// is above 0. A period counts its first month and every month whose first day
// lies before the period's last day. Only months inside the holiday calendar's
// years count: a period reaching beyond them is cut to them, one entirely outside
// (or without a finite date) adds nothing, so a damaged date cannot make the run
// long.
TaxRows monthlyRows(const std::vector<TGehaltRec>& periods, std::string_view kind, DueRule dueOf,
                    MonthlyAmount amountOf, int state, HolidayCalendar& calendar) {
    TaxRows rows;
    // Keyed by whole due day, so two months with the same due day share one row, labelled with the
    // month that opened it.
    std::unordered_map<int, std::size_t> rowOfDueDay;
    CalendarMonths months(dueOf, state, calendar);
    const double firstDay = holidayCalendarFirstDay();
    const double lastDay = holidayCalendarLastDay();
    for (const TGehaltRec& period : periods) {
        if (!std::isfinite(period.Gueltig_von) || !std::isfinite(period.Gueltig_bis)) continue;
        if (period.Gueltig_von >= lastDay + 1 || period.Gueltig_bis < firstDay) continue;
        // The same monthly amount is added for every month the period covers.
        const float amount = amountOf(period);
        // Capped at the day after 31 December 2099, so a later end still stops the walk at the
        // last calendar month.
        const int periodLastDay = wholeDay(std::min(period.Gueltig_bis, lastDay + 1));
        for (int index = CalendarMonths::indexOf(std::max(period.Gueltig_von, firstDay)); index < CalendarMonths::kCount;
             ++index) {
            const double due = months.due(index);
            const int dueDay = wholeDay(due);
            if (const auto found = rowOfDueDay.find(dueDay); found != rowOfDueDay.end()) {
                rows[found->second].Betrag += amount;
            } else if (amount > 0) {
                rowOfDueDay.emplace(dueDay, rows.size());
                rows.push_back(TSteuerZeile{std::string(kind),
                                            payrollPeriodLabel(CalendarMonths::yearOf(index),
                                                               CalendarMonths::monthOf(index)),
                                            amount, due});
            }
            // E.g. 15 January to 10 March walks January, February and March and stops because 1
            // April is not before 10 March; a period ending on 1 March stops after February.
            if (index + 1 >= CalendarMonths::kCount || CalendarMonths::firstDayOf(index + 1) >= periodLastDay) break;
        }
    }
    return rows;
}

}  // namespace

double LSt_Zahltag(double referenceDate, int state, HolidayCalendar& calendar) {
    const CivilDate d = civilDateOf(referenceDate);
    // A December reference rolls over to 10 January of the next year.
    const int tenth = d.month == 12 ? dayNumberOf(d.year + 1, 1, 10) : dayNumberOf(d.year, d.month + 1, 10);
    return calendar.Zahltag_verschieben(tenth, state);
}

double SV_Zahltag(double referenceDate, int state, HolidayCalendar& calendar) {
    const CivilDate d = civilDateOf(referenceDate);
    // E.g. a 30-day month gives the 22nd, a 31-day month the 23rd and a 28-day February the 20th,
    // each before the working-day move.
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
    SalaryPeriodSource source(dataFolder, wait);
    if (auto read = source.read(); !read) return read.error();
    if (!source.periods()) return TaxRows{};
    return payrollTaxRows(*source.periods(), state, calendar);
}

Expected<TaxRows> SV_berechnen(const std::string& dataFolder, int state, FileWait& wait, HolidayCalendar& calendar) {
    SalaryPeriodSource source(dataFolder, wait);
    if (auto read = source.read(); !read) return read.error();
    if (!source.periods()) return TaxRows{};
    return socialContributionRows(*source.periods(), state, calendar);
}

Status SalaryPeriodSource::read() {
    // read_ is set only after a successful read, so a failed read is tried again on the next call,
    // while a missing file counts as read with periods_ left empty.
    if (read_) return {};
    auto periods = readSourceIfPresent<TGehaltRec>(dataFolder_, kSalaryPeriodFileName, wait_);
    if (!periods) return periods.error();
    periods_ = std::move(*periods);
    read_ = true;
    return {};
}

SalaryPeriods::SalaryPeriods(const std::vector<TPersonRec>& staff, const std::vector<TGehaltRec>& periods) {
    // Groups period indices by personnel number so each staff record finds its periods without
    // rescanning the list.
    std::unordered_map<std::uint16_t, std::vector<std::size_t>> periodsOfNumber;
    for (std::size_t i = 0; i < periods.size(); ++i) periodsOfNumber[periods[i].P_Nr].push_back(i);
    std::unordered_set<std::uint16_t> counted;
    for (const TPersonRec& person : staff) {
        // A number already seen adds nothing, so duplicate staff records do not double a period;
        // periods whose number no staff record carries are left out.
        if (!counted.insert(person.P_Nr).second) continue;
        const auto found = periodsOfNumber.find(person.P_Nr);
        if (found == periodsOfNumber.end()) continue;
        for (const std::size_t i : found->second) periods_.push_back(periods[i]);
    }
}

Expected<SalaryPeriods> SalaryPeriods::read(const std::string& dataFolder, FileWait& wait) {
    SalaryPeriodSource periods(dataFolder, wait);
    return read(dataFolder, periods, wait);
}

Expected<SalaryPeriods> SalaryPeriods::read(const std::string& dataFolder, SalaryPeriodSource& periods,
                                            FileWait& wait) {
    // Both must be there before either is read.
    if (nothingAt(pathIn(dataFolder, kStaffFileName)) || nothingAt(pathIn(dataFolder, kSalaryPeriodFileName)))
        return SalaryPeriods{};
    auto staff = readRecords<TPersonRec>(pathIn(dataFolder, kStaffFileName), wait);
    if (!staff) return staff.error();
    // The staff file is read first, so its fault is the one reported when both files fail.
    if (auto read = periods.read(); !read) return read.error();
    if (!periods.periods()) return SalaryPeriods{};
    return SalaryPeriods(*staff, *periods.periods());
}

float SalaryPeriods::Gehalt_berechnen(double paymentDate) const { return netPayDueOn(periods_, paymentDate); }

float SalaryPeriods::Zahlanw_berechnen(double paymentDate) const {
    return paymentInstructionsDueOn(periods_, paymentDate);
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
