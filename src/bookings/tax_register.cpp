/*
 * Builds the tax register list by merging the engine's generated taxes with the records of the tax
 * file, then ordering them by calendar day of payment. It also turns entry texts into records and
 * writes new, changed or deleted records. For a recorded row, a change or deletion passes in the
 * recordIndex and record bytes that the list kept. The shown-record helpers compare those bytes
 * against the file before writing, so the list must be read before any change or deletion.
 */
#include "bookings/tax_register.h"

#include <algorithm>
#include <utility>

#include "bookings/register_amounts.h"
#include "core/amount.h"
#include "core/date.h"
#include "core/exchange_sort.h"
#include "engine/holiday_calendar.h"
#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// These cut lengths match the character counts of Steuerart and Bemerkung in the TSteuernRec
// layout.
constexpr std::size_t kKindChars = 80;
constexpr std::size_t kRemarkChars = 120;

// Generated rows keep recordIndex 0 and an empty record; rowOfRecord skips them because of their
// origin.
void appendGenerated(TaxRegisterRows& rows, const TaxRows& generated, TaxRowOrigin origin) {
    for (const TSteuerZeile& g : generated) {
        TaxRegisterRow row;
        row.origin = origin;
        row.Art = g.Art;
        row.Zeitraum = g.Zeitraum;
        row.Betrag = g.Betrag;
        row.Zahltag = g.Zahltag;
        rows.push_back(std::move(row));
    }
}

// For a path "D/Steuern.dat" and a message "gesperrt", the result is "D/Steuern.dat: gesperrt". A
// message that already contains the path is returned unchanged, so the name never appears twice.
Expected<TaxRegisterRows> failed(const std::string& path, const Error& error) {
    // The file's own messages name it; anything else gets the name put in front.
    if (error.message.find(path) != std::string::npos) return error;
    return Error{path + ": " + error.message};
}

}  // namespace

std::array<std::string, kTaxRegisterColumns> taxRegisterCells(const TaxRegisterRow& row, std::size_t position) {
    // The number is position + 1, so the top row (position 0) shows "1" whatever its recordIndex.
    return {std::to_string(position + 1), row.Art, row.Zeitraum, formatAmount(row.Betrag), formatDate(row.Zahltag)};
}

TaxRegisterRows taxRegisterRows(const GeneratedTaxes& generated, ByteView taxFileContent) {
    TaxRegisterRows rows;
    appendGenerated(rows, generated.vat, TaxRowOrigin::Vat);
    appendGenerated(rows, generated.payrollTaxes, TaxRowOrigin::PayrollTax);
    appendGenerated(rows, generated.socialContributions, TaxRowOrigin::SocialContribution);
    // The integer division drops a trailing partial record. For example, 500 bytes give 2 records
    // (432 bytes), and the remaining 68 are ignored. Empty content gives no recorded rows.
    const std::size_t count = taxFileContent.size() / TSteuernRec::kSize;
    for (std::size_t i = 0; i < count; ++i) {
        const ByteView bytes = recordAt(taxFileContent, TSteuernRec::kSize, i);
        const auto r = decodeRecord<TSteuernRec>(bytes);
        TaxRegisterRow row;
        row.Art = r.Steuerart;
        row.Zeitraum = r.Bemerkung;
        row.Betrag = r.Betrag;
        row.Zahltag = r.Zahltag;
        row.recordIndex = i;
        // These bytes as read are what saveChanged and erase later receive as shown, to check that
        // the file still holds this record.
        row.record.assign(bytes.begin(), bytes.end());
        rows.push_back(std::move(row));
    }

    // The day shown in the grid is the key: the time of day of a recorded
    // payment does not put it behind a generated row of the same day.
    std::vector<double> keys;
    keys.reserve(rows.size());
    // The sort keys sit in a separate vector built in row order, so the indices the sort returns
    // point back into rows.
    for (const TaxRegisterRow& row : rows) keys.push_back(wholeDay(row.Zahltag));
    TaxRegisterRows sorted;
    sorted.reserve(rows.size());
    // Rows are moved into sorted in the order the sort returns; rows is left holding moved-from
    // rows and is not used afterwards.
    for (const std::size_t from : exchangeSortOrderByKey(keys)) sorted.push_back(std::move(rows[from]));
    return sorted;
}

std::string_view generatedRowRefusal(TaxRowOrigin origin, TaxAction action) {
    const bool change = action == TaxAction::Change;
    switch (origin) {
        case TaxRowOrigin::Recorded:
            // A recorded row falls through to the empty result, which callers treat as permission.
            break;
        case TaxRowOrigin::Vat:
            return change ? "Umsatz-Steuer kann nur über Umsatzerlöse oder\rKostenrechnungen geändert werden!"
                          : "Umsatz-Steuer kann nur über Umsatzerlöse oder\rKostenrechnungen gelöscht werden!";
        case TaxRowOrigin::PayrollTax:
            return change ? "Lohn-, Pauschal-, Kirchensteuer und Solidaritätsbeitrag können\r"
                            "nur über die Personal-Daten geändert werden!"
                          : "Lohn-, Pauschal-, Kirchensteuer und Solidaritätsbeitrag können\r"
                            "nur über die Personal-Daten gelöscht werden!";
        case TaxRowOrigin::SocialContribution:
            return change ? "Sozialabgaben können nur über die Personal-Daten geändert werden!"
                          : "Sozialabgaben können nur über die Personal-Daten gelöscht werden!";
    }
    return {};
}

Expected<TSteuernRec> taxRecordFromEntry(const TaxEntry& entry) {
    // The amount is parsed first; when it fails, that error is returned and no record is built.
    auto amount = parseSingleEntryAmount(kTaxAmountLabel, entry.amount);
    if (!amount) return amount.error();
    TSteuernRec record;
    record.Steuerart = cutToField(entry.kind, kKindChars);
    record.Bemerkung = cutToField(entry.remark, kRemarkChars);
    record.Betrag = *amount;
    // The day is taken unchanged, so the time of day set by the entry field stays in the record.
    record.Zahltag = entry.payDay;
    return record;
}

TaxRegister::TaxRegister(const std::string& dataFolder)
    : dataFolder_(dataFolder), path_(pathIn(dataFolder, kTaxFileName)) {}

Status TaxRegister::ensureFile() const {
    // An existing file is left untouched, and only a missing one is created.
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<TaxRegisterRows> TaxRegister::SG_anzeigen(const TIniRec& settings, FileWait& wait,
                                                   HolidayCalendar& calendar) const {
    // The generators run before the tax file is read; if they fail, the tax file is never opened.
    auto generated = generateTaxes(settings, dataFolder_, wait, calendar);
    if (!generated) return generated.error();

    Bytes content;
    // A missing tax file leaves content empty, so the list holds only the generated rows.
    if (!nothingAt(path_)) {
        auto read = readContent(path_, TSteuernRec::kSize, wait);
        if (!read) return failed(path_, read.error());
        content = std::move(*read);
    }
    return taxRegisterRows(*generated, content);
}

Expected<TaxRegisterRows> TaxRegister::SG_anzeigen(const TIniRec& settings, FileWait& wait) const {
    // A fresh calendar is made for each call, so nothing it loads is kept between calls.
    HolidayCalendar calendar;
    return SG_anzeigen(settings, wait, calendar);
}

Expected<TaxUpdate> TaxRegister::saveNew(const TSteuernRec& record, FileWait& wait) const {
    auto written = changeRecordFile(path_, TSteuernRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        // Appending does not depend on any shown record, so the update always reports
        // changedElsewhere as false.
        appendRecord(content, encodeRecord(record), changed);
        return Status{};
    });
    if (!written) return written.error();
    return TaxUpdate{};
}

Expected<TaxUpdate> TaxRegister::saveChanged(std::size_t index, ByteView shown, const TSteuernRec& record,
                                             FileWait& wait) const {
    // The lambda runs only after the record at index matches shown; otherwise changedElsewhere is
    // reported and nothing is written.
    auto written = changeShownRecord(path_, TSteuernRec::kSize, index, shown, wait,
                                     [&](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                         overwriteRecord(content, at, encodeRecord(record), changed);
                                     });
    if (!written) return written.error();
    return TaxUpdate{written->changedElsewhere};
}

Expected<TaxUpdate> TaxRegister::erase(std::size_t index, ByteView shown, FileWait& wait) const {
    // After removal, records behind index move up one place, so rows read earlier now have stale
    // recordIndex values. Their shown bytes then usually fail the comparison until the list is
    // read again.
    auto erased = changeShownRecord(path_, TSteuernRec::kSize, index, shown, wait,
                                    [](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                        removeRecord(content, TSteuernRec::kSize, at, changed);
                                    });
    if (!erased) return erased.error();
    return TaxUpdate{erased->changedElsewhere};
}

int rowOfRecord(const TaxRegisterRows& rows, ByteView record) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TaxRegisterRow& row = rows[i];
        // Only recorded rows are compared, with their whole byte contents. The first match wins,
        // so duplicates of a record resolve to the topmost row.
        if (row.origin == TaxRowOrigin::Recorded && std::ranges::equal(row.record, record))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace solvendix
