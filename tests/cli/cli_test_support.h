#pragma once
// Running solvendix-cli inside a test: a temporary program folder with a
// settings record naming a data folder inside it, and hand-made record bytes.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/record_codec.h"
#include "support/temp_folder.h"

namespace solvendix::testing {

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// A control character (C0, DEL or C1) written raw; line breaks are allowed.
bool hasRawControl(std::string_view text);

CliResult runCli(const std::vector<std::string>& args,
                 std::chrono::milliseconds fileWaitLimit = std::chrono::milliseconds(10000));

class CliFolders {
public:
    // Writes "Solvendix.ini" with the defaults (data folder "SolvendixDaten" inside
    // the program folder) and creates the data folder.
    CliFolders();

    const std::string& programFolder() const { return folder_.path(); }
    std::string dataFolder() const { return folder_.file("SolvendixDaten"); }
    std::string dataFile(const std::string& name) const { return dataFolder() + "/" + name; }
    void writeProgramFile(const std::string& name, const Bytes& bytes) const { folder_.write(name, bytes); }
    void writeDataFile(const std::string& name, const Bytes& bytes) const { folder_.write("SolvendixDaten/" + name, bytes); }
    // Runs with --program-folder set to this program folder.
    CliResult run(std::vector<std::string> args,
                  std::chrono::milliseconds fileWaitLimit = std::chrono::milliseconds(10000)) const;

private:
    TempFolder folder_;
};

// Little-endian values and length-prefixed Windows-1252 strings at byte offsets.
void putU16(Bytes& record, std::size_t offset, std::uint16_t value);
void putI32(Bytes& record, std::size_t offset, std::int32_t value);
void putSingle(Bytes& record, std::size_t offset, float value);
void putDouble(Bytes& record, std::size_t offset, double value);
void putString(Bytes& record, std::size_t offset, std::string_view cp1252);
Bytes joined(const std::vector<Bytes>& parts);

// The number of lines of a text (each ended by '\n').
std::size_t lineCount(std::string_view text);

}  // namespace solvendix::testing
