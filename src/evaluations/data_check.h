#pragma once
// Consistency check of the program's files: every record file of the data folder
// and the settings record are read (never written) and every fault found is
// listed, so that damage can be found before a window trips over it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "evaluations/record_catalog.h"
#include "store/file_wait.h"

namespace solvendix {

struct DataProblem {
    std::string file;                   // the bare file name, or the folder for a missing data folder
    std::optional<std::size_t> record;  // 1-based record number; none for the file as a whole
    std::string problem;                // German, one line

    friend bool operator==(const DataProblem&, const DataProblem&) = default;
};

// The whole records of a file and the count of bytes after the last of them.
struct RecordFileContent {
    Bytes records;
    std::size_t trailingBytes = 0;
};

// Reads a file of the catalogue as a whole: data-folder files under a shared
// lock (waiting through `wait` while another copy writes), the program-folder
// records without one, as the program itself treats them.
Expected<RecordFileContent> readRecordFileContent(const std::string& path, const CatalogEntry& entry, FileWait& wait);

// Whether a day number can be shown as a date "dd.mm.yyyy" (years 1 to 9999).
bool isShowableDate(double dayNumber);

// The faults of one file's records: running numbers, string length bytes,
// numbers that are no finite value, dates outside the holiday calendar's years
// (but for 0, the unset date), bytes after
// the last whole record, and the rules particular to a file (the cash book's
// opening record, the single record of the opening balance).
std::vector<DataProblem> checkRecords(const CatalogEntry& entry, ByteView records, std::size_t trailingBytes);

// The faults of the settings record, given the whole file: its size and the
// fields the other parts of the program index or convert.
std::vector<DataProblem> checkSettingsRecord(ByteView fileBytes);

// The temporary files that interrupted saves left beside the catalogue's files
// of one folder (the program folder or the data folder), one problem each.
std::vector<DataProblem> leftoverTemporaryFileProblems(const std::string& folder, FileFolder which);

// Checks every file of the catalogue that exists in `dataFolder`, and lists the
// temporary files interrupted saves left there. A file that
// cannot be read (busy past the wait, no rights) and a missing data folder are
// listed as problems too.
std::vector<DataProblem> checkDataFolder(const std::string& dataFolder, FileWait& wait);

}  // namespace solvendix
