#pragma once
// When the data were last changed: the latest modification time of the record
// files ("*.dat") of the data folder.

#include <optional>
#include <string>

#include "core/expected.h"

namespace solvendix {

struct DataChange {
    std::string date;  // "dd.mm.yyyy", local time
    std::string time;  // "hh:mm"
};

// The latest modification among the files of `dataFolder` whose name ends in
// ".dat" (in any letter case), to the minute; none when there is no such file.
// A folder that cannot be listed is an error naming it.
Expected<std::optional<DataChange>> latestDataChange(const std::string& dataFolder);

}  // namespace solvendix
