#pragma once
// The names the invoice windows offer: the `Firma` of every customer or
// supplier record, in file order.

#include <string>
#include <vector>

#include "core/expected.h"
#include "store/file_wait.h"

namespace solvendix {

Expected<std::vector<std::string>> readPartnerNames(const std::string& masterPath, FileWait& wait);

}  // namespace solvendix
