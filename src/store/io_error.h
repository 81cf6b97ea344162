#pragma once
// German texts for failed file actions.

#include <string>

#include "core/expected.h"

namespace solvendix {

// "Ein-/Ausgabefehler bei Datei <path>: <reason>" with the reason taken from errno.
Error ioError(const std::string& path, int errorNumber);
std::string describeErrno(int errorNumber);

}  // namespace solvendix
