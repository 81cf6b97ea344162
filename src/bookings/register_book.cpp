#include "bookings/register_book.h"

#include <type_traits>
#include <utility>

#include "bookings/register_records.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// Each record layout maps onto the neutral line and back.
RegisterLine toLine(const TKostenRec& r) {
    return {r.lfd_Nr, r.Datum, r.Kostenart, {}, r.Netto, r.MwSt, 0, r.Brutto, {}, r.Tag_der_Zahlung};
}
RegisterLine toLine(const TVersicherungRec& r) {
    return {r.lfd_Nr, r.Datum, r.Bezeichnung, {}, r.Netto, r.MwSt, 0, r.Brutto, {}, r.Tag_der_Zahlung};
}
RegisterLine toLine(const TKommentarKostenRec& r) {
    return {r.lfd_Nr, r.Datum, r.Kostenart, r.Kommentar, r.Netto, r.MwSt, 0, r.Brutto, {}, r.Tag_der_Zahlung};
}
RegisterLine toLine(const TSonstRec& r) {
    return {r.lfd_Nr, r.Datum, r.Kostenart, r.Kommentar, r.Netto, r.MwSt, 0, r.Brutto, r.Status, r.Tag_der_Zahlung};
}
RegisterLine toLine(const TZinsertragRec& r) {
    return {r.lfd_Nr, 0, r.Konto, {}, r.Betrag, 0, 0, 0, r.Status, r.Eingangs_Datum};
}
RegisterLine toLine(const TZahlungRec& r) {
    return {r.lfd_Nr, 0, r.Konto, {}, r.Betrag, 0, 0, 0, {}, r.Zahlungs_Datum};
}
RegisterLine toLine(const TKWerteRec& r) {
    return {r.lfd_Nr, r.Datum, r.Beschreibung, {}, r.Netto, r.MwSt, r.Skonto, r.Brutto, {}, r.Tag_der_Zahlung};
}

template <class R>
void setCommon(R& r, const RegisterLine& line) {
    r.Datum = line.documentDate;
    r.Netto = static_cast<float>(line.net);
    r.MwSt = static_cast<float>(line.vat);
    r.Brutto = static_cast<float>(line.gross);
    r.Tag_der_Zahlung = line.payDay;
}

void fromLine(const RegisterLine& line, TKostenRec& r) {
    setCommon(r, line);
    r.Kostenart = line.text;
}
void fromLine(const RegisterLine& line, TVersicherungRec& r) {
    setCommon(r, line);
    r.Bezeichnung = line.text;
}
void fromLine(const RegisterLine& line, TKommentarKostenRec& r) {
    setCommon(r, line);
    r.Kostenart = line.text;
    r.Kommentar = line.comment;
}
void fromLine(const RegisterLine& line, TSonstRec& r) {
    setCommon(r, line);
    r.Kostenart = line.text;
    r.Kommentar = line.comment;
    r.Status = line.status;
}
void fromLine(const RegisterLine& line, TZinsertragRec& r) {
    r.Konto = line.text;
    r.Betrag = line.net;
    r.Eingangs_Datum = line.payDay;
    r.Status = line.status;
}
void fromLine(const RegisterLine& line, TZahlungRec& r) {
    r.Konto = line.text;
    r.Betrag = line.net;
    r.Zahlungs_Datum = line.payDay;
}
void fromLine(const RegisterLine& line, TKWerteRec& r) {
    setCommon(r, line);
    r.Beschreibung = line.text;
    r.Skonto = static_cast<float>(line.discount);
}

template <class R>
R recordOf(const RegisterLine& line) {
    R record{};
    fromLine(line, record);
    return record;
}

template <class R>
double keyOf(const R& r, SortKey key) {
    if constexpr (std::is_same_v<R, TZinsertragRec>)
        return r.Eingangs_Datum;
    else if constexpr (std::is_same_v<R, TZahlungRec>)
        return r.Zahlungs_Datum;
    else
        return key == SortKey::DocumentDate ? r.Datum : r.Tag_der_Zahlung;
}

template <class R>
void sortRecords(std::vector<R>& records, SortKey key) {
    sortLikeExchange<R>(records, [key](const R& r) { return keyOf(r, key); });
}

// Calls f with a std::type_identity of the member's record type.
template <class F>
decltype(auto) withRecordType(RegisterRecordKind kind, F&& f) {
    switch (kind) {
        case RegisterRecordKind::Kosten:
            return f(std::type_identity<TKostenRec>{});
        case RegisterRecordKind::Versicherung:
            return f(std::type_identity<TVersicherungRec>{});
        case RegisterRecordKind::KommentarKosten:
            return f(std::type_identity<TKommentarKostenRec>{});
        case RegisterRecordKind::Sonst:
            return f(std::type_identity<TSonstRec>{});
        case RegisterRecordKind::Zinsertrag:
            return f(std::type_identity<TZinsertragRec>{});
        case RegisterRecordKind::Zahlung:
            return f(std::type_identity<TZahlungRec>{});
        case RegisterRecordKind::KWerte:
            break;
    }
    return f(std::type_identity<TKWerteRec>{});
}

Error missingLine(const std::string& path, std::int64_t number) {
    return Error{"Der Eintrag Nr. " + std::to_string(number) + " steht nicht mehr in der Datei " + path +
                 ".\rDie Datei wurde inzwischen verändert; bitte öffnen Sie das Fenster erneut."};
}

}  // namespace

RegisterBook::RegisterBook(const RegisterMember& member, const std::string& dataFolder)
    : member_(&member), path_(dataFolder + std::string(member.fileName)) {}

SortKey RegisterBook::effectiveKey(SortKey key) const { return member_->hasSortGroup ? key : SortKey::PayDay; }

Status RegisterBook::ensureFile() const {
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<std::vector<RegisterLine>> RegisterBook::read(FileWait& wait) const {
    return withRecordType(member_->record, [&](auto type) -> Expected<std::vector<RegisterLine>> {
        using R = typename decltype(type)::type;
        auto file = RecordFile::open(path_, R::kSize, FileAccess::Read, wait);
        if (!file) return file.error();
        auto bytes = file->readAll();
        if (!bytes) return bytes.error();
        // Straight from the bytes to the lines: a full register is read without
        // holding its records twice.
        const ByteView all(*bytes);
        std::vector<RegisterLine> lines;
        lines.reserve(file->recordCount());
        for (std::size_t offset = 0; offset + R::kSize <= all.size(); offset += R::kSize)
            lines.push_back(toLine(decodeRecord<R>(all.subspan(offset, R::kSize))));
        return lines;
    });
}

Status RegisterBook::sort(SortKey key, FileWait& wait) const {
    const SortKey effective = effectiveKey(key);
    return withRecordType(member_->record, [&](auto type) -> Status {
        using R = typename decltype(type)::type;
        return dateSort<R>(
            path_, [effective](const R& r) { return keyOf(r, effective); }, wait);
    });
}

Expected<std::size_t> RegisterBook::saveNew(const RegisterLine& line, SortKey key, FileWait& wait) const {
    const SortKey effective = effectiveKey(key);
    std::size_t count = 0;
    const Status status = withRecordType(member_->record, [&](auto type) -> Status {
        using R = typename decltype(type)::type;
        return transformRecords<R>(path_, wait, [&](std::vector<R>& records) -> Status {
            if (records.size() >= kRegisterCapacity)
                return Error{"Die Datei " + path_ + " ist voll:\rsie nimmt höchstens " +
                             std::to_string(kRegisterCapacity) +
                             " Einträge auf.\rDer Eintrag wurde nicht gespeichert."};
            R record = recordOf<R>(line);
            record.lfd_Nr = static_cast<std::uint16_t>(records.size() + 1);
            records.push_back(std::move(record));
            sortRecords(records, effective);
            count = records.size();
            return {};
        });
    });
    if (!status) return status.error();
    return count;
}

Status RegisterBook::saveChanged(std::int64_t number, const RegisterLine& line, SortKey key, FileWait& wait) const {
    const SortKey effective = effectiveKey(key);
    return withRecordType(member_->record, [&](auto type) -> Status {
        using R = typename decltype(type)::type;
        return transformRecords<R>(path_, wait, [&](std::vector<R>& records) -> Status {
            if (number < 1 || static_cast<std::size_t>(number) > records.size()) return missingLine(path_, number);
            R record = recordOf<R>(line);
            record.lfd_Nr = static_cast<std::uint16_t>(number);
            records[static_cast<std::size_t>(number - 1)] = std::move(record);
            sortRecords(records, effective);
            return {};
        });
    });
}

Expected<std::size_t> RegisterBook::erase(std::int64_t number, FileWait& wait) const {
    std::size_t rowToSelect = 0;
    const Status status = withRecordType(member_->record, [&](auto type) -> Status {
        using R = typename decltype(type)::type;
        return transformRecords<R>(path_, wait, [&](std::vector<R>& records) -> Status {
            if (number < 1 || static_cast<std::size_t>(number) > records.size()) return missingLine(path_, number);
            const auto n = static_cast<std::size_t>(number);
            rowToSelect = n == records.size() ? n - 1 : n;
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(n - 1));
            renumber(records);
            return {};
        });
    });
    if (!status) return status.error();
    return rowToSelect;
}

}  // namespace solvendix
