/*
 * Runs the command line inside the test process. runCli hands the arguments to cli::run with two
 * string streams and returns the exit code together with everything written to each stream.
 * CliFolders builds a temporary program folder holding a default settings record and its data
 * folder, and its run puts --program-folder in front of the caller's arguments. The put helpers
 * write raw values into record byte buffers, while hasRawControl and lineCount inspect the
 * captured text.
 */
#include "cli/cli_test_support.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "store/settings.h"

namespace solvendix::testing {

bool hasRawControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tab and carriage return count as raw as well; '\n' is the only control let through.
        if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
        // In UTF-8 a C1 control from U+0080 to U+009F is 0xC2 followed by 0x80 to 0x9F, so such a
        // pair is flagged.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
    }
    return false;
}

CliResult runCli(const std::vector<std::string>& args, std::chrono::milliseconds fileWaitLimit) {
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    // fileWaitLimit bounds how long the run waits for a record file held by someone else. Tests
    // pass 50 ms to give up quickly.
    result.code = cli::run(args, out, err, cli::RunOptions{fileWaitLimit});
    result.out = out.str();
    result.err = err.str();
    return result;
}

CliFolders::CliFolders() {
    // Writes the settings first, then creates the data folder they name, so every run finds both.
    folder_.write(std::string(kSettingsFileName), encodeRecord(defaultSettings(folder_.path())));
    std::filesystem::create_directory(dataFolder());
}

CliResult CliFolders::run(std::vector<std::string> args, std::chrono::milliseconds fileWaitLimit) const {
    // Prefixing leaves the caller's own arguments in their order after the program folder.
    args.insert(args.begin(), {"--program-folder", programFolder()});
    return runCli(args, fileWaitLimit);
}

namespace {
template <class T>
void put(Bytes& record, std::size_t offset, T value) {
    // Copies the value's bytes in host order. The record must already hold offset + sizeof value
    // bytes.
    std::memcpy(record.data() + offset, &value, sizeof value);
}
}  // namespace

void putU16(Bytes& record, std::size_t offset, std::uint16_t value) { put(record, offset, value); }
void putI32(Bytes& record, std::size_t offset, std::int32_t value) { put(record, offset, value); }
void putSingle(Bytes& record, std::size_t offset, float value) { put(record, offset, value); }
void putDouble(Bytes& record, std::size_t offset, double value) { put(record, offset, value); }

void putString(Bytes& record, std::size_t offset, std::string_view cp1252) {
    // Writes one length byte, then the text: "Miete" at offset 16 puts 5 at 16 and the letters at
    // 17 to 21. The record needs that room, and the text must fit in 255 bytes.
    record[offset] = static_cast<std::uint8_t>(cp1252.size());
    std::memcpy(record.data() + offset + 1, cp1252.data(), cp1252.size());
}

Bytes joined(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Counts '\n' only, so a last line without one is not counted, and "" gives 0.
std::size_t lineCount(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace solvendix::testing
