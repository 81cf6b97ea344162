// Replacing a file as a whole keeps it shared: permissions, owner and group stay,
// a symbolic link stays a link to the replaced file, temporary files have unique
// names and leftovers of a crash are cleared by the next writer. Small files are
// read without ever blocking on something that is not a file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "bookings/register_records.h"
#include "store/payment_day_sort.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::sortByPaymentDay;
using testing::TempFolder;
namespace fs = std::filesystem;

// Only the payment day and the kind are set, which is all that the sort and the checks look at.
TKostenRec cost(double paymentDay, const std::string& kind) {
    TKostenRec r;
    r.Tag_der_Zahlung = paymentDay;
    r.Kostenart = kind;
    return r;
}

// The kinds in file order; a read failure fails the test and gives an empty list.
std::vector<std::string> kinds(const std::string& path) {
    BoundedWait wait(1s);
    std::vector<std::string> out;
    auto records = readRecords<TKostenRec>(path, wait);
    EXPECT_TRUE(records);
    if (records)
        for (const auto& r : *records) out.push_back(r.Kostenart);
    return out;
}

// Day 2 is written before day 1, so a sort by payment day has to rewrite the file.
void fillUnsorted(const std::string& path) {
    BoundedWait wait(1s);
    ASSERT_TRUE(RecordFile::createIfMissing(path));
    ASSERT_TRUE(appendRecord(path, cost(2, "b"), wait));
    ASSERT_TRUE(appendRecord(path, cost(1, "a"), wait));
}

// lstat looks at a link itself and not at its target.
struct stat statOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Restores the umask when the test ends.
class Umask {
public:
    // umask returns the old mask, which is stored so the destructor can put it back; copying is
    // deleted so it is restored only once.
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous_;
};

TEST(AtomicReplace, TheNewFileKeepsPermissionsOwnerAndGroup) {
    // The saver's umask would make a shared 0666 register 0644.
    const Umask mask(022);
    // Only root can hand the file to another owner and group; otherwise the check compares the
    // test's own ids.
    const bool mayChangeOwner = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<Status(const std::string&)> replace;
    } replacements[] = {
        {"date sort", [](const std::string& path) {
             BoundedWait wait(1s);
             return sortByPaymentDay(path, wait);
         }},
        {"whole small file", [](const std::string& path) { return writeWholeFile(path, Bytes(240, 7)); }},
    };
    for (const auto& r : replacements) {
        // Shared, group-readable, and readable by others but not by the group.
        for (const mode_t mode : {mode_t{0666}, mode_t{0640}, mode_t{0604}}) {
            TempFolder folder;
            const std::string path = folder.file("Raumkosten.dat");
            fillUnsorted(path);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            if (mayChangeOwner) {
                ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
            }
            const struct stat before = statOf(path);

            ASSERT_TRUE(r.replace(path)) << r.name;

            const struct stat after = statOf(path);
            // A new inode shows that the file was replaced and not rewritten in place.
            EXPECT_NE(after.st_ino, before.st_ino) << r.name << ": the file was not replaced";
            EXPECT_EQ(after.st_mode & 07777, mode) << r.name;
            EXPECT_EQ(after.st_uid, before.st_uid) << r.name;
            EXPECT_EQ(after.st_gid, before.st_gid) << r.name;
        }
    }
}

// A file that did not exist gets 0666 less the umask 027, which is 0640.
TEST(AtomicReplace, ANewSmallFileGetsTheUsualPermissions) {
    const Umask mask(027);
    TempFolder folder;
    ASSERT_TRUE(writeWholeFile(folder.file("Version.dat"), Bytes(232, 1)));
    EXPECT_EQ(statOf(folder.file("Version.dat")).st_mode & 07777, 0640u);
}

TEST(AtomicReplace, ASymbolicLinkIsReplacedAtItsTargetAndStaysALink) {
    TempFolder data;
    TempFolder share;
    const std::string target = share.file("Raumkosten.dat");
    fillUnsorted(target);
    // A relative link, and a link to that link.
    const std::string link = data.file("Raumkosten.dat");
    // The link stores the target's path relative to the data folder.
    const std::string relative = fs::relative(target, data.path()).string();
    ASSERT_EQ(::symlink(relative.c_str(), link.c_str()), 0);
    const std::string secondLink = data.file("Zweite.dat");
    // The second link points to the first by its bare name, so a link to a link is followed.
    ASSERT_EQ(::symlink("Raumkosten.dat", secondLink.c_str()), 0);

    BoundedWait wait(1s);
    ASSERT_TRUE(sortByPaymentDay(secondLink, wait));
    ASSERT_TRUE(appendRecord(link, cost(3, "c"), wait));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(secondLink));
    EXPECT_EQ(fs::read_symlink(link).string(), relative);
    // The target is sorted to a, b through both links, and c is then appended.
    EXPECT_EQ(kinds(target), (std::vector<std::string>{"a", "b", "c"}));
    // The data folder holds only the two links and the share folder only the target, so no
    // temporary file was left beside either.
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(share.path()), fs::directory_iterator()), 1);
}

TEST(AtomicReplace, LeftoversOfACrashAreListedAndClearedByTheNextSave) {
    TempFolder folder;
    const std::string path = folder.file("Raumkosten.dat");
    fillUnsorted(path);
    // The fixed name of earlier versions (here a link to another file, which a
    // save must never write through), a unique one, and a folder nobody can
    // unlink: none of them may stop the save.
    TempFolder elsewhere;
    elsewhere.write("victim", Bytes(17, 1));
    ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), folder.file("Raumkosten.dat.tmp").c_str()), 0);
    folder.write("Raumkosten.dat.tmp.Xy12Ab", Bytes(240, 2));
    ASSERT_EQ(::mkdir(folder.file("Raumkosten.dat.tmp.Ordner").c_str(), 0755), 0);
    // Not a leftover of this file.
    folder.write("Raumkosten.datei.tmp.Xy12Ab", Bytes(3, 3));

    // Listed sorted; the "datei" file does not count because a leftover must begin with the full
    // file name followed by ".tmp".
    EXPECT_EQ(leftoverTemporaryFiles(path),
              (std::vector<std::string>{path + ".tmp", path + ".tmp.Ordner", path + ".tmp.Xy12Ab"}));

    BoundedWait wait(1s);
    ASSERT_TRUE(sortByPaymentDay(path, wait));
    EXPECT_EQ(kinds(path), (std::vector<std::string>{"a", "b"}));
    // Only the folder, which cannot be unlinked as a file, is left; the old link was removed and
    // not written through, as the unchanged victim shows.
    EXPECT_EQ(leftoverTemporaryFiles(path), (std::vector<std::string>{path + ".tmp.Ordner"}));
    EXPECT_TRUE(fs::exists(folder.file("Raumkosten.datei.tmp.Xy12Ab")));
    EXPECT_EQ(elsewhere.read("victim"), Bytes(17, 1));
}

TEST(SmallFiles, SomethingOtherThanAFileIsRefusedAtOnce) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
    // A fifo, a folder and a device are each refused without reading, so none of them can block.
    for (const std::string& path : {folder.file("fifo"), folder.file("folder"), std::string("/dev/zero")}) {
        const auto bytes = readWholeFile(path);
        ASSERT_FALSE(bytes) << path;
        // The two parts of the message are separated by a carriage return.
        EXPECT_EQ(bytes.error().message, "Ein-/Ausgabefehler bei Datei " + path + ":\rDas ist keine gewöhnliche Datei.");
    }
    // One byte above the limit is enough to be refused as too large.
    folder.write("big", Bytes(kMaxWholeFileSize + 1, 0));
    const auto big = readWholeFile(folder.file("big"));
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().message.find("zu groß"), std::string::npos);
    // A fifo is something, so nothingAt is false; only a path with nothing at all gives true.
    EXPECT_FALSE(nothingAt(folder.file("fifo")));
    EXPECT_TRUE(nothingAt(folder.file("fehlt")));
}

}  // namespace
}  // namespace solvendix
