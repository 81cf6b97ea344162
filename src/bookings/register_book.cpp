/*
 * Maps each register's fixed-size record layout onto the layout-neutral RegisterLine and carries
 * out the register's file actions. The member's record kind picks a concrete record type through
 * withRecordType. That type supplies the record size, the byte offset of the sort date, and the
 * encoding in both directions. Reads slice the file content into whole records. Changes go through
 * changeRecordFile or changeShownLine, whose callbacks edit the content in memory and note what
 * changed. Saving and sorting end with a date sort; erase renumbers instead. Running numbers are
 * set here, from the record count or from the chosen line.
 */
#include "bookings/register_book.h"

#include <type_traits>
#include <utility>

#include "bookings/register_records.h"
#include "bookings/booking_texts.h"
#include "store/record_changes.h"
#include "store/record_store.h"
#include "store/record_file.h"

namespace solvendix {
namespace {

// Each record layout maps onto the neutral line and back.
RegisterLine toLine(const TKostenRec& r) {
    // Values a layout lacks stay empty or 0 in the line; the 0 here is the discount.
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
    // The interest and payment layouts have no document date, rate or gross, so those stay 0 and
    // their single amount Betrag goes into net.
    return {r.lfd_Nr, 0, r.Konto, {}, r.Betrag, 0, 0, 0, r.Status, r.Eingangs_Datum};
}
RegisterLine toLine(const TZahlungRec& r) {
    return {r.lfd_Nr, 0, r.Konto, {}, r.Betrag, 0, 0, 0, {}, r.Zahlungs_Datum};
}
RegisterLine toLine(const TKWerteRec& r) {
    return {r.lfd_Nr, r.Datum, r.Beschreibung, {}, r.Netto, r.MwSt, r.Skonto, r.Brutto, {}, r.Tag_der_Zahlung};
}

// Writes the fields shared by the single-precision layouts, narrowing the line's doubles to float.
// TZinsertragRec and TZahlungRec lack these fields, so their fromLine does not call it.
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
    // Betrag takes the double net without narrowing, and the line's payDay becomes Eingangs_Datum.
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
    // Only this layout stores the discount.
    r.Skonto = static_cast<float>(line.discount);
}

// Calls f with a std::type_identity of the member's record type.
template <class F>
decltype(auto) withRecordType(RegisterRecordKind kind, F&& f) {
    // Each listed kind returns from its own case. KWerte breaks out and reaches the TKWerteRec
    // call below, as does any value not listed.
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

// The byte offset of the date a record type sorts by.
template <class R>
std::size_t sortKeyOffset(SortKey key) {
    // The interest and payment layouts have only one date, so they sort by it whatever key is
    // asked for.
    if constexpr (std::is_same_v<R, TZinsertragRec>)
        return fieldNamed<R>("Eingangs_Datum").offset;
    else if constexpr (std::is_same_v<R, TZahlungRec>)
        return fieldNamed<R>("Zahlungs_Datum").offset;
    else
        return fieldNamed<R>(key == SortKey::DocumentDate ? "Datum" : "Tag_der_Zahlung").offset;
}

}  // namespace

RegisterBook::RegisterBook(const RegisterMember& member, const std::string& dataFolder)
    : member_(&member), path_(dataFolder + std::string(member.fileName)) {}

// Members without a sort group always sort by PayDay; for the two one-date layouts, sortKeyOffset
// then picks their only date.
SortKey RegisterBook::effectiveKey(SortKey key) const { return member_->hasSortGroup ? key : SortKey::PayDay; }

std::size_t RegisterBook::recordSize() const {
    // The chosen type's kSize is the stride used to slice and edit the file.
    return withRecordType(member_->record, [](auto type) { return decltype(type)::type::kSize; });
}

std::size_t RegisterBook::keyOffset(SortKey key) const {
    return withRecordType(member_->record,
                          [&](auto type) { return sortKeyOffset<typename decltype(type)::type>(effectiveKey(key)); });
}

Status RegisterBook::ensureFile() const {
    // An existing file is left untouched; only a missing one is created.
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<Bytes> RegisterBook::readContent(FileWait& wait) const {
    return solvendix::readContent(path_, recordSize(), wait);
}

Expected<std::vector<RegisterLine>> RegisterBook::read(FileWait& wait) const {
    auto content = readContent(wait);
    if (!content) return content.error();
    const std::size_t size = recordSize();
    std::vector<RegisterLine> lines;
    lines.reserve(content->size() / size);
    // Only whole records become lines, and trailing bytes shorter than one record are skipped. For
    // example, 250 bytes with record size 100 give two lines.
    for (std::size_t offset = 0; offset + size <= content->size(); offset += size)
        lines.push_back(lineOf(ByteView(*content).subspan(offset, size)));
    return lines;
}

RegisterLine RegisterBook::lineOf(ByteView record) const {
    return withRecordType(member_->record, [&](auto type) {
        using R = typename decltype(type)::type;
        return toLine(decodeRecord<R>(record));
    });
}

Bytes RegisterBook::recordOf(const RegisterLine& line) const {
    return withRecordType(member_->record, [&](auto type) {
        using R = typename decltype(type)::type;
        // Value-initialised, so fields that fromLine does not set are zero in the encoded bytes.
        R record{};
        fromLine(line, record);
        // The number is set after fromLine, which never writes lfd_Nr. Narrowing to 16 bits holds,
        // because saveNew refuses a file that already has kRegisterCapacity records.
        record.lfd_Nr = static_cast<std::uint16_t>(line.number);
        return encodeRecord(record);
    });
}

Expected<Bytes> RegisterBook::sort(SortKey key, FileWait& wait) const {
    const std::size_t size = recordSize();
    // Size and offset are fixed before the file action, so the callback only sorts by the bytes at
    // that position.
    const std::size_t offset = keyOffset(key);
    return changeRecordFile(path_, size, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        dateSortContent(content, size, offset, changed);
        return {};
    });
}

Expected<RegisterUpdate> RegisterBook::saveNew(const RegisterLine& line, SortKey key, FileWait& wait) const {
    const std::size_t size = recordSize();
    const std::size_t offset = keyOffset(key);
    auto content = changeRecordFile(path_, size, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
        const std::size_t count = content.size() / size;
        // The capacity test uses the record count inside the change callback, so a full file is
        // refused before anything is appended.
        if (count >= kRegisterCapacity) return Error{fileFullMessage(path_, kRegisterCapacity)};
        RegisterLine numbered = line;
        // A file of 3 records gets the new line as number 4; the date sort that follows may move
        // it.
        numbered.number = static_cast<std::uint32_t>(count + 1);
        appendRecord(content, recordOf(numbered), changed);
        dateSortContent(content, size, offset, changed);
        return {};
    });
    if (!content) return content.error();
    RegisterUpdate update{std::move(*content)};
    // The record count after the append, which is the last row counting from 1: 4 in the example
    // above.
    update.rowToSelect = update.content.size() / size;
    return update;
}

Expected<RegisterUpdate> RegisterBook::saveChanged(std::int64_t number, ByteView shown, const RegisterLine& line,
                                                   SortKey key, FileWait& wait) const {
    const std::size_t size = recordSize();
    const std::size_t offset = keyOffset(key);
    return changeShownLine(path_, size, number, shown, wait, [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
        RegisterLine numbered = line;
        // The chosen number is kept, and it is also the row handed back for selection.
        numbered.number = static_cast<std::uint32_t>(number);
        overwriteRecord(content, index, recordOf(numbered), changed);
        dateSortContent(content, size, offset, changed);
        return static_cast<std::size_t>(number);
    });
}

Expected<RegisterUpdate> RegisterBook::erase(std::int64_t number, ByteView shown, FileWait& wait) const {
    const std::size_t size = recordSize();
    return changeShownLine(path_, size, number, shown, wait, [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
        // Computed before removeRecord, because it needs the count that still includes the deleted
        // record.
        const std::size_t row = rowAfterDeleting(index, content.size() / size);
        removeRecord(content, size, index, changed);
        // Renumbers from the removed index onward, closing the gap in running numbers; no date
        // sort follows.
        renumberContent(content, size, index, changed);
        return row;
    });
}

}  // namespace solvendix
