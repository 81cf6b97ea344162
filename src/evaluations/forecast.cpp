/*
 * Builds the liquidity forecast: every past and expected account movement from the record files
 * and the generated taxes becomes a row of day, text, amount and status. buildForecast reads the
 * overdraft limit and the opening balance, lets collectRows gather the rows in a fixed source
 * order, and sorts them by day. It then runs computeBalances for the running actual and planned
 * balances, selectRow for the row near today, and summarise for the low points. The remaining
 * functions read or write the opening-balance record and give each grid cell and column title its
 * text.
 */
#include "evaluations/forecast.h"

#include <cmath>
#include <utility>

#include "bookings/cash_book.h"
#include "bookings/invoice_record.h"
#include "bookings/invoice_register.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/amount.h"
#include "core/date.h"
#include "core/exchange_sort.h"
#include "engine/generated_taxes.h"
#include "engine/holiday_calendar.h"
#include "engine/payroll.h"
#include "engine/source_files.h"
#include "masterdata/salary_date_record.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// The status of an open invoice whose payment target has passed.
constexpr std::string_view kOverdue = "überfällig";

// The value of an amount as its cell shows it: the balances add what the grid shows.
double displayedValue(double value) {
    // Formats and parses the value again, so it carries exactly the precision the grid shows; if
    // parsing fails, the raw value is kept.
    const auto shown = parseAmount(formatAmount(value));
    return shown ? *shown : value;
}

// Single-precision running sums: each addition in double, rounded back to single.
float addInSingle(float sum, double amount) { return static_cast<float>(static_cast<double>(sum) + amount); }

class RowCollector {
public:
    // Today as a whole day number; it decides between paid and open, and between open and overdue.
    explicit RowCollector(int today) : today_(today) {}

    void add(double date, std::string text, double amount, std::string status) {
        // The day is truncated to a whole day and the amount reduced to its shown value as each
        // row is added.
        rows_.push_back({wholeDay(date), std::move(text), displayedValue(amount), std::move(status)});
    }
    // Paid once the day has come, open before.
    void addByDate(double date, std::string text, double amount) {
        // A date equal to today already counts as paid.
        add(date, std::move(text), amount, std::string(wholeDay(date) <= today_ ? kStatusPaid : kStatusOpen));
    }
    // Customer and supplier invoices: paid ones by their payment date, the
    // others by their payment target; open ones past their target are overdue.
    void addInvoice(const TRechnungRec& r, std::string text, double amount) {
        // Statuses are compared exactly; an invoice whose status is none of paid, expected or open
        // adds no row.
        if (r.Status == kStatusPaid) return add(r.Zahlungsdatum, std::move(text), amount, std::string(kStatusPaid));
        if (r.Status == kStatusExpected)
            return add(r.Zahlungsziel, std::move(text), amount, std::string(kStatusExpected));
        // A target of today is still open, while a target one day earlier is overdue.
        if (r.Status == kStatusOpen)
            add(r.Zahlungsziel, std::move(text), amount,
                std::string(wholeDay(r.Zahlungsziel) >= today_ ? kStatusOpen : kOverdue));
    }

    struct Row {
        int day;
        std::string text;
        double amount;
        std::string status;
    };
    std::vector<Row>& rows() { return rows_; }

private:
    int today_;
    std::vector<Row> rows_;
};

// Reads one source file; a file that is not there gives nothing.
template <class R, class Each>
Status readSource(const std::string& dataFolder, std::string_view fileName, FileWait& wait, Each&& each) {
    // A read error stops the caller; an absent file, an empty optional, calls `each` for nothing.
    auto records = readSourceIfPresent<R>(dataFolder, fileName, wait);
    if (!records) return records.error();
    if (*records)
        for (const R& r : **records) each(r);
    return {};
}

void addTaxRows(RowCollector& rows, const TaxRows& taxes) {
    // Taxes are outflows, so their amounts are negated; the text joins the tax kind and the period
    // label with a space.
    for (const TSteuerZeile& t : taxes) rows.addByDate(t.Zahltag, t.Art + " " + t.Zeitraum, -t.Betrag);
}

Expected<float> overdraftLimit(const TIniRec& settings) {
    // An empty overdraft field means no overdraft, 0; any other text must parse, and the error
    // adds the parse message after a carriage return.
    if (settings.Dispositionskredit.empty()) return 0.0f;
    const auto limit = parseAmount(settings.Dispositionskredit);
    if (!limit)
        return Error{"Der Dispositionskredit in den Einstellungen ist keine Zahl:\r" + limit.error().message};
    // Narrowed to float because the balances are kept in single precision.
    return static_cast<float>(*limit);
}

// Reads every source in its fixed order; the generators run at their place.
Expected<std::vector<RowCollector::Row>> collectRows(const TIniRec& settings, const std::string& dataFolder,
                                                     int today, FileWait& wait) {
    // The order in which the sources are read below is the order of the rows before they are
    // sorted by day.
    RowCollector rows(today);
    HolidayCalendar calendar;
    // The record type travels as a std::type_identity tag, so one lambda can read files of any
    // record type.
    const auto read = [&](auto type, std::string_view fileName, auto&& each) {
        using R = typename decltype(type)::type;
        return readSource<R>(dataFolder, fileName, wait, each);
    };
    // Turns an outgoing amount, float or double, into a negative double.
    const auto minus = [](auto value) { return -static_cast<double>(value); };

    if (auto s = read(std::type_identity<TRechnungRec>{}, kCustomerInvoiceFileName,
                      [&](const TRechnungRec& r) {
                          rows.addInvoice(r, r.Firma + " Rechnung vom " + formatDate(r.Datum), r.Brutto);
                      });
        !s)
        return s.error();
    if (auto s = read(std::type_identity<TZinsertragRec>{}, kInterestIncomeFileName,
                      [&](const TZinsertragRec& r) { rows.add(r.Eingangs_Datum, "Zinsertrag " + r.Konto, r.Betrag, r.Status); });
        !s)
        return s.error();
    if (auto s = read(std::type_identity<TSonstRec>{}, kOtherRevenueFileName,
                      [&](const TSonstRec& r) {
                          rows.add(r.Tag_der_Zahlung, r.Kostenart + " / " + r.Kommentar, r.Brutto, r.Status);
                      });
        !s)
        return s.error();

    // "Personal2.dat" is read once for the salary payments and the generators.
    SalaryPeriodSource periods(dataFolder, wait);
    // The salary periods come from the same SalaryPeriodSource that generateTaxes uses later, so
    // the salary file is read once.
    auto salaries = SalaryPeriods::read(dataFolder, periods, wait);
    if (!salaries) return salaries.error();
    auto salaryDates = readSourceIfPresent<TGZDRec>(dataFolder, kSalaryDateFileName, wait);
    if (!salaryDates) return salaryDates.error();
    // A first pass adds one salary row per salary date; a second pass adds a payment-instruction
    // row only where the instruction is positive, so all salary rows come before all instruction
    // rows.
    if (*salaryDates) {
        for (const TGZDRec& d : **salaryDates)
            rows.addByDate(d.Datum, "Gehalts - Zahlung", minus(salaries->Gehalt_berechnen(d.Datum)));
        for (const TGZDRec& d : **salaryDates)
            if (const float instruction = salaries->Zahlanw_berechnen(d.Datum); instruction > 0)
                rows.addByDate(d.Datum, "Zahlungsanweisung von Mitarbeiter", minus(instruction));
    }

    if (auto s = read(std::type_identity<TRechnungRec>{}, kSupplierInvoiceFileName,
                      [&](const TRechnungRec& r) {
                          rows.addInvoice(r, r.Firma + " Lieferung vom " + formatDate(r.Datum), minus(r.Brutto));
                      });
        !s)
        return s.error();
    if (auto s = read(std::type_identity<TKostenRec>{}, kRoomCostFileName,
                      [&](const TKostenRec& r) { rows.addByDate(r.Tag_der_Zahlung, r.Kostenart, minus(r.Brutto)); });
        !s)
        return s.error();

    // Taxes are generated between the supplier and room costs and the later sources, with the
    // run's calendar and salary periods.
    auto taxes = generateTaxes(settings, dataFolder, wait, calendar, periods);
    if (!taxes) return taxes.error();
    addTaxRows(rows, taxes->vat);
    addTaxRows(rows, taxes->payrollTaxes);
    addTaxRows(rows, taxes->socialContributions);

    // Generic cost reader: each record gives a row on its payment day with its negated gross
    // amount and the text that `text` builds.
    const auto costs = [&](auto type, std::string_view fileName, auto&& text) {
        using R = typename decltype(type)::type;
        return readSource<R>(dataFolder, fileName, wait,
                             [&](const R& r) { rows.addByDate(r.Tag_der_Zahlung, text(r), minus(r.Brutto)); });
    };
    // Loans and interest expenses share the payment record; the row text is the prefix followed by
    // the account.
    const auto payments = [&](std::string_view fileName, std::string_view prefix) {
        return readSource<TZahlungRec>(dataFolder, fileName, wait, [&](const TZahlungRec& r) {
            rows.addByDate(r.Zahlungs_Datum, std::string(prefix) + r.Konto, minus(r.Betrag));
        });
    };
    const auto withComment = [](const auto& r) { return r.Kostenart + " " + r.Kommentar; };
    // The array initialisers run in order and unconditionally, so every remaining source is read
    // even after a failure; the loop below returns the first failure in array order.
    const Status later[] = {
        readSource<TSteuernRec>(dataFolder, kTaxFileName, wait,
                                [&](const TSteuernRec& r) {
                                    rows.addByDate(r.Zahltag, r.Steuerart + " " + r.Bemerkung, minus(r.Betrag));
                                }),
        costs(std::type_identity<TVersicherungRec>{}, kInsuranceFileName,
              [](const TVersicherungRec& r) { return r.Bezeichnung; }),
        costs(std::type_identity<TKostenRec>{}, kVehicleCostFileName, [](const TKostenRec& r) { return r.Kostenart; }),
        costs(std::type_identity<TKommentarKostenRec>{}, kAdvertisingTravelFileName, withComment),
        costs(std::type_identity<TKommentarKostenRec>{}, kRepairFileName, withComment),
        payments(kLoanFileName, ""),
        payments(kInterestExpenseFileName, "Zinsaufwand "),
        costs(std::type_identity<TSonstRec>{}, kOtherCostFileName, withComment),
        readSource<TKasseRec>(dataFolder, kCashBookFileName, wait,
                              [&](const TKasseRec& r) {
                                  // Only cash-book entries of the bank-withdrawal kind count, as
                                  // an outflow of their deposit amount.
                                  if (r.Art == kCashFromBank) rows.addByDate(r.Zahltag, r.Beschreibung, minus(r.Einlage));
                              }),
        costs(std::type_identity<TKWerteRec>{}, kCorrectionFileName,
              [](const TKWerteRec& r) { return "Korrekturwert: " + r.Beschreibung; }),
    };
    for (const Status& s : later)
        if (!s) return s.error();
    return std::move(rows.rows());
}

void computeBalances(Forecast& forecast) {
    // Both balances start from the opening amount. Actual adds only paid or received rows, planned
    // adds every row. With an opening of 1000 and an open row of -200, actual stays 1000 and
    // planned becomes 800; an overdraft of 500 shows them as 1500 and 1300.
    float actual = forecast.opening.Betrag;
    float planned = forecast.opening.Betrag;
    for (ForecastRow& row : forecast.rows) {
        if (row.status == kStatusPaid || row.status == kStatusReceived) actual = addInSingle(actual, row.amount);
        planned = addInSingle(planned, row.amount);
        // The overdraft is added onto each running sum per row in single precision and is never
        // carried into the sums themselves.
        row.actualWithOverdraft = addInSingle(actual, forecast.overdraft);
        row.actual = actual;
        row.plannedWithOverdraft = addInSingle(planned, forecast.overdraft);
        row.planned = planned;
    }
}

// Selects the last row dated before today, or row 0 if there is none, and scrolls it five rows
// below the top. With days 1, 3, 5, 8 and today 5, the loop stops at 2 and row 1 (day 3) is
// selected, with topRow 0.
void selectRow(Forecast& forecast, int today) {
    if (forecast.rows.empty()) return;
    std::size_t row = forecast.rows.size();
    while (row > 0 && forecast.rows[row - 1].day >= today) --row;
    const std::size_t selected = row == 0 ? 0 : row - 1;
    forecast.selectedRow = selected;
    forecast.topRow = selected >= 5 ? selected - 5 : 0;
}

// Only rows from today on are looked at, compared by their shown values. A strict < keeps the
// earliest of equal low points, and each first-day field is set only once.
void summarise(Forecast& forecast, int today) {
    ForecastSummary& summary = forecast.summary;
    for (const ForecastRow& row : forecast.rows) {
        if (row.day < today) continue;
        const double planned = displayedValue(row.planned);
        if (!summary.lowestPlanned || planned < displayedValue(summary.lowestPlanned->amount))
            summary.lowestPlanned = ForecastSummary::Lowest{row.planned, row.day};
        if (!summary.firstBelowZero && planned < 0) summary.firstBelowZero = row.day;
        if (!summary.firstOverdraftBreach && displayedValue(row.plannedWithOverdraft) < 0)
            summary.firstOverdraftBreach = row.day;
    }
}

}  // namespace

Expected<TKntStandRec> readOpeningBalance(const std::string& dataFolder, double today, OpeningBalanceFile openingFile,
                                          FileWait& wait) {
    const std::string path = pathIn(dataFolder, kOpeningBalanceFileName);
    // A missing file gives an assumed record dated today. AssumeIfMissing returns it without
    // touching the disk; otherwise the file is created, the record written and then read back
    // below like any existing file.
    if (nothingAt(path)) {
        TKntStandRec assumed;
        assumed.Datum = today;
        if (openingFile == OpeningBalanceFile::AssumeIfMissing) return assumed;
        if (auto created = RecordFile::createIfMissing(path); !created) return created.error();
        if (auto written = writeOpeningBalance(dataFolder, assumed, wait); !written) return written.error();
    }
    auto file = RecordFile::open(path, TKntStandRec::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    // An existing but empty file is an error rather than a default.
    if (file->recordCount() == 0)
        return Error{"Die Datei " + path + " enthält keinen Kontostand vor der ersten Buchung."};
    // Only the first record is read; any further records are ignored here.
    auto bytes = file->readRecord(0);
    if (!bytes) return bytes.error();
    return decodeRecord<TKntStandRec>(*bytes);
}

// The opening date must lie strictly before the first row's day: with a first day of 100, 99.5 is
// allowed and 100 is not. Without rows, any date is allowed.
bool openingBalanceDateAllowed(double date, std::optional<int> firstRowDay) {
    return !firstRowDay || date < *firstRowDay;
}

Status writeOpeningBalance(const std::string& dataFolder, const TKntStandRec& record, FileWait& wait) {
    auto file = RecordFile::open(pathIn(dataFolder, kOpeningBalanceFileName), TKntStandRec::kSize, FileAccess::Write,
                                 wait);
    if (!file) return file.error();
    // Writes record 0 and returns the close status, so a failing close is reported too.
    if (auto written = file->writeRecord(0, encodeRecord(record)); !written) return written;
    return file->close();
}

Expected<Forecast> buildForecast(const TIniRec& settings, const std::string& dataFolder, double today,
                                 OpeningBalanceFile openingFile, FileWait& wait) {
    const int todayDay = wholeDay(today);
    Forecast forecast;
    // The overdraft and the opening balance are read before any source, so a bad setting stops the
    // build early.
    auto overdraft = overdraftLimit(settings);
    if (!overdraft) return overdraft.error();
    forecast.overdraft = *overdraft;
    auto opening = readOpeningBalance(dataFolder, today, openingFile, wait);
    if (!opening) return opening.error();
    forecast.opening = *opening;

    auto collected = collectRows(settings, dataFolder, todayDay, wait);
    if (!collected) return collected.error();
    std::vector<RowCollector::Row>& rows = *collected;
    std::vector<double> days;
    days.reserve(rows.size());
    for (const auto& row : rows) days.push_back(row.day);
    // The days are the sort key; the rows are then moved into the forecast in the returned index
    // order.
    const std::vector<std::size_t> order = exchangeSortOrderByKey(days);
    forecast.rows.reserve(rows.size());
    for (const std::size_t from : order) {
        RowCollector::Row& row = rows[from];
        ForecastRow sorted;
        sorted.day = row.day;
        sorted.text = std::move(row.text);
        sorted.amount = row.amount;
        sorted.status = std::move(row.status);
        forecast.rows.push_back(std::move(sorted));
    }
    // The unsorted rows have been moved out and are released.
    rows.clear();
    rows.shrink_to_fit();

    // Balances need the sorted rows, and selectRow and summarise need the balances, so the order
    // of these calls matters.
    computeBalances(forecast);
    selectRow(forecast, todayDay);
    // Warns when the earliest row lies before the opening balance's date, since the opening amount
    // would then not precede all rows.
    forecast.warning = !forecast.rows.empty() && forecast.rows.front().day < forecast.opening.Datum;
    summarise(forecast, todayDay);
    return forecast;
}

std::string forecastCellText(const Forecast& forecast, std::size_t index, ForecastColumn column) {
    // at() throws for an index past the last row.
    const ForecastRow& row = forecast.rows.at(index);
    switch (column) {
        case ForecastColumn::Date:
            return formatDate(row.day);
        case ForecastColumn::Week:
            // The column shows the ISO week number of the row's day.
            return std::to_string(isoWeekNumber(row.day));
        case ForecastColumn::Text:
            return row.text;
        case ForecastColumn::Amount:
            return formatAmount(row.amount);
        case ForecastColumn::Status:
            return row.status;
        case ForecastColumn::ActualWithOverdraft:
            return formatAmount(row.actualWithOverdraft);
        case ForecastColumn::Actual:
            return formatAmount(row.actual);
        case ForecastColumn::PlannedWithOverdraft:
            return formatAmount(row.plannedWithOverdraft);
        case ForecastColumn::Planned:
            return formatAmount(row.planned);
    }
    return {};
}

std::string_view forecastColumnTitle(ForecastColumn column) {
    switch (column) {
        case ForecastColumn::Date:
            return "Datum Kontobewegung";
        case ForecastColumn::Week:
            return "KW";
        case ForecastColumn::Text:
            return "Buchungstext";
        case ForecastColumn::Amount:
            // The carriage return inside this title separates its two parts, as in the error
            // texts.
            return "Zugang Abgang\rEuro";
        case ForecastColumn::Status:
            return "Status";
        case ForecastColumn::ActualWithOverdraft:
            return "Liquidität mit Kontokerrent Ist-Stand";
        case ForecastColumn::Actual:
            return "Liquidität ohne Kontokorrent Ist-Stand";
        case ForecastColumn::PlannedWithOverdraft:
            return "Liquidität mit Kontokerrent Soll-Stand";
        case ForecastColumn::Planned:
            return "Liquidität ohne Kontokerrent Soll-Stand";
    }
    return {};
}

}  // namespace solvendix
