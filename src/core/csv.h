#pragma once
// ';'-separated lines, as the command-line tool's CSV output and the export of
// the forecast write them: control characters escaped (see printable), fields
// holding ';', '"' or a line break quoted with doubled quotes.

#include <ostream>
#include <string>
#include <vector>

namespace solvendix {

void writeCsvLine(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace solvendix
