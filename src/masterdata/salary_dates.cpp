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

std::vector<double> datesOf(ByteView content) {
    std::vector<double> dates;
    dates.reserve(content.size() / kSize);
    for (std::size_t i = 0; i < content.size() / kSize; ++i) dates.push_back(loadScalar<double>(content, i * kSize));
    return dates;
}

Bytes bytesOf(double date) {
    Bytes bytes(kSize);
    storeScalar<double>(bytes, 0, date);
    return bytes;
}

}  // namespace

SalaryDates::SalaryDates(const std::string& dataFolder) : path_(dataFolder + std::string(kSalaryDateFileName)) {}

Status SalaryDates::ensureFile() const {
    if (fileExists(path_)) return {};
    return RecordFile::createIfMissing(path_);
}

Expected<std::vector<double>> SalaryDates::read(FileWait& wait) const {
    auto file = RecordFile::open(path_, kSize, FileAccess::Read, wait);
    if (!file) return file.error();
    auto content = file->readAll();
    if (!content) return content.error();
    return datesOf(*content);
}

Expected<SalaryDatesUpdate> SalaryDates::add(double date, FileWait& wait) const {
    auto content = changeRecordFile(path_, kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        appendRecord(content, bytesOf(date), changed);
        exchangeSortContent(content, kSize, 0, 0, changed);
        return Status{};
    });
    if (!content) return content.error();
    return SalaryDatesUpdate{datesOf(*content)};
}

Expected<SalaryDatesUpdate> SalaryDates::erase(std::size_t index, double shown, FileWait& wait) const {
    bool refused = false;
    auto content = changeRecordFile(path_, kSize, wait, [&](Bytes& content, ChangedRecords& changed) {
        if (!sameRecordAt(content, kSize, index, bytesOf(shown))) {
            refused = true;
            return Status{};
        }
        removeRecord(content, kSize, index, changed);
        exchangeSortContent(content, kSize, 0, 0, changed);
        return Status{};
    });
    if (!content) return content.error();
    return SalaryDatesUpdate{datesOf(*content), refused};
}

Expected<std::optional<float>> netPayOfAllPeriodsOn(const std::string& dataFolder, double date, FileWait& wait) {
    const std::string path = dataFolder + std::string(kSalaryPeriodFileName);
    if (nothingAt(path)) return std::optional<float>{};
    auto periods = readRecords<TGehaltRec>(path, wait);
    if (!periods) return periods.error();
    return std::optional<float>{netPayDueOn(*periods, date)};
}

}  // namespace solvendix
