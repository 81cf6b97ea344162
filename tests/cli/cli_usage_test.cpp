// The command line itself: options, usage errors, the settings lookup, busy files.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_test_support.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

// Each case must give exit 1 and print nothing on stdout. The first stderr line must be
// "solvendix-cli: " plus the message, followed by the usage text.
TEST(CliUsage, WrongUsageNamesTheFaultAndShowsTheUsageWithExitOne) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "Kein Befehl angegeben."},
        {{"frobnicate"}, "Unbekannter Befehl: frobnicate"},
        {{"--verbose", "check"}, "Unbekannte Option: --verbose"},
        {{"--format", "xml", "check"}, "Unbekanntes Format: \"xml\" (möglich: table, json, csv)."},
        {{"--format=", "check"}, "Unbekanntes Format: \"\" (möglich: table, json, csv)."},
        {{"--today", "31.02.2007", "check"}, "Ungültiges Datum für --today: \"31.02.2007\" (erwartet TT.MM.JJJJ)."},
        {{"--today", "2007-03-01", "check"}, "Ungültiges Datum für --today: \"2007-03-01\" (erwartet TT.MM.JJJJ)."},
        {{"check", "--program-folder"}, "Die Option --program-folder braucht einen Wert."},
        {{"--program-folder", "", "check"}, "Der Programmordner darf nicht leer sein."},
        {{"dump"}, "Zu wenige Argumente für dump."},
        {{"dump", "Kasse.dat", "Rechnung.dat"}, "Zu viele Argumente für dump: Rechnung.dat"},
        {{"dump", "--all", "Kasse.dat"}, "Unbekannte Option für dump: --all"},
        {{"check", "extra"}, "Zu viele Argumente für check: extra"},
        {{"check", "--state", "3"}, "Unbekannte Option für check: --state"},
    };
    for (const auto& c : cases) {
        // No program folder is set up for these calls, so each fault must be found from the
        // arguments alone.
        const CliResult result = runCli(c.args);
        const std::string call = ::testing::PrintToString(c.args);
        EXPECT_EQ(result.code, 1) << call;
        EXPECT_EQ(result.out, "") << call;
        // Compares only the first line. Without a newline, find gives npos and substr keeps the
        // whole text.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "solvendix-cli: " + c.message) << call;
        EXPECT_NE(result.err.find("\nAufruf: solvendix-cli [--program-folder ORDNER]"), std::string::npos) << call;
    }
}

TEST(CliUsage, AnUnknownFileNameIsWrongUsageListingTheKnownFiles) {
    // An unknown file name is wrong usage with exit 1, and the message lists the known names with
    // the settings file first.
    const CliResult result = runCli({"dump", "Kasse.txt"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("Unbekannte Datei: \"Kasse.txt\". Bekannt sind: Solvendix.ini, PZF.dat, Version.dat, "
                              "Kunden.dat"),
              std::string::npos)
        << result.err;
}

TEST(CliUsage, HelpListsEveryCommandOfTheTable) {
    const CliResult result = runCli({"--help"});
    // Help succeeds with exit 0 and writes only to stdout.
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
    // Each command name from commandTable must start an indented help line and be followed by a
    // space.
    for (const cli::Command& command : cli::commandTable())
        EXPECT_NE(result.out.find("\n  " + std::string(command.name) + " "), std::string::npos) << command.name;
}

TEST(CliUsage, GlobalOptionsMayFollowTheCommandAndTakeAnEqualsSign) {
    const CliFolders folders;
    // The fresh folders hold no problems, so check exits 0, and --format placed after the command
    // still takes effect.
    const CliResult after = folders.run({"check", "--format", "json"});
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(after.out, "{\"problems\": []}\n");
    // The name=value form works for both global options. CSV with no problems is the header line
    // alone.
    const CliResult equals = runCli({"--format=csv", "--program-folder=" + folders.programFolder(), "check"});
    EXPECT_EQ(equals.code, 0) << equals.err;
    EXPECT_EQ(equals.out, "Datei;Datensatz;Problem\n");
}

TEST(CliSettings, AMissingOrDamagedSettingsRecordIsOneLineNamingItWithExitTwo) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> settings;  // empty: no settings file at all
        std::vector<std::string> command;
        std::string mustContain;
    } cases[] = {
        {"missing, check", {}, {"check"}, "Solvendix.ini fehlt"},
        {"missing, dump of a data file", {}, {"dump", "Kasse.dat"}, "Solvendix.ini fehlt"},
        {"too short, dump", Bytes(100, 0), {"dump", "Rechnung.dat"}, "Solvendix.ini ist beschädigt"},
    };
    for (const auto& c : cases) {
        const TempFolder program;
        // Cases with no bytes write nothing, so the lookup finds no settings file.
        if (!c.settings.empty()) program.write("Solvendix.ini", c.settings);
        std::vector<std::string> args = {"--program-folder", program.path()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const CliResult result = runCli(args);
        EXPECT_EQ(result.code, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(lineCount(result.err), 1u) << c.name << ": " << result.err;
        // The message names the full settings path inside the given program folder.
        EXPECT_NE(result.err.find(program.path() + "/Solvendix.ini"), std::string::npos) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.mustContain), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST(CliSettings, ARelativeDataFolderCountsFromTheProgramFolder) {
    const CliFolders folders;
    TIniRec settings = defaultSettings(folders.programFolder());
    // The stored name is relative, so the dump below only finds Knt_Stand.dat if the name is
    // joined to the program folder.
    settings.Datenverzeichnis = "SolvendixDaten";
    folders.writeProgramFile("Solvendix.ini", encodeRecord(settings));
    Bytes balance(16, 0);
    // A 16-byte balance record: the float 250.5 at offset 0, then zero bytes, which the dump shows
    // as the date 30.12.1899.
    putSingle(balance, 0, 250.5f);
    folders.writeDataFile("Knt_Stand.dat", balance);
    const CliResult result = folders.run({"--format", "csv", "dump", "Knt_Stand.dat"});
    EXPECT_EQ(result.code, 0) << result.err;
    // CSV writes the amount with a decimal comma.
    EXPECT_EQ(result.out, "Betrag;Datum\n250,5;30.12.1899\n");
}

TEST(CliFiles, AFileHeldByAnotherCopyIsWaitedForThenGivenUpWithExitTwo) {
    const CliFolders folders;
    Bytes balance(16, 0);
    folders.writeDataFile("Knt_Stand.dat", balance);
    // Another copy of the program writing the file holds its exclusive lock.
    const int fd = ::open(folders.dataFile("Knt_Stand.dat").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Zero-initialised, so l_start and l_len are 0 and the lock covers the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An open-file-description lock conflicts with other open descriptions even in the same
    // process. cli::run runs in this process, and a classic F_SETLK lock would not block the
    // process's own opens.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    // A 50 ms wait keeps the test short before the run gives up with exit 2 and one line.
    const CliResult dump = folders.run({"dump", "Knt_Stand.dat"}, std::chrono::milliseconds(50));
    EXPECT_EQ(dump.code, 2);
    EXPECT_EQ(dump.out, "");
    EXPECT_EQ(lineCount(dump.err), 1u) << dump.err;
    EXPECT_NE(dump.err.find(folders.dataFile("Knt_Stand.dat") + " wird von einem anderen Programm benutzt."),
              std::string::npos)
        << dump.err;

    const CliResult check = folders.run({"--format", "csv", "check"}, std::chrono::milliseconds(50));
    EXPECT_EQ(check.code, 2);
    // check reports the busy file as a problem row with an empty record column, and still exits 2.
    EXPECT_NE(check.out.find("\nKnt_Stand.dat;;Die Datei " + folders.dataFile("Knt_Stand.dat") +
                             " wird von einem anderen Programm benutzt. Der Vorgang wurde abgebrochen.\n"),
              std::string::npos)
        << check.out;
    ::close(fd);

    // Once close drops the lock, the same dump succeeds.
    EXPECT_EQ(folders.run({"dump", "Knt_Stand.dat"}, std::chrono::milliseconds(50)).code, 0);
}

TEST(CliOutput, AResultThatCannotBeWrittenIsNoSuccess) {
    const CliFolders folders;
    std::ostringstream out;
    // A stream in a bad state accepts no output, so even a problem-free check must end with exit
    // 2.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    // Called directly, without the helper, so the default run options apply.
    EXPECT_EQ(cli::run({"--program-folder", folders.programFolder(), "check"}, out, err), 2);
    EXPECT_EQ(err.str(), "solvendix-cli: Die Ausgabe konnte nicht vollständig geschrieben werden.\n");
}

}  // namespace
}  // namespace solvendix::testing
