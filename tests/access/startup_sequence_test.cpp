/*
 * Runs the startup sequence against temporary program folders and checks both its result and the
 * exact order of window calls, captured by a recording window. The cases cover a first start, an
 * active program password, kept settings, a moved or unreachable data folder, paths the settings
 * cannot hold, non-file entries named like the settings, early ends and folders that cannot be
 * created. After each run the tests look at which of the data folder, Solvendix.ini and
 * Version.dat exist. Where a step fails, none of the files checked after it are written.
 */
#include "access/startup_sequence.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "access/password.h"
#include "store/create_folder.h"
#include "store/settings.h"
#include "store/version_record.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

namespace fs = std::filesystem;

// Records what the sequence asked of the window, in order.
class RecordingWindow final : public StartupWindow {
public:
    void showError(const std::string& text) override { events.push_back("error: " + text); }
    bool askYesNo(const std::string& text) override {
        events.push_back("question: " + text);
        // The answer is fixed per run, so the moved-folder test can go through once answering yes
        // and once answering no.
        return answerYes;
    }
    void removeMenu() override { events.push_back("menu removed"); }
    void showPasswordPanel() override { events.push_back("password panel"); }
    void buildMenu() override { events.push_back("menu built"); }

    bool answerYes = true;
    std::vector<std::string> events;
};

// Builds the expected event text in the same format the recording window writes errors and
// questions.
std::string error(std::string_view text) { return "error: " + std::string(text); }
std::string question() { return "question: " + std::string(kDataFolderMovedQuestion); }

// Writes a settings file whose data folder differs from the default, so the sequence finds
// existing settings; Bundesland is set to 12 as well.
void writeSettingsWithDataFolder(const std::string& programFolder, const std::string& dataFolder) {
    TIniRec settings = defaultSettings(programFolder);
    settings.Datenverzeichnis = dataFolder;
    settings.Bundesland = 12;
    ASSERT_TRUE(writeSettings(programFolder, settings));
}

TEST(StartupSequence, FirstStartCreatesDataFolderSettingsAndVersionWithoutAsking) {
    testing::TempFolder program;
    ASSERT_TRUE(PasswortFile_neu(program.path()));
    RecordingWindow window;

    // 96 dots per inch is the resolution the sequence accepts; the early-ends test shows 120
    // ending the program.
    EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Completed);

    // On a first start without a program password the window only builds the menu; no question is
    // asked even though the data folder is new.
    EXPECT_EQ(window.events, std::vector<std::string>{"menu built"});
    EXPECT_TRUE(fs::is_directory(program.file("SolvendixDaten")));
    const auto settings = readSettings(program.path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Datenverzeichnis, program.path() + "/SolvendixDaten");
    EXPECT_EQ(settings->Wochenbeginn, 2);
    // The record returned here is the one the sequence stored, so its text is the sequence's own
    // version text, not "Version 9.9".
    const auto version = updateVersionRecord(program.path(), "Version 9.9");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->VersionText, "Version 1.0");
    EXPECT_EQ(version->StartVerzeichnis, program.path());
}

TEST(StartupSequence, ProgramPasswordShowsThePanelAndTheRestStillRuns) {
    testing::TempFolder program;
    TPasswortRec passwords = defaultPasswordRecord();
    passwords.ProgPasswortAktiv = true;
    ASSERT_TRUE(writePasswordRecord(program.path(), passwords));
    RecordingWindow window;

    EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Completed);

    // The password panel stands in place of the menu build, yet the settings and version files are
    // still written.
    EXPECT_EQ(window.events, std::vector<std::string>{"password panel"});
    EXPECT_TRUE(fs::exists(program.file("Solvendix.ini")));
    EXPECT_TRUE(fs::exists(program.file("Version.dat")));
}

TEST(StartupSequence, ExistingSettingsAreKept) {
    testing::TempFolder program;
    ASSERT_TRUE(PasswortFile_neu(program.path()));
    writeSettingsWithDataFolder(program.path(), program.path());
    const Bytes before = program.read("Solvendix.ini");
    RecordingWindow window;

    EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Completed);

    // Settings already on disk are not rewritten: the file stays identical byte for byte.
    EXPECT_EQ(program.read("Solvendix.ini"), before);
    EXPECT_EQ(window.events, std::vector<std::string>{"menu built"});
}

TEST(StartupSequence, MovedDataFolderIsCreatedOnlyOnYesAndTheVersionRecordIsHandledEither) {
    for (const bool yes : {true, false}) {
        testing::TempFolder program;
        ASSERT_TRUE(PasswortFile_neu(program.path()));
        const std::string moved = program.path() + "/Daten-neu";
        writeSettingsWithDataFolder(program.path(), moved);
        RecordingWindow window;
        window.answerYes = yes;

        EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Completed) << yes;

        // The menu is built before the question about the moved folder, and the version record is
        // written whatever the answer.
        EXPECT_EQ(window.events, (std::vector<std::string>{"menu built", question()})) << yes;
        EXPECT_EQ(fs::is_directory(moved), yes);
        EXPECT_TRUE(fs::exists(program.file("Version.dat"))) << yes;
    }
}

TEST(StartupSequence, AMovedDataFolderWhoseParentIsMissingIsNotBuiltLocally) {
    // The parent stands for a network share that is not connected.
    testing::TempFolder program;
    ASSERT_TRUE(PasswortFile_neu(program.path()));
    const std::string share = program.path() + "/Netz";
    writeSettingsWithDataFolder(program.path(), share + "/Firma/Daten");
    RecordingWindow window;

    // Since createFolder makes only the last level, the missing Netz parent is reported instead of
    // built, nothing of the share appears locally and the version record is not written.
    EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Stopped);

    ASSERT_EQ(window.events.size(), 3u);
    EXPECT_EQ(window.events[1], question());
    EXPECT_EQ(window.events[2].rfind("error: Ein-/Ausgabefehler: Das Verzeichnis " + share + "/Firma/Daten", 0), 0u)
        << window.events[2];
    EXPECT_NE(window.events[2].find("Das übergeordnete Verzeichnis " + share + "/Firma fehlt"), std::string::npos)
        << window.events[2];
    EXPECT_FALSE(fs::exists(share));
    EXPECT_FALSE(fs::exists(program.file("Version.dat")));
}

TEST(StartupSequence, ADataFolderPathTheSettingsCannotHoldStopsTheFirstStart) {
    // A program folder outside Windows-1252, or too long for the 255 characters of
    // the data folder field: no settings file, no second folder under another name.
    const std::string deep = "/" + std::string(120, 'x') + "/" + std::string(120, 'y');
    // The deep path adds 242 characters below the temporary root, and /SolvendixDaten another 15,
    // so the data folder path is longer than 255 characters.
    const struct {
        const char* name;
        std::string subfolder;
        std::string expected;
    } cases[] = {
        {"not in Windows-1252", "/Büro-\xE2\x82\xBD\xE4\xB8\xAD", "Zeichen des Zeichensatzes Windows-1252"},
        {"too long", deep, "höchstens 255 Zeichen"},
    };
    for (const auto& c : cases) {
        testing::TempFolder root;
        const std::string program = root.path() + c.subfolder;
        fs::create_directories(program);
        ASSERT_TRUE(PasswortFile_neu(program));
        RecordingWindow window;

        EXPECT_EQ(runStartupSequence(program, 96, kVersionText, window), StartupResult::Stopped) << c.name;

        // Two events only: the sequence stops at the path error without asking anything.
        ASSERT_EQ(window.events.size(), 2u) << c.name;
        EXPECT_EQ(window.events[1].rfind("error: Der Pfad des Datenverzeichnisses " + program + "/SolvendixDaten", 0),
                  0u)
            << window.events[1];
        EXPECT_NE(window.events[1].find(c.expected), std::string::npos) << window.events[1];
        EXPECT_FALSE(fs::exists(program + "/Solvendix.ini")) << c.name;
        EXPECT_FALSE(fs::exists(program + "/Version.dat")) << c.name;
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(root.path())) ++entries;
        // The program folder's path, its password file and the default data folder; nothing else.
        EXPECT_TRUE(fs::is_directory(program + "/SolvendixDaten")) << c.name;
        // Each slash of the subfolder adds one folder level, and the password file and
        // SolvendixDaten add two: the Windows-1252 case has one slash and 3 entries, the deep path
        // two slashes and 4.
        EXPECT_EQ(entries, static_cast<std::size_t>(std::count(c.subfolder.begin(), c.subfolder.end(), '/')) + 2)
            << c.name;
    }
}

TEST(StartupSequence, SomethingOtherThanAFileNamedLikeTheSettingsIsReportedNotReplacedOrWaitedOn) {
    // A FIFO and a directory each take the settings file's name; opening a FIFO for reading would
    // block until a writer appears, so the sequence must return Stopped instead of hanging.
    for (const bool fifo : {true, false}) {
        testing::TempFolder program;
        ASSERT_TRUE(PasswortFile_neu(program.path()));
        if (fifo)
            ASSERT_EQ(::mkfifo(program.file("Solvendix.ini").c_str(), 0644), 0);
        else
            fs::create_directory(program.file("Solvendix.ini"));
        RecordingWindow window;

        EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Stopped);

        ASSERT_EQ(window.events.size(), 2u);
        EXPECT_NE(window.events[1].find("keine gewöhnliche Datei"), std::string::npos) << window.events[1];
        // The FIFO is still there afterwards, so it was reported rather than replaced by a new
        // settings file.
        EXPECT_EQ(fs::is_fifo(program.file("Solvendix.ini")), fifo);
    }
}

TEST(StartupSequence, EarlyEndsLeaveTheFolderUntouched) {
    const struct {
        const char* name;
        int dotsPerInch;
        bool passwordFile;
        StartupResult result;
        std::vector<std::string> events;
    } cases[] = {
        {"screen not 96 dpi", 120, true, StartupResult::EndProgram, {error(kScreenResolutionMessage)}},
        {"password file missing", 96, false, StartupResult::WithoutMenu,
         {error(kPasswordFileMissingMessage), "menu removed"}},
    };
    for (const auto& c : cases) {
        testing::TempFolder program;
        if (c.passwordFile) {
            ASSERT_TRUE(PasswortFile_neu(program.path()));
        }
        RecordingWindow window;

        // Both cases end before anything is created: no data folder, settings file or version
        // record.
        EXPECT_EQ(runStartupSequence(program.path(), c.dotsPerInch, kVersionText, window), c.result) << c.name;

        EXPECT_EQ(window.events, c.events) << c.name;
        EXPECT_FALSE(fs::exists(program.file("SolvendixDaten"))) << c.name;
        EXPECT_FALSE(fs::exists(program.file("Solvendix.ini"))) << c.name;
        EXPECT_FALSE(fs::exists(program.file("Version.dat"))) << c.name;
    }
}

TEST(StartupSequence, AnUnreadablePasswordFileIsReportedAsMissingAndTheMenuRemoved) {
    const struct {
        const char* name;
        bool unreadable;  // otherwise too short
    } cases[] = {{"too short", false}, {"no read permission", true}};
    for (const auto& c : cases) {
        testing::TempFolder program;
        if (c.unreadable) {
            ASSERT_TRUE(PasswortFile_neu(program.path()));
            fs::permissions(program.file("PZF.dat"), fs::perms::none);
            // If the file can still be opened without permissions, the unreadable case cannot be
            // produced and this round is skipped.
            if (std::ifstream(program.file("PZF.dat")).good()) continue;  // privileged user: readable anyway
        } else {
            // Ten zero bytes are far shorter than the 514 bytes a new password file has.
            program.write("PZF.dat", Bytes(10, 0));
        }
        RecordingWindow window;

        EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::WithoutMenu)
            << c.name;

        EXPECT_EQ(window.events, (std::vector<std::string>{error(kPasswordFileMissingMessage), "menu removed"}))
            << c.name;
        EXPECT_FALSE(fs::exists(program.file("Solvendix.ini"))) << c.name;
        // Gives the owner full permissions on the password file again at the end of each round.
        fs::permissions(program.file("PZF.dat"), fs::perms::owner_all);
    }
}

TEST(StartupSequence, AFolderThatCannotBeCreatedStopsTheRestWithItsReason) {
    // A plain file stands where a folder is needed.
    for (const bool defaultFolder : {true, false}) {
        testing::TempFolder program;
        ASSERT_TRUE(PasswortFile_neu(program.path()));
        // The plain file stands where a folder is needed, so creating the folder, or one below it,
        // fails with "not a directory".
        std::ofstream(program.file("blocker")) << "x";
        if (defaultFolder)
            std::ofstream(program.file("SolvendixDaten")) << "x";
        else
            writeSettingsWithDataFolder(program.path(), program.file("blocker") + "/Daten");
        RecordingWindow window;

        EXPECT_EQ(runStartupSequence(program.path(), 96, kVersionText, window), StartupResult::Stopped);

        ASSERT_FALSE(window.events.empty());
        const std::string& last = window.events.back();
        EXPECT_EQ(last.rfind("error: Ein-/Ausgabefehler: Das Verzeichnis ", 0), 0u) << last;
        EXPECT_NE(last.find("Ein Teil des Pfades ist kein Verzeichnis"), std::string::npos) << last;
        // A blocked default folder stops the first start before the settings are written; in the
        // other case the test wrote the settings beforehand.
        EXPECT_EQ(fs::exists(program.file("Solvendix.ini")), !defaultFolder);
        EXPECT_FALSE(fs::exists(program.file("Version.dat")));
    }
}

TEST(CreateFolder, CreatesOnlyTheLastLevelAndAcceptsAnExistingFolder) {
    testing::TempFolder root;
    // a/b is missing, so the call fails and creates neither a nor a/b on the way.
    const auto nested = createFolder(root.path() + "/a/b/c");
    ASSERT_FALSE(nested);
    EXPECT_NE(nested.error().message.find("Das übergeordnete Verzeichnis " + root.path() + "/a/b fehlt"),
              std::string::npos)
        << nested.error().message;
    EXPECT_FALSE(fs::exists(root.path() + "/a"));

    ASSERT_TRUE(createFolder(root.path() + "/a"));
    EXPECT_TRUE(fs::is_directory(root.path() + "/a"));
    EXPECT_TRUE(createFolder(root.path() + "/a"));
    // A trailing slash names the same existing folder and is accepted; an empty path is refused.
    EXPECT_TRUE(createFolder(root.path() + "/a/"));
    EXPECT_FALSE(createFolder(""));
}

}  // namespace
}  // namespace solvendix
