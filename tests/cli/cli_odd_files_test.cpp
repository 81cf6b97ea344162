// Odd paths and files: something that is not a file where a record or the
// settings should be, a NUL byte in the stored data folder, control characters in
// texts and paths, and leftovers of an interrupted save. The tool ends at once
// with one clear line and never passes a control character to the terminal.

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

namespace fs = std::filesystem;

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

void writeSettings(const CliFolders& folders, const std::string& dataFolder) {
    TIniRec settings = defaultSettings(folders.programFolder());
    settings.Datenverzeichnis = dataFolder;
    folders.writeProgramFile("Solvendix.ini", encodeRecord(settings));
}

TEST(CliOddFiles, ASettingsFileThatIsNoFileEndsEveryCommandAtOnce) {
    for (const bool fifo : {true, false}) {
        const CliFolders folders;
        const std::string settings = folders.programFolder() + "/Solvendix.ini";
        fs::remove(settings);
        if (fifo)
            ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);
        else
            fs::create_directory(settings);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"check"}, {"dump", "Rechnung.dat"}, {"dump", "Solvendix.ini"}, {"vat"},
              {"payroll"}, {"holidays", "2007"}}) {
            const CliResult result = folders.run(command);
            EXPECT_EQ(result.code, 2) << command.front() << " " << fifo;
            EXPECT_EQ(lineCount(result.err), 1u) << result.err;
            EXPECT_NE(result.err.find(settings), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("keine gewöhnliche Datei"), std::string::npos) << result.err;
        }
    }
}

TEST(CliOddFiles, ARecordFileNameThatIsAFolderIsADataProblemNotAnEmptyFile) {
    const struct {
        const char* file;
        std::vector<std::string> command;
    } cases[] = {
        {"Rechnung.dat", {"vat"}},
        {"Kasse.dat", {"vat"}},
        {"GZD.dat", {"vat"}},
        {"Personal2.dat", {"payroll"}},
        {"Raumkosten.dat", {"dump", "Raumkosten.dat"}},
        {"Kredit.dat", {"check"}},
    };
    for (const auto& c : cases) {
        const CliFolders folders;
        if (std::string(c.file) == "GZD.dat") {
            // Benefits in kind are read only when the salary periods are there too.
            folders.writeDataFile("Personal2.dat", {});
        }
        fs::remove(folders.dataFile(c.file));
        fs::create_directory(folders.dataFile(c.file));
        const CliResult result = folders.run(c.command);
        const std::string& said = c.command.front() == "check" ? result.out : result.err;
        EXPECT_EQ(result.code, 2) << c.file << ": " << result.out;
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
        EXPECT_NE(said.find("keine gewöhnliche Datei"), std::string::npos) << c.file << ": " << said;
    }
}

TEST(CliOddFiles, ANulByteInTheStoredDataFolderIsOneClearLine) {
    const CliFolders folders;
    writeSettings(folders, folders.dataFolder() + std::string("\0/anders", 8));

    const CliResult check = folders.run({"--format", "csv", "check"});
    EXPECT_EQ(check.code, 2);
    EXPECT_EQ(lineCount(check.out), 2u) << check.out;  // the header and the one problem
    EXPECT_NE(check.out.find("Nullbyte"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("keine gewöhnliche Datei"), std::string::npos) << check.out;

    for (const char* command : {"vat", "payroll"}) {
        const CliResult result = folders.run({command});
        EXPECT_EQ(result.code, 2) << command;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
        EXPECT_NE(result.err.find("Nullbyte"), std::string::npos) << result.err;
    }
}

TEST(CliOddFiles, ControlCharactersFromFilesAndPathsAreEscaped) {
    const CliFolders folders;
    // A cost type text holding an escape sequence and a C1 control (byte 0x9B is
    // "›" in Windows-1252, but 0x81 is undefined there and stays a control).
    Bytes cost(120, 0);
    putU16(cost, 0, 1);
    putString(cost, 16, "Miete\x1B[2J\x81" "B\x07");
    folders.writeDataFile("Raumkosten.dat", cost);
    for (const char* format : {"table", "csv", "json"}) {
        const CliResult result = folders.run({"--format", format, "dump", "Raumkosten.dat"});
        EXPECT_EQ(result.code, 0) << format;
        EXPECT_FALSE(hasRawControl(result.out)) << format << ": " << result.out;
        const std::string escaped = std::string(format) == "json" ? "Miete\\u001b[2J\\u0081B\\u0007"
                                                                   : "Miete\\x1B[2J\\u0081B\\x07";
        EXPECT_NE(result.out.find(escaped), std::string::npos) << result.out;
    }
    // A data folder whose stored path holds an escape: the message names it escaped.
    writeSettings(folders, folders.programFolder() + "/Daten\x1B[31m");
    const CliResult missing = folders.run({"vat"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_FALSE(hasRawControl(missing.err)) << missing.err;
    EXPECT_NE(missing.err.find("Daten\\x1B[31m"), std::string::npos) << missing.err;
    const CliResult check = folders.run({"check"});
    EXPECT_FALSE(hasRawControl(check.out)) << check.out;
    // An argument is echoed escaped too.
    const CliResult usage = runCli({"dump", "Rech\x1B]0;x\x07nung.dat"});
    EXPECT_EQ(usage.code, 1);
    EXPECT_FALSE(hasRawControl(usage.err)) << usage.err;
}

TEST(CliOddFiles, CheckNamesTheLeftoversOfAnInterruptedSave) {
    const CliFolders folders;
    folders.writeDataFile("Raumkosten.dat", {});
    folders.writeDataFile("Raumkosten.dat.tmp.a1B2c3", Bytes(120, 0));
    folders.writeDataFile("Kasse.dat.tmp", Bytes(3, 0));
    folders.writeProgramFile("Solvendix.ini.tmp.Zz9Yy8", Bytes(288, 0));

    const CliResult check = folders.run({"--format", "json", "check"});
    EXPECT_EQ(check.code, 2);
    EXPECT_EQ(jsonFault(check.out), "");
    EXPECT_EQ(count(check.out, "temporäre Datei"), 3u) << check.out;
    for (const std::string& leftover :
         {folders.dataFile("Raumkosten.dat.tmp.a1B2c3"), folders.dataFile("Kasse.dat.tmp"),
          folders.programFolder() + "/Solvendix.ini.tmp.Zz9Yy8"})
        EXPECT_NE(check.out.find(leftover), std::string::npos) << leftover << "\n" << check.out;
    // check only reads: the leftovers stay.
    EXPECT_TRUE(fs::exists(folders.dataFile("Kasse.dat.tmp")));
}

}  // namespace
}  // namespace solvendix::testing
