/*
 * Carries out each customer or supplier file action on its own: open or change the file, then
 * close it. `page` reads one record by number. `append` adds a record, creating the file first
 * when it is missing. `change` and `erase` both go through `changeShownPartner`, which writes only
 * when the record at the given number still holds the bytes the window showed. A file that
 * disappears before or during an action becomes a Missing result, not an error.
 */
#include "masterdata/partner_book.h"

#include <algorithm>

#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

// Both partner files use this record size (530 bytes).
constexpr std::size_t kSize = TKundeRec::kSize;

// The number of the record that holds exactly `shown`, 0 when none does.
std::size_t numberOf(ByteView content, ByteView shown) {
    // Integer division counts only whole records.
    const std::size_t count = content.size() / kSize;
    for (std::size_t index = 0; index < count; ++index)
        if (sameRecordAt(content, kSize, index, shown)) return index + 1;
    return 0;
}

// Changes or deletes the record with `number` (1 = first) when it still holds
// `shown`; `change` as for changeShownRecord. A file gone meanwhile is Missing.
template <class Change>
Expected<PartnerChange> changeShownPartner(const std::string& path, std::size_t number, ByteView shown,
                                           FileWait& wait, Change&& change) {
    // A file that is already gone reports Missing without attempting the change.
    if (nothingAt(path)) return PartnerChange{PartnerOutcome::Missing};
    // Number 0 gives a position past the end: never the shown record.
    auto update = changeShownRecord(path, kSize, number - 1, shown, wait, change);
    if (!update) {
        // A failure is checked again. If the file vanished meanwhile the result is Missing; any
        // other failure passes on as the error.
        if (nothingAt(path)) return PartnerChange{PartnerOutcome::Missing};
        return update.error();
    }
    // Searches the content left after the attempt, so the window can jump to where the shown
    // record stands now (0 when it is gone).
    if (update->changedElsewhere)
        return PartnerChange{PartnerOutcome::ChangedElsewhere, numberOf(update->content, shown)};
    return PartnerChange{};
}

}  // namespace

// `describe` visits the fields in record order, so the texts come out Firma first and Konto last.
std::vector<std::string> partnerTexts(const TKundeRec& record) {
    std::vector<std::string> texts;
    TKundeRec::describe(record, [&](const FieldInfo&, const std::string& text) { texts.push_back(text); });
    return texts;
}

// `index` counts the fields visited. Texts beyond the tenth are ignored, and fields with no text
// keep their default empty string.
TKundeRec partnerRecord(const std::vector<std::string>& texts) {
    TKundeRec record;
    std::size_t index = 0;
    TKundeRec::describe(record, [&](const FieldInfo&, std::string& text) {
        if (index < texts.size()) text = texts[index];
        ++index;
    });
    return record;
}

// The path is the folder string with the file name appended directly; no separator is added.
PartnerBook::PartnerBook(const PartnerFile& file, const std::string& dataFolder)
    : file_(&file), path_(dataFolder + std::string(file.fileName)) {}

bool PartnerBook::vanished() const { return nothingAt(path_); }

Expected<PartnerPage> PartnerBook::page(std::size_t number, FileWait& wait) const {
    PartnerPage page;
    // A missing file gives the default page: state Missing, number 0, count 0.
    if (vanished()) return page;
    auto opened = RecordFile::open(path_, kSize, FileAccess::Read, wait);
    if (!opened) {
        // An open that fails because the file vanished meanwhile still gives the Missing page.
        if (vanished()) return page;
        return opened.error();
    }
    page.count = opened->recordCount();
    // An empty file leaves `number` at 0, so `hasNext` and `hasPrevious` are both false.
    if (page.count == 0) {
        page.state = PartnerFileState::Empty;
        return page;
    }
    // With 5 records, asking for number 7 gives 5 and asking for 0 gives 1.
    page.number = std::clamp<std::size_t>(number, 1, page.count);
    auto record = opened->readRecord(page.number - 1);
    if (!record) return record.error();
    page.shown = std::move(*record);
    page.state = PartnerFileState::Shown;
    return page;
}

Expected<PartnerChange> PartnerBook::append(const TKundeRec& record, FileWait& wait) const {
    // The file is created before appending, so the first record can go into a file that did not
    // exist.
    if (vanished())
        if (auto created = RecordFile::createIfMissing(path_); !created) return created.error();
    auto appended = appendRecord(path_, record, wait, kMaxCustomerRecords);
    if (!appended) {
        if (vanished()) return PartnerChange{PartnerOutcome::Missing};
        return appended.error();
    }
    // A full file gives the outcome Full and writes nothing.
    return PartnerChange{*appended == AppendOutcome::FileFull ? PartnerOutcome::Full : PartnerOutcome::Done};
}

Expected<PartnerChange> PartnerBook::change(std::size_t number, ByteView shown, const TKundeRec& record,
                                            FileWait& wait) const {
    // The lambda receives the 0-based position and encodes the whole new record over the old bytes
    // there.
    return changeShownPartner(path_, number, shown, wait,
                              [&](Bytes& content, std::size_t index, ChangedRecords& changed) {
                                  overwriteRecord(content, index, encodeRecord(record), changed);
                              });
}

Expected<PartnerChange> PartnerBook::erase(std::size_t number, ByteView shown, FileWait& wait) const {
    // Removing shifts every later record up one place, so their numbers drop by one.
    return changeShownPartner(path_, number, shown, wait,
                              [](Bytes& content, std::size_t index, ChangedRecords& changed) {
                                  removeRecord(content, kSize, index, changed);
                              });
}

}  // namespace solvendix
