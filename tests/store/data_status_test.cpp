/*
 * Checks latestDataChange, which reports the newest modification among a folder's record files as
 * a date and a minute, or nothing when there is none. Each case writes files into a fresh
 * temporary folder, stamps their modification times and compares the reported text. Further tests
 * cover a directory named like a record file and a folder that does not exist.
 */
#include "store/data_status.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace solvendix {
namespace {

using testing::TempFolder;

// Seconds of a local date and time, as the file system stores a modification.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies, so the seconds match the local
    // wall-clock time the cases state, in winter or in summer.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

void writeModifiedAt(const TempFolder& folder, const std::string& name, std::time_t modified) {
    folder.write(name, Bytes(16, 7));
    // Access and modification time are both set to the same second; the content, sixteen bytes of
    // 7, plays no part.
    const struct timespec times[2] = {{modified, 0}, {modified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.file(name).c_str(), times, 0), 0);
}

struct StatusCase {
    const char* name;
    std::vector<std::pair<std::string, std::time_t>> files;
    std::optional<DataChange> expected;
};

TEST(DataStatus, LatestRecordFileChangeToTheMinute) {
    const std::time_t newest = localTime(2024, 3, 5, 14, 7, 59);
    const std::time_t older = localTime(2023, 12, 31, 23, 59, 0);
    const std::time_t later = localTime(2025, 1, 1, 8, 0, 0);
    // The expected text drops the seconds rather than rounding them, so 14:07:59 gives 14:07. Only
    // names ending in .dat, in either case, count: Kasse.dat.bak and liste.csv are passed over, so
    // the older Kasse.dat wins in that case.
    const StatusCase cases[] = {
        {"empty folder", {}, std::nullopt},
        {"only other files", {{"Solvendix.ini", later}, {"notiz.txt", later}}, std::nullopt},
        {"the newest record file counts",
         {{"Rechnung.dat", older}, {"Kasse.dat", newest}, {"GZD.dat", older}},
         DataChange{"05.03.2024", "14:07"}},
        {"other files never count", {{"Kasse.dat", older}, {"Kasse.dat.bak", later}, {"liste.csv", later}},
         DataChange{"31.12.2023", "23:59"}},
        {"the extension in capitals counts", {{"Kasse.dat", older}, {"ALT.DAT", newest}},
         DataChange{"05.03.2024", "14:07"}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so files written for one case never reach the next.
        TempFolder folder;
        for (const auto& [name, modified] : c.files) writeModifiedAt(folder, name, modified);
        const auto change = latestDataChange(folder.path() + "/");
        ASSERT_TRUE(change) << change.error().message;
        ASSERT_EQ(change->has_value(), c.expected.has_value());
        if (!c.expected) continue;
        EXPECT_EQ((*change)->date, c.expected->date);
        EXPECT_EQ((*change)->time, c.expected->time);
    }
}

TEST(DataStatus, AFolderNamedLikeARecordFileIsNoData) {
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("Archiv.dat").c_str(), 0755), 0);
    const auto change = latestDataChange(folder.path());
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->has_value());
}

TEST(DataStatus, AMissingDataFolderIsReportedByName) {
    TempFolder folder;
    const auto change = latestDataChange(folder.file("fehlt"));
    ASSERT_FALSE(change);
    EXPECT_NE(change.error().message.find(folder.file("fehlt")), std::string::npos);
    EXPECT_NE(change.error().message.find("nicht gefunden"), std::string::npos);
}

}  // namespace
}  // namespace solvendix
