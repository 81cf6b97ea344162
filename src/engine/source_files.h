#pragma once
// Reading the files the tax engine draws on: a file that is not there at all is
// simply no source; anything else of that name (a folder, a file that cannot be
// read) ends the run with its fault.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "store/file_wait.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace solvendix {

template <class R>
Expected<std::optional<std::vector<R>>> readSourceIfPresent(std::string_view dataFolder, std::string_view fileName,
                                                            FileWait& wait) {
    const std::string path = pathIn(dataFolder, fileName);
    if (nothingAt(path)) return std::optional<std::vector<R>>{};
    auto records = readRecords<R>(path, wait);
    if (!records) return records.error();
    return std::optional<std::vector<R>>{std::move(*records)};
}

}  // namespace solvendix
