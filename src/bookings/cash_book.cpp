#include "bookings/cash_book.h"

#include <algorithm>

#include "bookings/register_amounts.h"
#include "bookings/register_book.h"
#include "core/amount.h"
#include "core/date.h"
#include "core/exchange_sort.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

constexpr std::string_view kAmountLabel = "Betrag / Netto €";
constexpr std::string_view kGrossLabel = "Brutto €";
constexpr std::string_view kVatLabel = "MwSt %";
constexpr std::string_view kNoValue = "-";

Error noOpeningRecord(const std::string& path) {
    return Error{"Die Kassendatei " + path + " enthält keinen Anfangs-Bestand."};
}

Error missingMovement(const std::string& path, std::int64_t number) {
    return Error{"Der Eintrag Nr. " + std::to_string(number) + " steht nicht mehr in der Datei " + path +
                 ".\rDie Datei wurde inzwischen verändert; bitte öffnen Sie das Fenster erneut."};
}

// Either the VAT text or "0,00" for an empty one, with the converted rate.
Expected<double> vatRateOf(std::string_view vatText) { return parseEntryAmount(kVatLabel, vatText); }

std::string vatTextOrZero(std::string_view vat) { return vat.empty() ? "0,00" : std::string(vat); }

}  // namespace

const std::vector<std::string_view>& cashKinds() {
    static const std::vector<std::string_view> kKinds = {kCashOut, kCashIn, kCashFromBank};
    return kKinds;
}

bool isCashKind(std::string_view art) { return art == kCashOut || art == kCashIn || art == kCashFromBank; }

TKasseRec openingRecord(double day) {
    TKasseRec record;
    record.lfd_Nr = 1;
    record.Beschreibung = std::string(kOpeningDescription);
    record.Zahltag = day;
    return record;
}

void Kasse_sortieren_und_berechnen(std::vector<TKasseRec>& records) {
    if (records.size() <= 1) return;
    if (records.size() > 2) {
        std::vector<double> keys;
        keys.reserve(records.size() - 1);
        for (std::size_t k = 1; k < records.size(); ++k) keys.push_back(records[k].Zahltag);
        const std::vector<std::size_t> order = exchangeSortOrderByKey(keys);
        std::vector<TKasseRec> sorted;
        sorted.reserve(records.size());
        sorted.push_back(std::move(records[0]));
        for (const std::size_t i : order) sorted.push_back(std::move(records[i + 1]));
        records = std::move(sorted);
    }
    renumber(records);
    float balance = records[0].Kassenstand;
    for (std::size_t k = 1; k < records.size(); ++k) {
        TKasseRec& r = records[k];
        if (r.Art == kCashOut)
            balance = balance - r.Brutto;
        else if (r.Art == kCashIn)
            balance = balance + r.Brutto;
        else if (r.Art == kCashFromBank)
            balance = balance + r.Einlage;
        r.Kassenstand = balance;
    }
}

Expected<TKasseRec> cashMovementFromEntry(const CashEntry& entry) {
    auto amount = parseEntryAmount(kAmountLabel, entry.amount);
    if (!amount) return amount.error();
    auto vat = vatRateOf(entry.vat);
    if (!vat) return vat.error();
    TKasseRec record;
    record.Datum = entry.documentDate;
    record.Art = entry.kind;
    record.Beschreibung = entry.description;
    if (entry.kind == kCashFromBank) {
        record.Einlage = static_cast<float>(*amount);
        record.Netto = 0;
    } else {
        record.Einlage = 0;
        record.Netto = static_cast<float>(*amount);
    }
    record.MwSt = static_cast<float>(*vat);
    record.Brutto = grossAmount(record.Netto, record.MwSt);
    record.Zahltag = entry.payDay;
    return record;
}

std::vector<std::string> cashRowTexts(const TKasseRec& r, bool opening) {
    const std::string none(kNoValue);
    if (opening)
        return {std::to_string(r.lfd_Nr),   none, none, r.Beschreibung, none, none, none, none, formatDate(r.Zahltag),
                formatAmount(r.Kassenstand)};
    if (r.Art == kCashFromBank)
        return {std::to_string(r.lfd_Nr),
                formatDate(r.Datum),
                r.Art,
                r.Beschreibung,
                formatAmount(r.Einlage),
                none,
                none,
                none,
                formatDate(r.Zahltag),
                formatAmount(r.Kassenstand)};
    return {std::to_string(r.lfd_Nr),
            formatDate(r.Datum),
            r.Art,
            r.Beschreibung,
            none,
            formatAmount(r.Netto),
            formatAmount(r.MwSt),
            formatAmount(r.Brutto),
            formatDate(r.Zahltag),
            formatAmount(r.Kassenstand)};
}

bool payDayBeforeOpening(double payDay, const TKasseRec& opening) {
    return wholeDay(payDay) < wholeDay(opening.Zahltag);
}

Expected<CashConversion> NettoInBrutto(std::string_view net, std::string_view vat) {
    CashConversion conversion{vatTextOrZero(vat), "0,00"};
    if (net.empty()) return conversion;
    auto netValue = parseEntryAmount(kAmountLabel, net);
    if (!netValue) return netValue.error();
    auto rate = vatRateOf(conversion.vat);
    if (!rate) return rate.error();
    const long double n = *netValue;
    conversion.result = formatAmount(static_cast<double>(static_cast<long double>(*rate) * (n / 100.0L) + n));
    return conversion;
}

Expected<CashConversion> BruttoInNetto(std::string_view gross, std::string_view vat) {
    CashConversion conversion{vatTextOrZero(vat), "0,00"};
    if (gross.empty()) return conversion;
    auto grossValue = parseEntryAmount(kGrossLabel, gross);
    if (!grossValue) return grossValue.error();
    auto rate = vatRateOf(conversion.vat);
    if (!rate) return rate.error();
    const long double g = *grossValue;
    conversion.result = formatAmount(static_cast<double>(g / (static_cast<long double>(*rate) + 100.0L) * 100.0L));
    return conversion;
}

CashBook::CashBook(const std::string& dataFolder) : path_(dataFolder + std::string(kCashBookFileName)) {}

Status CashBook::ensureFile(double today, FileWait& wait) const {
    if (!fileExists(path_))
        if (auto created = RecordFile::createIfMissing(path_); !created) return created;
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (file->recordCount() > 0) return {};
    return file->writeRecord(0, encodeRecord(openingRecord(today)));
}

Expected<std::vector<TKasseRec>> CashBook::read(FileWait& wait) const { return readRecords<TKasseRec>(path_, wait); }

Expected<TKasseRec> CashBook::readOpening(FileWait& wait) const {
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    if (file->recordCount() == 0) return noOpeningRecord(path_);
    auto bytes = file->readRecord(0);
    if (!bytes) return bytes.error();
    return decodeRecord<TKasseRec>(*bytes);
}

Status CashBook::sortAndCompute(FileWait& wait) const {
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (file->recordCount() <= 1) return {};
    auto bytes = file->readAll();
    if (!bytes) return bytes.error();
    std::vector<TKasseRec> records = decodeRecords<TKasseRec>(*bytes);
    Kasse_sortieren_und_berechnen(records);
    return file->replaceContent(encodeRecords(records));
}

Expected<CashBook::SaveOutcome> CashBook::save(std::optional<std::int64_t> number, const TKasseRec& movement,
                                               FileWait& wait) const {
    bool refused = false;
    const Status status = transformRecords<TKasseRec>(path_, wait, [&](std::vector<TKasseRec>& records) -> Status {
        if (records.empty()) return noOpeningRecord(path_);
        if (payDayBeforeOpening(movement.Zahltag, records[0])) {
            refused = true;
            return Error{std::string(kPayDayBeforeOpeningMessage)};
        }
        TKasseRec record = movement;
        if (number) {
            if (*number < 2 || static_cast<std::size_t>(*number) > records.size())
                return missingMovement(path_, *number);
            record.lfd_Nr = static_cast<std::uint16_t>(*number);
            records[static_cast<std::size_t>(*number - 1)] = std::move(record);
        } else {
            if (records.size() >= kRegisterCapacity)
                return Error{"Die Datei " + path_ + " ist voll:\rsie nimmt höchstens " +
                             std::to_string(kRegisterCapacity) +
                             " Einträge auf.\rDer Eintrag wurde nicht gespeichert."};
            record.lfd_Nr = static_cast<std::uint16_t>(records.size() + 1);
            records.push_back(std::move(record));
        }
        Kasse_sortieren_und_berechnen(records);
        return {};
    });
    if (refused) return SaveOutcome::PayDayBeforeOpening;
    if (!status) return status.error();
    return SaveOutcome::Saved;
}

Expected<std::size_t> CashBook::erase(std::int64_t number, FileWait& wait) const {
    std::size_t rowToSelect = 2;
    const Status status = transformRecords<TKasseRec>(path_, wait, [&](std::vector<TKasseRec>& records) -> Status {
        if (number < 2 || static_cast<std::size_t>(number) > records.size()) return missingMovement(path_, number);
        const auto n = static_cast<std::size_t>(number);
        rowToSelect = n == records.size() ? std::max<std::size_t>(n - 1, 2) : n;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(n - 1));
        for (std::size_t k = 1; k < records.size(); ++k) records[k].lfd_Nr = static_cast<std::uint16_t>(k + 1);
        Kasse_sortieren_und_berechnen(records);
        return {};
    });
    if (!status) return status.error();
    return rowToSelect;
}

Expected<CashBook::OpeningOutcome> CashBook::saveOpening(double day, float balance, FileWait& wait) const {
    auto file = RecordFile::open(path_, TKasseRec::kSize, FileAccess::Write, wait);
    if (!file) return file.error();
    if (file->recordCount() == 0) return noOpeningRecord(path_);
    auto bytes = file->readAll();
    if (!bytes) return bytes.error();
    std::vector<TKasseRec> records = decodeRecords<TKasseRec>(*bytes);
    for (std::size_t k = 1; k < records.size(); ++k)
        if (wholeDay(records[k].Zahltag) < wholeDay(day)) return OpeningOutcome::LaterThanFirstMovement;
    TKasseRec opening = records[0];
    opening.Beschreibung = std::string(kOpeningDescription);
    opening.Zahltag = day;
    opening.Kassenstand = balance;
    if (auto written = file->writeRecord(0, encodeRecord(opening)); !written) return written.error();
    return OpeningOutcome::Saved;
}

}  // namespace solvendix
