/*
 * Sums the VAT of every booking source into one row per due date. USt_berechnen takes the payment
 * mode and basis from the settings, reads each source file in a fixed order and feeds every
 * booking's reference date and signed tax to a VatRowBuilder, which works out the month's period
 * label and due date once and adds the amount to that due date's row. Output tax counts positive
 * and input tax negative; a missing file adds nothing, and an unreadable one ends the run.
 */
#include "engine/vat.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/invoice_register.h"
#include "bookings/register_records.h"
#include "core/date.h"
#include "engine/payroll.h"
#include "engine/source_files.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"

namespace solvendix {
namespace {

std::string monthLabel(const CivilDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%04d", d.month, d.year);
    return text;
}

std::string quarterLabel(int quarter, int year) {
    static constexpr std::string_view kRoman[4] = {"I", "II", "III", "IV"};
    char text[32];
    std::snprintf(text, sizeof text, " / %04d", year);
    // quarter must be 1..4 since it indexes kRoman; quarter 2 of 2024 gives "II / 2024".
    return std::string(kRoman[quarter - 1]) + text;
}

// Intermediate results in double precision, whatever the width of the stored fields.
double taxOf(double net, double rate) { return net / 100 * rate; }
// E.g. net 200 at 19 percent: taxOf gives 38, and a 2 percent discount takes 0.76 of it.
double discountOf(double net, double rate, double percent) { return net / 100 * rate / 100 * percent; }

// Invoices: by the payment day once paid, otherwise by the payment target.
double invoicePaymentReference(const TRechnungRec& r) {
    return r.Status == kStatusPaid ? r.Zahlungsdatum : r.Zahlungsziel;
}

void addInvoices(VatRowBuilder& rows, const std::vector<TRechnungRec>& invoices, VatBasis basis, double sign) {
    for (const TRechnungRec& r : invoices) {
        const double paymentReference = invoicePaymentReference(r);
        // Under accrual the tax falls on the invoice date, under cash on the payment reference;
        // the discount always uses the payment reference with the opposite sign, lowering output
        // tax on customer invoices and input tax on supplier ones.
        const double mainReference = basis == VatBasis::Accrual ? r.Datum : paymentReference;
        rows.add(mainReference, sign * taxOf(r.Netto, r.MwStSatz));
        if (r.Skonto != 0) rows.add(paymentReference, -sign * discountOf(r.Netto, r.MwStSatz, r.Skonto));
    }
}

// The cost and revenue registers share the fields this needs.
template <class R>
void addRegister(VatRowBuilder& rows, const std::vector<R>& records, VatBasis basis, double sign) {
    // sign is +1 for revenue registers and -1 for cost registers.
    for (const R& r : records)
        rows.add(basis == VatBasis::Accrual ? r.Datum : r.Tag_der_Zahlung, sign * taxOf(r.Netto, r.MwSt));
}

void addCashBook(VatRowBuilder& rows, const std::vector<TKasseRec>& records, VatBasis basis) {
    // Record 0 is the opening balance, not a booking.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const TKasseRec& r = records[i];
        double sign = 0;
        if (r.Art == "Abgang")
            sign = -1;
        else if (r.Art == "Zugang")
            sign = 1;
        else
            continue;  // "Zugang Giro" moves money from the bank account, no VAT
        rows.add(basis == VatBasis::Accrual ? r.Datum : r.Zahltag, sign * taxOf(r.Netto, r.MwSt));
    }
}

void addCorrections(VatRowBuilder& rows, const std::vector<TKWerteRec>& records, VatBasis basis) {
    for (const TKWerteRec& r : records) {
        // A correction's tax is always subtracted, and its discount share is added back on the
        // payment day under either basis.
        rows.add(basis == VatBasis::Accrual ? r.Datum : r.Tag_der_Zahlung, -taxOf(r.Netto, r.MwSt));
        if (r.Skonto > 0) rows.add(r.Tag_der_Zahlung, discountOf(r.Netto, r.MwSt, r.Skonto));
    }
}

// The VAT contained in the benefit in kind of every period that runs across a
// salary payment date; a period starting or ending on that day does not count.
void addBenefitsInKind(VatRowBuilder& rows, const std::vector<TGZDRec>& salaryDates,
                       const std::vector<TGehaltRec>& periods) {
    for (const TGZDRec& g : salaryDates) {
        const int day = wholeDay(g.Datum);
        for (const TGehaltRec& p : periods) {
            if (p.Sachbez == 0 || !(wholeDay(p.Gueltig_von) < day && wholeDay(p.Gueltig_bis) > day)) continue;
            const double gross = p.Sachbez;
            // The VAT inside a gross amount: gross minus gross / (rate + 100) * 100; e.g. 119 at
            // 19 percent gives 19, added as output tax on the payment date.
            rows.add(g.Datum, gross - gross / (static_cast<double>(p.USt) + 100) * 100);
        }
    }
}

template <class R>
using Source = std::optional<std::vector<R>>;

}  // namespace

Expected<VatRules> vatRulesOf(const TIniRec& settings) {
    VatRules rules;
    rules.state = settings.Bundesland;
    // Quarterly wins when both quarterly and monthly are set; Dauerfrist matters only for monthly
    // payment.
    if (settings.UStQuartal)
        rules.mode = VatMode::Quarterly;
    else if (settings.UStMonatlich)
        rules.mode = settings.Dauerfrist ? VatMode::MonthlyExtended : VatMode::Monthly;
    else
        return Error{
            "In den Einstellungen ist keine Zahlungsweise der Umsatzsteuer gewählt.\r"
            "Bitte unter Optionen / Parameter \"monatlich\" oder \"quartalsmässig\" wählen."};
    // Bilanzrecht wins over EUeR when both are set.
    if (settings.Bilanzrecht)
        rules.basis = VatBasis::Accrual;
    else if (settings.EUeR)
        rules.basis = VatBasis::Cash;
    else
        return Error{
            "In den Einstellungen ist nicht gewählt, wonach die Umsatzsteuer berechnet wird.\r"
            "Bitte unter Optionen / Parameter \"Bilanzrecht\" oder \"Einnahme-Überschuss-Regelung\" wählen."};
    return rules;
}

VatPeriod USt_Zahltag(double referenceDate, VatMode mode, int state, HolidayCalendar& calendar) {
    const CivilDate reference = civilDateOf(referenceDate);
    VatPeriod period;
    int year = reference.year;
    int month = reference.month;
    switch (mode) {
        case VatMode::Monthly:
        case VatMode::MonthlyExtended: {
            // The label is taken before the month moves, so it names the reference month.
            period.Zeitraum = monthLabel(reference);
            // The extended deadline adds a month: a November date is due on 10 January of the next
            // year instead of 10 December.
            month += mode == VatMode::Monthly ? 1 : 2;
            if (month > 12) {
                month -= 12;
                ++year;
            }
            break;
        }
        case VatMode::Quarterly: {
            // E.g. a November 2024 date is quarter 4, labelled "IV / 2024" and due on 10 February
            // 2025 before the working-day move.
            const int quarter = (reference.month - 1) / 3 + 1;
            period.Zeitraum = quarterLabel(quarter, reference.year);
            month = quarter * 3 + 2;  // May, August, November, and February of the next year
            if (month > 12) {
                month -= 12;
                ++year;
            }
            break;
        }
    }
    period.Zahltag = calendar.Zahltag_verschieben(dayNumberOf(year, month, 10), state);
    return period;
}

const VatPeriod& VatRowBuilder::periodOf(double referenceDate) {
    const CivilDate d = civilDateOf(referenceDate);
    // One key per calendar month, so all dates of a month share one USt_Zahltag call.
    const long long month = static_cast<long long>(d.year) * 12 + d.month;
    auto found = periodOfMonth_.find(month);
    if (found == periodOfMonth_.end())
        found = periodOfMonth_.emplace(month, USt_Zahltag(referenceDate, rules_.mode, rules_.state, calendar_)).first;
    return found->second;
}

void VatRowBuilder::add(double referenceDate, double amount) {
    // A date outside the calendar's years is damage (the data check names it):
    // it would place the tax on a due date the calendar cannot give right.
    if (!inHolidayCalendarYears(referenceDate)) return;
    const VatPeriod& period = periodOf(referenceDate);
    const int dueDay = wholeDay(period.Zahltag);
    // Rows merge by whole due day; unlike the payroll rows, a first zero or negative amount still
    // opens a row.
    if (const auto found = rowOfDueDay_.find(dueDay); found != rowOfDueDay_.end()) {
        rows_[found->second].Betrag += amount;
        return;
    }
    rowOfDueDay_.emplace(dueDay, rows_.size());
    rows_.push_back(TSteuerZeile{std::string(kVatRowKind), period.Zeitraum, amount, period.Zahltag});
}

Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                HolidayCalendar& calendar) {
    SalaryPeriodSource periods(dataFolder, wait);
    return USt_berechnen(settings, dataFolder, wait, calendar, periods);
}

Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait,
                                HolidayCalendar& calendar, SalaryPeriodSource& periods) {
    auto rules = vatRulesOf(settings);
    if (!rules) return rules.error();
    const VatBasis basis = rules->basis;
    VatRowBuilder rows(*rules, calendar);

    // The order of the reads fixes the order of the rows, since each row appears where its due
    // date is first added; a fault in any later file drops all rows gathered so far.
    auto invoices = readSourceIfPresent<TRechnungRec>(dataFolder, kCustomerInvoiceFileName, wait);
    if (!invoices) return invoices.error();
    if (*invoices) addInvoices(rows, **invoices, basis, +1);

    auto revenues = readSourceIfPresent<TSonstRec>(dataFolder, kOtherRevenueFileName, wait);
    if (!revenues) return revenues.error();
    if (*revenues) addRegister(rows, **revenues, basis, +1);

    // Both files must be there before the salary dates are read.
    const std::string salaryDatePath = pathIn(dataFolder, kSalaryDateFileName);
    // Without a salary date file the periods are not read here; without a period file the salary
    // dates are not read.
    if (!nothingAt(salaryDatePath)) {
        // The read stays in the shared source, so the payroll rows of the same run reuse it.
        if (auto read = periods.read(); !read) return read.error();
        if (periods.periods()) {
            auto salaryDates = readRecords<TGZDRec>(salaryDatePath, wait);
            if (!salaryDates) return salaryDates.error();
            addBenefitsInKind(rows, *salaryDates, *periods.periods());
        }
    }

    auto supplierInvoices = readSourceIfPresent<TRechnungRec>(dataFolder, kSupplierInvoiceFileName, wait);
    if (!supplierInvoices) return supplierInvoices.error();
    if (*supplierInvoices) addInvoices(rows, **supplierInvoices, basis, -1);

    auto roomCosts = readSourceIfPresent<TKostenRec>(dataFolder, kRoomCostFileName, wait);
    if (!roomCosts) return roomCosts.error();
    if (*roomCosts) addRegister(rows, **roomCosts, basis, -1);

    auto insurance = readSourceIfPresent<TVersicherungRec>(dataFolder, kInsuranceFileName, wait);
    if (!insurance) return insurance.error();
    if (*insurance) addRegister(rows, **insurance, basis, -1);

    auto vehicleCosts = readSourceIfPresent<TKostenRec>(dataFolder, kVehicleCostFileName, wait);
    if (!vehicleCosts) return vehicleCosts.error();
    if (*vehicleCosts) addRegister(rows, **vehicleCosts, basis, -1);

    auto advertising = readSourceIfPresent<TKommentarKostenRec>(dataFolder, kAdvertisingTravelFileName, wait);
    if (!advertising) return advertising.error();
    if (*advertising) addRegister(rows, **advertising, basis, -1);

    auto repairs = readSourceIfPresent<TKommentarKostenRec>(dataFolder, kRepairFileName, wait);
    if (!repairs) return repairs.error();
    if (*repairs) addRegister(rows, **repairs, basis, -1);

    auto otherCosts = readSourceIfPresent<TSonstRec>(dataFolder, kOtherCostFileName, wait);
    if (!otherCosts) return otherCosts.error();
    if (*otherCosts) addRegister(rows, **otherCosts, basis, -1);

    auto cashBook = readSourceIfPresent<TKasseRec>(dataFolder, kCashBookFileName, wait);
    if (!cashBook) return cashBook.error();
    if (*cashBook) addCashBook(rows, **cashBook, basis);

    auto corrections = readSourceIfPresent<TKWerteRec>(dataFolder, kCorrectionFileName, wait);
    if (!corrections) return corrections.error();
    if (*corrections) addCorrections(rows, **corrections, basis);

    // The state goes with the list so that the payroll rows follow the same federal state.
    return VatList{rows.take(), rules->state};
}

Expected<VatList> USt_berechnen(const TIniRec& settings, const std::string& dataFolder, FileWait& wait) {
    // The year tables of this calendar last only for this run.
    HolidayCalendar calendar;
    return USt_berechnen(settings, dataFolder, wait, calendar);
}

}  // namespace solvendix
