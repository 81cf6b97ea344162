/*
 * Keeps the cash book file, whose record 0 holds the opening balance and whose later records are
 * movements. Entries become records through cashMovementFromEntry, and rows become cell texts
 * through cashCellText. Every change goes through changeRecordFile or changeShownRecord on the
 * whole file content, and Kasse_sortieren_und_berechnen then orders the movements, renumbers them
 * and recomputes each running balance. save and erase first check that the row the window showed
 * is still at its place, and otherwise return ChangedElsewhere with the current content.
 * ensureFile has to run first, because readOpening, save and saveOpening fail on a file without
 * record 0.
 */
#include "bookings/cash_book.h"

#include <algorithm>

#include "bookings/booking_texts.h"
#include "bookings/register_amounts.h"
#include "bookings/register_book.h"
#include "core/amount.h"
#include "core/date.h"
#include "core/exchange_sort.h"
#include "store/record_changes.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

constexpr std::string_view kAmountLabel = "Betrag / Netto €";
constexpr std::string_view kGrossLabel = "Brutto €";
constexpr std::string_view kVatLabel = "MwSt %";
// Shown in amount and date cells that do not apply to a row.
constexpr std::string_view kNoValue = "-";

// The opening record stands first; the movements follow it.
constexpr std::size_t kFirstMovement = 1;

Error noOpeningRecord(const std::string& path) {
    return Error{"Die Kassendatei " + path + " enthält keinen Anfangs-Bestand."};
}

// The fields the sort and the balances use, from the record's description.
struct CashFields {
    // Offsets are looked up by field name once, since the single instance is static.
    FieldInfo kind = fieldNamed<TKasseRec>("Art");
    FieldInfo deposit = fieldNamed<TKasseRec>("Einlage");
    FieldInfo gross = fieldNamed<TKasseRec>("Brutto");
    FieldInfo payDay = fieldNamed<TKasseRec>("Zahltag");
    FieldInfo balance = fieldNamed<TKasseRec>("Kassenstand");
};



// Either the VAT text or "0,00" for an empty one, with the converted rate.
Expected<double> vatRateOf(std::string_view vatText) { return parseEntryAmount(kVatLabel, vatText); }

// An empty VAT field counts as zero; the conversions hand this text back so that it can be shown.
std::string vatTextOrZero(std::string_view vat) { return vat.empty() ? std::string(kZeroAmountText) : std::string(vat); }

}  // namespace

// Built once, in the order out, in, from bank.
const std::vector<std::string_view>& cashKinds() {
    static const std::vector<std::string_view> kKinds = {kCashOut, kCashIn, kCashFromBank};
    return kKinds;
}

// Records of any other kind are hidden by cashRecordShown and leave the balance unchanged.
bool isCashKind(std::string_view art) { return art == kCashOut || art == kCashIn || art == kCashFromBank; }

// Kassenstand keeps its default here; saveOpening sets the opening balance later.
TKasseRec openingRecord(double day) {
    TKasseRec record;
    record.lfd_Nr = 1;
    record.Beschreibung = std::string(kOpeningDescription);
    record.Zahltag = day;
    return record;
}

// Works on the whole file content; a trailing partial record is ignored because the count is
// rounded down, and a file holding only the opening record needs no work.
void Kasse_sortieren_und_berechnen(std::span<std::uint8_t> content, ChangedRecords& changed) {
    constexpr std::size_t size = TKasseRec::kSize;
    const std::size_t count = content.size() / size;
    if (count <= 1) return;
    static const CashFields fields;
    // With a single movement there is nothing to order.
    if (count > 2) exchangeSortContent(content, size, fields.payDay.offset, 1, changed);
    // Keeps lfd_Nr equal to position + 1, which save and erase rely on when they turn a number
    // into an index.
    renumberContent(content, size, 0, changed);
    // The offset into the whole content is the offset in record 0, so this is the opening balance.
    float balance = loadScalar<float>(content, fields.balance.offset);
    // Example: opening 100.00, then an out movement with gross 11.90 gives 88.10, then 50.00 from
    // the bank gives 138.10; each step is float arithmetic.
    for (std::size_t k = 1; k < count; ++k) {
        const ByteView record = recordAt(content, size, k);
        const std::string kind = loadString(record, fields.kind.offset, fields.kind.maxChars);
        if (kind == kCashOut)
            balance = balance - loadScalar<float>(record, fields.gross.offset);
        else if (kind == kCashIn)
            balance = balance + loadScalar<float>(record, fields.gross.offset);
        else if (kind == kCashFromBank)
            balance = balance + loadScalar<float>(record, fields.deposit.offset);
        // Every movement gets its balance written, through `changed` like every other change here.
        storeInRecord<float>(content, size, k, fields.balance.offset, balance, changed);
    }
}

// lfd_Nr and Kassenstand stay unset here; save and the sort fill them in.
Expected<TKasseRec> cashMovementFromEntry(const CashEntry& entry) {
    auto amount = parseSingleEntryAmount(kAmountLabel, entry.amount);
    if (!amount) return amount.error();
    auto vat = parseSingleEntryAmount(kVatLabel, entry.vat);
    if (!vat) return vat.error();
    TKasseRec record;
    record.Datum = entry.documentDate;
    record.Art = entry.kind;
    record.Beschreibung = entry.description;
    // Money from the bank is a deposit: Netto becomes 0, so Brutto comes out 0 whatever the VAT.
    const bool fromBank = entry.kind == kCashFromBank;
    record.Einlage = fromBank ? *amount : 0;
    record.Netto = fromBank ? 0 : *amount;
    record.MwSt = *vat;
    // The gross is checked under the amount's label and text, so an error about it points at the
    // amount field.
    const auto gross = checkedSingle(kAmountLabel, entry.amount, cashGrossAmount(record.Netto, record.MwSt));
    if (!gross) return gross.error();
    record.Brutto = *gross;
    record.Zahltag = entry.payDay;
    return record;
}

// Float steps in this order: net 50, rate 7 gives 0.5 * 7 = 3.5, then 53.5.
float cashGrossAmount(float net, float vatRate) {
    const float share = net / 100.0f;
    const float vat = share * vatRate;
    return net + vat;
}

// The opening row shows "-" for date, kind and every amount but the balance; a from-bank row shows
// only the deposit; other movements show net, VAT and gross. Pay day and balance are always
// filled.
std::string cashCellText(const TKasseRec& r, bool opening, CashColumn column) {
    const bool fromBank = !opening && r.Art == kCashFromBank;
    const bool movement = !opening && !fromBank;
    const auto amountIf = [](bool shown, float value) { return shown ? formatAmount(value) : std::string(kNoValue); };
    switch (column) {
        case CashColumn::Number:
            return std::to_string(r.lfd_Nr);
        case CashColumn::Date:
            return opening ? std::string(kNoValue) : formatDate(r.Datum);
        case CashColumn::Kind:
            return opening ? std::string(kNoValue) : r.Art;
        case CashColumn::Description:
            return r.Beschreibung;
        case CashColumn::Deposit:
            return amountIf(fromBank, r.Einlage);
        case CashColumn::Net:
            return amountIf(movement, r.Netto);
        case CashColumn::Vat:
            return amountIf(movement, r.MwSt);
        case CashColumn::Gross:
            return amountIf(movement, r.Brutto);
        case CashColumn::PayDay:
            return formatDate(r.Zahltag);
        case CashColumn::Balance:
            return formatAmount(r.Kassenstand);
    }
    // Only reached for a value outside CashColumn.
    return {};
}

std::vector<std::string> cashRowTexts(const TKasseRec& r, bool opening) {
    std::vector<std::string> texts;
    texts.reserve(kCashColumns);
    // Relies on CashColumn running from 0 to kCashColumns - 1.
    for (int c = 0; c < kCashColumns; ++c) texts.push_back(cashCellText(r, opening, static_cast<CashColumn>(c)));
    return texts;
}

bool cashRecordShown(ByteView record, std::size_t position) {
    // The opening record is always shown, whatever its kind field holds.
    if (position == 0) return true;
    // Only the kind is decoded: the filter runs over every record of the file.
    static const FieldInfo kind = fieldNamed<TKasseRec>("Art");
    return isCashKind(loadString(record, kind.offset, kind.maxChars));
}

bool payDayBeforeOpening(double payDay, const TKasseRec& opening) {
    // Whole days are compared, so a movement dated the same day as the opening is accepted.
    return wholeDay(payDay) < wholeDay(opening.Zahltag);
}

Expected<CashConversion> NettoInBrutto(std::string_view net, std::string_view vat) {
    CashConversion conversion{vatTextOrZero(vat), std::string(kZeroAmountText)};
    // An empty net field gives "0,00" without parsing.
    if (net.empty()) return conversion;
    auto netValue = parseEntryAmount(kAmountLabel, net);
    if (!netValue) return netValue.error();
    auto rate = vatRateOf(conversion.vat);
    if (!rate) return rate.error();
    const long double n = *netValue;
    // Computed in long double: net 100 at 19 gives 19 * 1 + 100 = 119.
    conversion.result = formatAmount(static_cast<double>(static_cast<long double>(*rate) * (n / 100.0L) + n));
    return conversion;
}

Expected<CashConversion> BruttoInNetto(std::string_view gross, std::string_view vat) {
    CashConversion conversion{vatTextOrZero(vat), std::string(kZeroAmountText)};
    if (gross.empty()) return conversion;
    auto grossValue = parseEntryAmount(kGrossLabel, gross);
    if (!grossValue) return grossValue.error();
    auto rate = vatRateOf(conversion.vat);
    if (!rate) return rate.error();
    const long double g = *grossValue;
    // The inverse: gross 119 at 19 gives 119 / 119 * 100 = 100.
    conversion.result = formatAmount(static_cast<double>(g / (static_cast<long double>(*rate) + 100.0L) * 100.0L));
    return conversion;
}

// Folder and file name are joined without a separator, so together they must already form the
// path.
CashBook::CashBook(const std::string& dataFolder) : path_(dataFolder + std::string(kCashBookFileName)) {}

Status CashBook::ensureFile(double today, FileWait& wait) const {
    if (!fileExists(path_))
        if (auto created = RecordFile::createIfMissing(path_); !created) return created;
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    // An existing file with records is left untouched; only an empty one gets an opening record
    // dated `today`.
    if (file->recordCount() > 0) return {};
    if (auto written = file->writeRecord(0, encodeRecord(openingRecord(today))); !written) return written;
    return file->close();
}

Expected<Bytes> CashBook::readContent(FileWait& wait) const {
    return solvendix::readContent(path_, TKasseRec::kSize, wait);
}

Expected<std::vector<TKasseRec>> CashBook::read(FileWait& wait) const { return readRecords<TKasseRec>(path_, wait); }

Expected<TKasseRec> CashBook::readOpening(FileWait& wait) const {
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    // An empty file has no opening record, which is reported as an error.
    if (file->recordCount() == 0) return noOpeningRecord(path_);
    auto bytes = file->readRecord(0);
    if (!bytes) return bytes.error();
    return decodeRecord<TKasseRec>(*bytes);
}

// Re-sorts and recomputes the stored file and returns the new content.
Expected<Bytes> CashBook::sortAndCompute(FileWait& wait) const {
    return changeRecordFile(path_, TKasseRec::kSize, wait, [](Bytes& content, ChangedRecords& changed) -> Status {
        Kasse_sortieren_und_berechnen(content, changed);
        return {};
    });
}

// Without `number` the movement is appended; with one it replaces that record. The checks run in
// order: an empty file is an error, a pay day before the opening gives PayDayBeforeOpening with
// nothing changed, and a number below 2 or a shown row that no longer matches gives
// ChangedElsewhere.
Expected<CashUpdate> CashBook::save(std::optional<std::int64_t> number, ByteView shown, const TKasseRec& movement,
                                    FileWait& wait) const {
    constexpr std::size_t size = TKasseRec::kSize;
    CashUpdate update;
    auto content = changeRecordFile(path_, size, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        if (content.empty()) return noOpeningRecord(path_);
        if (payDayBeforeOpening(movement.Zahltag, decodeRecord<TKasseRec>(recordAt(content, size, 0)))) {
            update.outcome = CashUpdate::Outcome::PayDayBeforeOpening;
            return {};
        }
        // Number 1 is the opening record, which this path never overwrites; checking `< 2` first
        // also keeps `*number - 1` from going negative.
        if (number && (*number < 2 || !sameRecordAt(content, size, static_cast<std::size_t>(*number - 1), shown))) {
            update.outcome = CashUpdate::Outcome::ChangedElsewhere;
            return {};
        }
        const std::size_t count = content.size() / size;
        // Only a new movement can hit the limit; editing keeps the count.
        if (!number && count >= kRegisterCapacity) return Error{fileFullMessage(path_, kRegisterCapacity)};
        TKasseRec record = movement;
        // A temporary number; the sort renumbers after ordering.
        record.lfd_Nr = static_cast<std::uint16_t>(number ? *number : static_cast<std::int64_t>(count + 1));
        if (number)
            overwriteRecord(content, static_cast<std::size_t>(*number - 1), encodeRecord(record), changed);
        else
            appendRecord(content, encodeRecord(record), changed);
        Kasse_sortieren_und_berechnen(content, changed);
        return {};
    });
    if (!content) return content.error();
    if (update.outcome == CashUpdate::Outcome::ChangedElsewhere) return changedElsewhere(std::move(*content), shown);
    update.content = std::move(*content);
    // For a new movement this is the new record count: appending to 5 records selects 6.
    update.rowToSelect = number ? static_cast<std::size_t>(*number) : update.content.size() / size;
    return update;
}

Expected<CashUpdate> CashBook::erase(std::int64_t number, ByteView shown, FileWait& wait) const {
    constexpr std::size_t size = TKasseRec::kSize;
    CashUpdate update;
    auto erased = changeShownRecord(
        path_, size, indexOfNumber(number), shown, wait,
        [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
            const std::size_t count = content.size() / size;
            // Example with 6 records: deleting number 6 (index 5) selects 5, the new last row;
            // deleting number 3 (index 2) selects 3, the row that moved up.
            update.rowToSelect = index + 1 == count ? std::max<std::size_t>(index, 2) : index + 1;
            removeRecord(content, size, index, changed);
            Kasse_sortieren_und_berechnen(content, changed);
        },
        kFirstMovement);
    if (!erased) return erased.error();
    if (erased->changedElsewhere) return changedElsewhere(std::move(erased->content), shown);
    update.content = std::move(erased->content);
    return update;
}

CashUpdate CashBook::changedElsewhere(Bytes content, ByteView shown) const {
    CashUpdate update;
    update.outcome = CashUpdate::Outcome::ChangedElsewhere;
    // Row 0 means the shown record was not found, and rowToSelect keeps its default.
    if (const std::size_t row = rowFoundAgain(content, TKasseRec::kSize, shown, kFirstMovement); row != 0)
        update.rowToSelect = row;
    update.content = std::move(content);
    return update;
}

// The file stays open for writing from the check to the write. Movement balances are not
// recomputed here.
Expected<CashBook::OpeningOutcome> CashBook::saveOpening(double day, float balance, FileWait& wait) const {
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (file->recordCount() == 0) return noOpeningRecord(path_);
    auto bytes = file->readAll();
    if (!bytes) return bytes.error();
    std::vector<TKasseRec> records = decodeRecords<TKasseRec>(*bytes);
    for (std::size_t k = 1; k < records.size(); ++k)
        if (wholeDay(records[k].Zahltag) < wholeDay(day)) return OpeningOutcome::LaterThanFirstMovement;
    // The other fields of the stored opening record are kept; description, day and balance are
    // replaced.
    TKasseRec opening = records[0];
    opening.Beschreibung = std::string(kOpeningDescription);
    opening.Zahltag = day;
    opening.Kassenstand = balance;
    if (auto written = file->writeRecord(0, encodeRecord(opening)); !written) return written.error();
    if (auto closed = file->close(); !closed) return closed.error();
    return OpeningOutcome::Saved;
}

}  // namespace solvendix
