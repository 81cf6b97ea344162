#include "masterdata/staff_register.h"

#include <algorithm>

#include "store/record_changes.h"
#include "store/record_file.h"

namespace solvendix {
namespace {

std::uint16_t numberOfRecord(ByteView record) {
    return static_cast<std::uint16_t>(record[0] | (record[1] << 8));
}

}  // namespace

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
    if (shown.count == 0) return shown;
    shown.index = std::min(index, shown.count - 1);
    auto bytes = file->readRecord(shown.index);
    if (!bytes) return bytes.error();
    shown.bytes = std::move(*bytes);
    shown.person = decodeRecord<TPersonRec>(shown.bytes);
    return shown;
}

Expected<std::vector<ShownPeriod>> StaffRegister::periodsOf(std::uint16_t number, FileWait& wait) const {
    auto file = RecordFile::open(periodPath_, TGehaltRec::kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    auto content = file->readAll();
    if (!content) return content.error();
    std::vector<ShownPeriod> periods;
    const ByteView all(*content);
    for (std::size_t position = 0; position < all.size() / TGehaltRec::kSize; ++position) {
        const ByteView record = recordAt(all, TGehaltRec::kSize, position);
        if (numberOfRecord(record) != number) continue;
        periods.push_back({position, Bytes(record.begin(), record.end()), decodeRecord<TGehaltRec>(record)});
    }
    return periods;
}

Expected<PersonChange> StaffRegister::addPerson(const TPersonRec& person, FileWait& wait) const {
    PersonChange change;
    auto content = changeRecordFile(staffPath_, TPersonRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        const std::size_t count = content.size() / TPersonRec::kSize;
        for (std::size_t i = 0; i < count; ++i) {
            if (numberOfRecord(recordAt(content, TPersonRec::kSize, i)) == person.P_Nr) {
                change.outcome = ChangeOutcome::DuplicateNumber;
                return Status{};
            }
        }
        appendRecord(content, encodeRecord(person), changed);
        change.index = count;
        return Status{};
    });
    if (!content) return content.error();
    return change;
}

Expected<PersonChange> StaffRegister::changePerson(std::size_t index, ByteView shown, const TPersonRec& person,
                                                   FileWait& wait) const {
    PersonChange change{ChangeOutcome::Done, index};
    auto content = changeRecordFile(staffPath_, TPersonRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        if (!sameRecordAt(content, TPersonRec::kSize, index, shown)) {
            change.outcome = ChangeOutcome::ChangedElsewhere;
            return Status{};
        }
        overwriteRecord(content, index, encodeRecord(person), changed);
        return Status{};
    });
    if (!content) return content.error();
    return change;
}

Expected<PersonChange> StaffRegister::erasePerson(std::size_t index, ByteView shown, FileWait& wait) const {
    PersonChange change{ChangeOutcome::Done, index};
    std::uint16_t number = 0;
    auto staff = changeRecordFile(staffPath_, TPersonRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        if (!sameRecordAt(content, TPersonRec::kSize, index, shown)) {
            change.outcome = ChangeOutcome::ChangedElsewhere;
            return Status{};
        }
        number = numberOfRecord(recordAt(content, TPersonRec::kSize, index));
        removeRecord(content, TPersonRec::kSize, index, changed);
        return Status{};
    });
    if (!staff) return staff.error();
    if (change.outcome != ChangeOutcome::Done) return change;
    const std::size_t left = staff->size() / TPersonRec::kSize;
    change.index = left == 0 ? 0 : std::min(index, left - 1);

    // Every period of the number goes in one replacement of the file.
    auto periods =
        changeRecordFile(periodPath_, TGehaltRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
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
        appendRecord(content, encodeRecord(period), changed);
        return Status{};
    });
    if (!content) return content.error();
    return ChangeOutcome::Done;
}

Expected<ChangeOutcome> StaffRegister::changePeriod(std::size_t position, ByteView shown, const TGehaltRec& period,
                                                    FileWait& wait) const {
    ChangeOutcome outcome = ChangeOutcome::Done;
    auto content = changeRecordFile(periodPath_, TGehaltRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        if (!sameRecordAt(content, TGehaltRec::kSize, position, shown)) {
            outcome = ChangeOutcome::ChangedElsewhere;
            return Status{};
        }
        overwriteRecord(content, position, encodeRecord(period), changed);
        return Status{};
    });
    if (!content) return content.error();
    return outcome;
}

Expected<ChangeOutcome> StaffRegister::erasePeriod(std::size_t position, ByteView shown, FileWait& wait) const {
    ChangeOutcome outcome = ChangeOutcome::Done;
    auto content = changeRecordFile(periodPath_, TGehaltRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        if (!sameRecordAt(content, TGehaltRec::kSize, position, shown)) {
            outcome = ChangeOutcome::ChangedElsewhere;
            return Status{};
        }
        removeRecord(content, TGehaltRec::kSize, position, changed);
        return Status{};
    });
    if (!content) return content.error();
    return outcome;
}

}  // namespace solvendix
