// Random bytes in every record layout of the program: dump and check must
// neither crash nor print anything but valid JSON, whatever the files hold.

#include <random>

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "evaluations/record_catalog.h"

namespace solvendix::testing {
namespace {

Bytes randomBytes(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

TEST(CliRandomRecords, DumpAndCheckSurviveRandomBytesInEveryLayout) {
    std::mt19937 random(20070307);
    const CliFolders folders;
    const TempFolder programFiles;  // random program-folder records lie apart from the real settings
    constexpr std::size_t kRecordsPerFile = 16;

    std::size_t index = 0;
    for (const CatalogEntry& entry : fileCatalog()) {
        const std::string name(entry.fileName);
        const std::size_t recordSize = entry.layout.recordSize;
        const std::size_t trailing = index++ % 2 == 0 ? 0 : random() % recordSize;
        const Bytes bytes = randomBytes(random, kRecordsPerFile * recordSize + trailing);
        std::string path;
        if (entry.folder == FileFolder::Data) {
            folders.writeDataFile(name, bytes);
            path = folders.dataFile(name);
        } else {
            programFiles.write(name, bytes);
            path = programFiles.file(name);
        }

        const CliResult json = runCli({"--format", "json", "dump", path});
        EXPECT_EQ(json.code, 0) << name << ": " << json.err;
        EXPECT_EQ(jsonFault(json.out), "") << name;
        EXPECT_NE(json.out.find("\"trailing_bytes\": " + std::to_string(trailing) + "}"), std::string::npos) << name;
        for (const char* format : {"table", "csv"}) {
            const CliResult text = runCli({"--format", format, "dump", path});
            EXPECT_EQ(text.code, 0) << name << " " << format;
            EXPECT_GE(lineCount(text.out), kRecordsPerFile + 1) << name << " " << format;
        }
    }

    const CliResult check = folders.run({"--format", "json", "check"});
    EXPECT_EQ(check.code, 2);
    EXPECT_EQ(jsonFault(check.out), "");
    EXPECT_GT(lineCount(folders.run({"check"}).out), 2u);

    // Random settings records: the data folder they name is nonsense, the check still ends.
    for (int i = 0; i < 8; ++i) {
        const TempFolder program;
        program.write("Solvendix.ini", randomBytes(random, 288));
        const CliResult result = runCli({"--format", "json", "--program-folder", program.path(), "check"});
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(jsonFault(result.out), "") << result.out;
    }
}

}  // namespace
}  // namespace solvendix::testing
