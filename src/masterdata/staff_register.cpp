/*
 * Carries out each register operation as one pass over a file through the store helpers. Readers
 * open the file or read its whole content, and writers hand a callback to changeRecordFile or
 * changeShownRecord. changeShownRecord also reports whether the shown record was still in place.
 * Records stay raw bytes located in fixed-size steps, and the staff number is read straight from
 * those bytes without decoding. Deleting an employee is two separate file changes, staff first and
 * then periods, so the second can fail after the first was written.
 */
#include "masterdata/staff_register.h"

#include <algorithm>

#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// The staff number of a person or salary period record: both layouts keep
// P_Nr at the same place, as the same 16-bit field.
std::uint16_t numberOfRecord(ByteView record) {
    // Looked up once, on first use, from the person layout; it also serves period records because
    // both keep P_Nr at 0.
    static const std::size_t offset = fieldNamed<TPersonRec>("P_Nr").offset;
    return loadScalar<std::uint16_t>(record, offset);
}

ChangeOutcome outcomeOf(const ShownRecordUpdate& update) {
    return update.changedElsewhere ? ChangeOutcome::ChangedElsewhere : ChangeOutcome::Done;
}

}  // namespace

// Only digits pass, so signs and spaces are refused. The limit is checked after each digit, so
// value never overflows: "65536" fails at its fifth digit, and "007" gives 7.
Expected<std::uint16_t> parsePersonNumber(std::string_view text) {
    if (text.empty()) return Error{std::string(kMissingNumberMessage)};
    unsigned long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return Error{"Die Personal-Nr. '" + std::string(text) + "' ist keine gültige Zahl."};
        value = value * 10 + static_cast<unsigned long>(c - '0');
        if (value > 65535) return Error{std::string(kNumberTooLargeMessage)};
    }
    return static_cast<std::uint16_t>(value);
}

StaffRegister::StaffRegister(const std::string& dataFolder)
    : staffPath_(dataFolder + std::string(kStaffFileName)),
      periodPath_(dataFolder + std::string(kSalaryPeriodFileName)) {}

Status StaffRegister::ensureFiles() const {
    for (const std::string* path : {&staffPath_, &periodPath_})
        if (!fileExists(*path))
            if (auto created = RecordFile::createIfMissing(*path); !created) return created;
    return {};
}

Expected<ShownPerson> StaffRegister::personAt(std::size_t index, FileWait& wait) const {
    auto file = RecordFile::open(staffPath_, TPersonRec::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    ShownPerson shown;
    shown.count = file->recordCount();
    // An empty file returns count 0, index 0 and empty bytes; past this line count - 1 cannot
    // underflow.
    if (shown.count == 0) return shown;
    // A stale index is cut to the last record; for example, index 9 in a file of 4 shows record 3.
    shown.index = std::min(index, shown.count - 1);
    auto bytes = file->readRecord(shown.index);
    if (!bytes) return bytes.error();
    shown.bytes = std::move(*bytes);
    shown.person = decodeRecord<TPersonRec>(shown.bytes);
    return shown;
}

Expected<std::vector<ShownPeriod>> StaffRegister::periodsOf(std::uint16_t number, FileWait& wait) const {
    auto content = readContent(periodPath_, TGehaltRec::kSize, wait);
    if (!content) return content.error();
    std::vector<ShownPeriod> periods;
    const ByteView all(*content);
    // A trailing partial record is dropped by the integer division.
    for (std::size_t position = 0; position < all.size() / TGehaltRec::kSize; ++position) {
        const ByteView record = recordAt(all, TGehaltRec::kSize, position);
        if (numberOfRecord(record) != number) continue;
        // The position counts over the whole file, not over this employee's periods, and the raw
        // bytes are kept for the later shown-record check.
        periods.push_back({position, Bytes(record.begin(), record.end()), decodeRecord<TGehaltRec>(record)});
    }
    return periods;
}

Expected<PersonChange> StaffRegister::addPerson(const TPersonRec& person, FileWait& wait) const {
    PersonChange change;
    auto content = changeRecordFile(staffPath_, TPersonRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        const std::size_t count = content.size() / TPersonRec::kSize;
        for (std::size_t i = 0; i < count; ++i) {
            // The duplicate scan and the append run inside the same callback; on a duplicate the
            // callback returns success without appending anything.
            if (numberOfRecord(recordAt(content, TPersonRec::kSize, i)) == person.P_Nr) {
                change.outcome = ChangeOutcome::DuplicateNumber;
                return Status{};
            }
        }
        appendRecord(content, encodeRecord(person), changed);
        // The old count is the new record's index, the last after the append.
        change.index = count;
        return Status{};
    });
    if (!content) return content.error();
    return change;
}

Expected<PersonChange> StaffRegister::changePerson(std::size_t index, ByteView shown, const TPersonRec& person,
                                                   FileWait& wait) const {
    auto result = changeShownRecord(staffPath_, TPersonRec::kSize, index, shown, wait,
                                    [&](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                        overwriteRecord(content, at, encodeRecord(person), changed);
                                    });
    if (!result) return result.error();
    return PersonChange{outcomeOf(*result), index};
}

Expected<PersonChange> StaffRegister::erasePerson(std::size_t index, ByteView shown, FileWait& wait) const {
    PersonChange change{ChangeOutcome::Done, index};
    std::uint16_t number = 0;
    auto staff = changeShownRecord(staffPath_, TPersonRec::kSize, index, shown, wait,
                                   [&](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                       // The number is taken from the file's current bytes, not
                                       // from the caller, and drives the period deletion that
                                       // follows.
                                       number = numberOfRecord(recordAt(content, TPersonRec::kSize, at));
                                       removeRecord(content, TPersonRec::kSize, at, changed);
                                   });
    if (!staff) return staff.error();
    if (staff->changedElsewhere) return PersonChange{ChangeOutcome::ChangedElsewhere, index};
    const std::size_t left = staff->content.size() / TPersonRec::kSize;
    // Cut to the new last record, or 0 when none is left: deleting index 4 of 5 shows index 3.
    change.index = left == 0 ? 0 : std::min(index, left - 1);

    // Every period of the number goes in one replacement of the file.
    auto periods =
        changeRecordFile(periodPath_, TGehaltRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
            // Every period carrying the number is removed in this one change, so later periods
            // shift to lower positions.
            removeRecordsIf(
                content, TGehaltRec::kSize, 0, [&](ByteView record) { return numberOfRecord(record) == number; },
                changed);
            return Status{};
        });
    if (!periods) return Error{"Der Mitarbeiter wurde gelöscht, seine Gehaltszeiträume aber nicht:\r" +
                               periods.error().message};
    return change;
}

Expected<ChangeOutcome> StaffRegister::addPeriod(const TGehaltRec& period, FileWait& wait) const {
    auto content = changeRecordFile(periodPath_, TGehaltRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        // No date or number check is made here.
        appendRecord(content, encodeRecord(period), changed);
        return Status{};
    });
    if (!content) return content.error();
    return ChangeOutcome::Done;
}

Expected<ChangeOutcome> StaffRegister::changePeriod(std::size_t position, ByteView shown, const TGehaltRec& period,
                                                    FileWait& wait) const {
    auto result = changeShownRecord(periodPath_, TGehaltRec::kSize, position, shown, wait,
                                    [&](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                        overwriteRecord(content, at, encodeRecord(period), changed);
                                    });
    if (!result) return result.error();
    return outcomeOf(*result);
}

Expected<ChangeOutcome> StaffRegister::erasePeriod(std::size_t position, ByteView shown, FileWait& wait) const {
    auto result = changeShownRecord(periodPath_, TGehaltRec::kSize, position, shown, wait,
                                    [](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                        removeRecord(content, TGehaltRec::kSize, at, changed);
                                    });
    if (!result) return result.error();
    return outcomeOf(*result);
}

}  // namespace solvendix
