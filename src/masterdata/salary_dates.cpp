/*
 * Keeps the salary payment dates of "GZD.dat" through a `SalaryDates` object that holds only the
 * file path. `read` decodes the whole file into plain dates. `add` and `erase` change the content
 * under the store's change helpers and sort it again by the date field. Both then return the dates
 * as the action left them. A separate function sums the net pay due on one date over every salary
 * period.
 */
#include "masterdata/salary_dates.h"

#include "masterdata/salary_date_record.h"
#include "masterdata/salary_derivations.h"
#include "masterdata/staff_records.h"
#include "store/record_changes.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

constexpr std::size_t kSize = TGZDRec::kSize;

// Reserves room for one date per whole 8-byte record.
std::vector<double> datesOf(ByteView content) {
    std::vector<double> dates;
    dates.reserve(content.size() / kSize);
    for (const TGZDRec& record : decodeRecords<TGZDRec>(content)) dates.push_back(record.Datum);
    return dates;
}

// `erase` compares the record at the list position against these bytes, so the listed value must
// encode to the same 8 bytes the file holds.
Bytes bytesOf(double date) {
    TGZDRec record;
    record.Datum = date;
    return encodeRecord(record);
}

// The sort key of the file: the date.
std::size_t dateOffset() {
    // The sort key is looked up by name, once, so it follows the record layout.
    static const std::size_t offset = fieldNamed<TGZDRec>("Datum").offset;
    return offset;
}

}  // namespace

SalaryDates::SalaryDates(const std::string& dataFolder) : path_(dataFolder + std::string(kSalaryDateFileName)) {}

Status SalaryDates::ensureFile() const {
    // An existing file is left untouched.
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<std::vector<double>> SalaryDates::read(FileWait& wait) const {
    auto content = readContent(path_, kSize, wait);
    if (!content) return content.error();
    return datesOf(*content);
}

Expected<SalaryDatesUpdate> SalaryDates::add(double date, FileWait& wait) const {
    // Appending first and then sorting places the new date in order. A duplicate date is kept as a
    // second record.
    auto content = changeRecordFile(path_, kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        appendRecord(content, bytesOf(date), changed);
        exchangeSortContent(content, kSize, dateOffset(), 0, changed);
        return Status{};
    });
    if (!content) return content.error();
    // The list is rebuilt from the content as written, not from the previous list plus the new
    // date.
    return SalaryDatesUpdate{datesOf(*content)};
}

Expected<SalaryDatesUpdate> SalaryDates::erase(std::size_t index, double shown, FileWait& wait) const {
    // The list position is used directly as the record index; this holds because the file and the
    // list share one order.
    auto erased = changeShownRecord(path_, kSize, index, bytesOf(shown), wait,
                                    [](Bytes& content, std::size_t at, ChangedRecords& changed) {
                                        removeRecord(content, kSize, at, changed);
                                        exchangeSortContent(content, kSize, dateOffset(), 0, changed);
                                    });
    if (!erased) return erased.error();
    // When the date had moved, the current content is still returned so the list can be refreshed.
    return SalaryDatesUpdate{datesOf(erased->content), erased->changedElsewhere};
}

Expected<std::optional<float>> netPayOfAllPeriodsOn(const std::string& dataFolder, double date, FileWait& wait) {
    const std::string path = dataFolder + std::string(kSalaryPeriodFileName);
    // A missing salary period file yields no value, which is different from a sum of 0.
    if (nothingAt(path)) return std::optional<float>{};
    auto periods = readRecords<TGehaltRec>(path, wait);
    if (!periods) return periods.error();
    return std::optional<float>{netPayDueOn(*periods, date)};
}

}  // namespace solvendix
