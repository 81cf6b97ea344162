/*
 * Tests moveDataFiles, which moves each regular file of an old data folder into a new one and
 * calls a switch callback once the copies are in place; it also tests the helpers that compare,
 * test and store folder paths. Each test builds both folders under a fresh temporary root from
 * sampleData, then compares whole folders with filesIn. A failed copy, a refused switch or a file
 * held through a RecordFile must leave the old folder as it was and the new folder holding only
 * what it held before. The cases that need other permissions or a file size limit run in a child
 * process, so the changed user or limit never reaches the test runner.
 */
#include "store/relocation.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "store/record_file.h"
#include "store/settings.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using testing::limitFileSize;
using testing::TempFolder;
using testing::textFromChild;
namespace fs = std::filesystem;

using Files = std::map<std::string, Bytes>;

// The step of 7 plus the seed gives each sample file different bytes, wrapping at 256, so a
// swapped or truncated file shows up in the comparison.
Bytes bytesOf(std::size_t size, std::uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Returns empty bytes when the read fails, so a missing file shows as a mismatch instead of
// stopping the test.
Bytes readFile(const std::string& path) {
    auto bytes = readWholeFile(path);
    return bytes ? *bytes : Bytes{};
}

void writeFile(const std::string& path, const Bytes& bytes) {
    // O_TRUNC makes the write fully overwrite an existing file of the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// Every entry of a folder with its bytes (sub-folders as empty entries).
Files filesIn(const std::string& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_regular_file() ? readFile(entry.path().string()) : Bytes{};
    return files;
}

// A small data folder: three record files and a note.
Files sampleData() {
    // The sizes are whole multiples of the record sizes 152, 176 and 8. The text file shows that a
    // file outside the record table moves too.
    return {{"Rechnung.dat", bytesOf(152 * 3, 1)},
            {"Kasse.dat", bytesOf(176 * 2, 2)},
            {"GZD.dat", bytesOf(8, 3)},
            {"liesmich.txt", bytesOf(40, 4)}};
}

void fill(const std::string& folder, const Files& files) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) writeFile(folder + "/" + name, bytes);
}

// Counts callback calls and answers each one with `answer`; a default Status lets the move
// succeed. The lambda captures this, so the Switch must outlive the callback.
struct Switch {
    int calls = 0;
    Status answer;
    std::function<Status()> callback() {
        return [this] {
            ++calls;
            return answer;
        };
    }
};

BoundedWait shortWait{std::chrono::milliseconds(100)};

TEST(Relocation, MovesEveryFileReplacingThoseOfTheSameNameAndSwitchesOnce) {
    struct Case {
        const char* name;
        Files inNewFolder;
    };
    // The three cases differ only in what the new folder holds before the move.
    const Case cases[] = {
        {"empty new folder", {}},
        {"same name in the new folder is replaced", {{"Kasse.dat", bytesOf(176 * 9, 9)}}},
        {"other files in the new folder stay", {{"alt.txt", bytesOf(5, 5)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::string oldFolder = root.file("alt");
        const std::string newFolder = root.file("neu");
        fill(oldFolder, sampleData());
        fill(newFolder, c.inNewFolder);
        // A non-default mode and a fixed modification time are set on two files and checked after
        // the move, to show that both survive it.
        ASSERT_EQ(::chmod((oldFolder + "/GZD.dat").c_str(), 0640), 0);
        const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (oldFolder + "/Rechnung.dat").c_str(), times, 0), 0);
        // The sub-folder must not move and must be reported as left behind.
        fs::create_directory(oldFolder + "/Archiv");

        Switch switched;
        const auto moved = moveDataFiles(oldFolder, newFolder, shortWait, switched.callback());
        ASSERT_TRUE(moved) << moved.error().message;
        EXPECT_EQ(switched.calls, 1);

        // The expected new folder is its prior content overlaid by the sample files: a same-named
        // file is replaced and other files stay.
        Files expected = c.inNewFolder;
        for (const auto& [name, bytes] : sampleData()) expected[name] = bytes;
        EXPECT_EQ(filesIn(newFolder), expected);
        EXPECT_EQ(filesIn(oldFolder), (Files{{"Archiv", {}}}));
        // The moved names come back sorted, with the lower-case name last in byte order.
        EXPECT_EQ(moved->moved, (std::vector<std::string>{"GZD.dat", "Kasse.dat", "Rechnung.dat", "liesmich.txt"}));
        EXPECT_EQ(moved->leftBehind, std::vector<std::string>{"Archiv"});
        struct stat info {};
        ASSERT_EQ(::stat((newFolder + "/GZD.dat").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        ASSERT_EQ(::stat((newFolder + "/Rechnung.dat").c_str(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1700000000);
    }
}

// In a child process: an ordinary user when the tests run as root, so that
// permissions count.
void becomeOrdinaryUser(const std::string& root) {
    // Without root, permissions already apply and nothing changes. As root, everything under the
    // root is handed to nobody (65534 when getpwnam finds no entry), with lchown changing links
    // themselves. setgid must come before setuid, because after giving up root the process may no
    // longer change its group; if either fails, the child exits with code 3.
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        [[maybe_unused]] const int ignored = ::lchown(entry.path().c_str(), uid, gid);
    [[maybe_unused]] const int ignored = ::chown(root.c_str(), uid, gid);
    if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
}

std::string moveMessage(const std::string& oldFolder, const std::string& newFolder, Switch& switched) {
    // The outcome is turned into text so it can come back from the child process, with "
    // [switched]" marking that the callback ran.
    const auto moved = moveDataFiles(oldFolder, newFolder, shortWait, switched.callback());
    if (moved) return "moved";
    return moved.error().message + (switched.calls ? " [switched]" : "");
}

TEST(Relocation, AFailedCopyLeavesTheOldFolderAndRemovesEveryCopy) {
    struct Case {
        const char* name;
        std::function<void(const std::string& root, const std::string& newFolder)> prepare;
        const char* failingFile;
        const char* reason;
    };
    // In the read-only folder GZD.dat is expected to fail. Under a limit of 176 * 2 - 1 = 351
    // bytes, the 8-byte GZD.dat still copies and the 352-byte Kasse.dat fails, so that earlier
    // copy must be removed again.
    const Case cases[] = {
        {"read-only new folder",
         [](const std::string& root, const std::string& newFolder) {
             ::chmod(newFolder.c_str(), 0555);
             becomeOrdinaryUser(root);
         },
         "GZD.dat", "Zugriff verweigert"},
        {"full new folder (file size limit)",
         [](const std::string&, const std::string&) {
             limitFileSize(176 * 2 - 1);
         },
         "Kasse.dat", "Die Datei ist zu groß"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        // The child may run as nobody, so the root folder is opened to every user.
        ASSERT_EQ(::chmod(root.path().c_str(), 0777), 0);
        const std::string oldFolder = root.file("alt");
        const std::string newFolder = root.file("neu");
        fill(oldFolder, sampleData());
        fill(newFolder, {{"Kasse.dat", bytesOf(3, 3)}});
        const std::string message = textFromChild([&] {
            c.prepare(root.path(), newFolder);
            Switch switched;
            return moveMessage(oldFolder, newFolder, switched);
        });
        ::chmod(newFolder.c_str(), 0755);
        EXPECT_NE(message.find(oldFolder + "/" + c.failingFile), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("Es wurde nichts verschoben"), std::string::npos) << message;
        EXPECT_EQ(message.find("[switched]"), std::string::npos) << message;
        // The old folder is unchanged, and the new one holds only its own 3-byte Kasse.dat, not
        // the 352-byte file that was to replace it.
        EXPECT_EQ(filesIn(oldFolder), sampleData());
        EXPECT_EQ(filesIn(newFolder), (Files{{"Kasse.dat", bytesOf(3, 3)}}));
    }
}

TEST(Relocation, ARefusedSwitchTakesTheCopiesAwayAgain) {
    TempFolder root;
    const std::string oldFolder = root.file("alt");
    const std::string newFolder = root.file("neu");
    fill(oldFolder, sampleData());
    fill(newFolder, {{"notiz.txt", bytesOf(2, 2)}});
    Switch switched;
    switched.answer = Error{"Die Einstellungsdatei kann nicht geschrieben werden."};
    // The callback's message reaches the caller, and the files already copied are removed again,
    // so notiz.txt stays the new folder's only entry.
    const auto moved = moveDataFiles(oldFolder, newFolder, shortWait, switched.callback());
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().message.find("Die Einstellungsdatei kann nicht geschrieben werden."), std::string::npos);
    EXPECT_EQ(filesIn(oldFolder), sampleData());
    EXPECT_EQ(filesIn(newFolder), (Files{{"notiz.txt", bytesOf(2, 2)}}));
}

TEST(Relocation, AFileHeldByAnotherWorkstationIsWaitedForAndNothingMovesWithoutIt) {
    TempFolder root;
    const std::string oldFolder = root.file("alt");
    const std::string newFolder = root.file("neu");
    fill(oldFolder, sampleData());
    fs::create_directory(newFolder);
    // A read hold from this same process counts as another user, so after the 100 ms wait the move
    // gives up.
    auto held = RecordFile::open(oldFolder + "/Rechnung.dat", 152, FileAccess::Read, shortWait);
    ASSERT_TRUE(held);
    Switch switched;
    const auto moved = moveDataFiles(oldFolder, newFolder, shortWait, switched.callback());
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().message.find("Rechnung.dat wird von einem anderen Programm benutzt"), std::string::npos)
        << moved.error().message;
    // The switch is never called and no partial copies remain: the new folder stays empty even for
    // files that sort before Rechnung.dat.
    EXPECT_EQ(switched.calls, 0);
    EXPECT_EQ(filesIn(oldFolder), sampleData());
    EXPECT_TRUE(filesIn(newFolder).empty());
}

TEST(Relocation, TheSameFolderInAnotherSpellingMovesNothing) {
    TempFolder root;
    const std::string folder = root.file("Daten");
    fill(folder, sampleData());
    fs::create_directory(root.file("neben"));
    fs::create_directory_symlink(folder, root.file("Verknuepfung"));
    // A trailing slash, a path through "..", a link to the folder, and the link with a slash all
    // name the same folder.
    const std::string spellings[] = {folder + "/", root.file("neben/../Daten"), root.file("Verknuepfung"),
                                     root.file("Verknuepfung/")};
    for (const std::string& other : spellings) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(sameFolderIdentity(folder, other));
        Switch switched;
        // Moving a folder onto itself moves nothing but still calls the switch once, and every
        // file stays.
        const auto moved = moveDataFiles(folder, other, shortWait, switched.callback());
        ASSERT_TRUE(moved) << moved.error().message;
        EXPECT_TRUE(moved->moved.empty());
        EXPECT_EQ(switched.calls, 1);
        EXPECT_EQ(filesIn(folder), sampleData());
    }
    // Text comparison ignores a trailing slash but keeps case. Identity is false for another
    // folder and for a folder that does not exist.
    EXPECT_TRUE(sameFolderText(folder, folder + "/"));
    EXPECT_FALSE(sameFolderText(folder, root.file("daten")));
    EXPECT_FALSE(sameFolderIdentity(folder, root.file("neben")));
    EXPECT_FALSE(sameFolderIdentity(folder, root.file("fehlt")));
}

TEST(Relocation, AFileOfTheNewFolderThatIsTheOldFileItselfIsNotLost) {
    TempFolder root;
    const std::string oldFolder = root.file("alt");
    const std::string newFolder = root.file("neu");
    fill(oldFolder, sampleData());
    fs::create_directory(newFolder);
    // The new folder's Kasse.dat is a link to the old file, so replacing it must not destroy the
    // bytes it is about to copy.
    fs::create_symlink(oldFolder + "/Kasse.dat", newFolder + "/Kasse.dat");
    Switch switched;
    const auto moved = moveDataFiles(oldFolder, newFolder, shortWait, switched.callback());
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(filesIn(newFolder), sampleData());
    // Afterwards a real file with the old bytes stands in place of the link.
    EXPECT_FALSE(fs::is_symlink(newFolder + "/Kasse.dat"));
}

TEST(Relocation, TheProgramsOwnRecordsStayWhenTheDataLayInTheProgramFolder) {
    TempFolder root;
    const std::string program = root.file("prog");
    const std::string newFolder = root.file("neu");
    fill(program, {{"Kasse.dat", bytesOf(176, 1)}, {"PZF.dat", bytesOf(514, 2)}});
    fs::create_directory(newFolder);
    // Creates Solvendix.ini in the program folder, so the excluded list names a file that exists.
    ASSERT_TRUE(Ini_File_erstellen(program));
    Switch switched;
    const auto moved = moveDataFiles(program, newFolder, shortWait, switched.callback(),
                                     {program + "/Solvendix.ini", program + "/PZF.dat", program + "/Version.dat"});
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(filesIn(newFolder), (Files{{"Kasse.dat", bytesOf(176, 1)}}));
    EXPECT_TRUE(fileExists(program + "/Solvendix.ini"));
    EXPECT_TRUE(fileExists(program + "/PZF.dat"));
}

TEST(Relocation, EmptyFoldersAndStoredSpelling) {
    TempFolder root;
    EXPECT_TRUE(folderIsEmpty(root.path()));
    EXPECT_FALSE(folderHasEntries(root.path()));
    // A missing folder is neither empty nor has entries, and "/" counts as not empty.
    EXPECT_FALSE(folderIsEmpty(root.file("fehlt")));
    EXPECT_FALSE(folderHasEntries(root.file("fehlt")));
    fs::create_directory(root.file("x"));
    EXPECT_FALSE(folderIsEmpty(root.path()));
    EXPECT_TRUE(folderHasEntries(root.path()));
    EXPECT_FALSE(folderIsEmpty("/"));

    // Trailing slashes are dropped, a relative name is placed under the program folder, and "/"
    // stays as it is.
    EXPECT_EQ(dataFolderToStore("/prog", "/daten/neu//"), "/daten/neu");
    EXPECT_EQ(dataFolderToStore("/prog", "Daten"), "/prog/Daten");
    EXPECT_EQ(dataFolderToStore("/prog", "/"), "/");
}

}  // namespace
}  // namespace solvendix
