/*
 * Exercises the record store on real files in a temporary folder. Appending assigns running
 * numbers in order. changeShownLine takes the line number and the record the caller was shown,
 * hands the whole content to an edit callback, and reports changedElsewhere without writing when
 * the file lacks that line. Sorts renumber the records, and readers and writers wait a bounded
 * time for a file another RecordFile holds. The fixture gives each test a path for 120-byte cost
 * records and a 200 ms wait; fill must run before stored or erase. Later tests cover size limits,
 * refusal of FIFOs and folders, a failed replacement, and reorderContent's marking of moved
 * records.
 */
#include "store/record_store.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdint>

#include <chrono>
#include <thread>

#include "bookings/register_records.h"
#include "masterdata/customer_record.h"
#include "store/payment_day_sort.h"
#include "store/record_changes.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::paymentDayOffset;
using testing::sortByPaymentDay;
using testing::TempFolder;

// Only payment day and kind are set; the kind string serves as a label to follow each record
// through sorts and deletes.
TKostenRec cost(double paymentDay, const std::string& kind) {
    TKostenRec r;
    r.Tag_der_Zahlung = paymentDay;
    r.Kostenart = kind;
    return r;
}

// Returns the labels in file order, so one comparison checks both content and order.
std::vector<std::string> kinds(const std::vector<TKostenRec>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.Kostenart);
    return out;
}

class RecordStoreTest : public ::testing::Test {
protected:
    // A failed read is reported as a non-fatal failure with its message, and an empty vector is
    // returned so the caller's own checks still run.
    std::vector<TKostenRec> stored() {
        auto records = readRecords<TKostenRec>(path, wait);
        EXPECT_TRUE(records) << (records ? "" : records.error().message);
        return records ? *records : std::vector<TKostenRec>{};
    }
    void fill(const std::vector<TKostenRec>& records) {
        ASSERT_TRUE(RecordFile::createIfMissing(path));
        for (const auto& r : records) ASSERT_TRUE(appendRecord(path, r, wait));
    }
    // Deletes the line with running number `number` as the registers do: the
    // later records move up and are renumbered.
    Expected<LineUpdate> erase(const std::string& file, std::int64_t number, const TKostenRec& shown) {
        // The callback gets the whole file content and the index of the shown line. removeRecord
        // closes the gap, then renumberContent gives the records from that index on new running
        // numbers; both mark what they touch in `changed`.
        return changeShownLine(file, TKostenRec::kSize, number, encodeRecord(shown), wait,
                               [](Bytes& content, std::size_t index, ChangedRecords& changed) {
                                   removeRecord(content, TKostenRec::kSize, index, changed);
                                   renumberContent(content, TKostenRec::kSize, index, changed);
                                   return index;
                               });
    }

    TempFolder folder;
    std::string path = folder.file("Raumkosten.dat");
    // How long a call waits for a file that another holder keeps locked before giving up.
    BoundedWait wait{200ms};
};

TEST_F(RecordStoreTest, AppendNumbersAndRewriteKeepsTheNumber) {
    // Appended with payment days 3 and then 1, so running numbers follow append order, not payment
    // day.
    fill({cost(3, "a"), cost(1, "b")});
    auto records = stored();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].lfd_Nr, 1);
    EXPECT_EQ(records[1].lfd_Nr, 2);
    TKostenRec changed = records[1];
    changed.Kostenart = "B";
    // The inode tells whether the path still names the same file after the change, or whether a
    // new file was put in its place.
    const auto inode = [this] {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_ino;
    };
    const auto before = inode();
    const auto rewrite = [&](std::int64_t number) {
        return changeShownLine(path, TKostenRec::kSize, number, encodeRecord(records[1]), wait,
                               [&](Bytes& content, std::size_t index, ChangedRecords& marks) {
                                   overwriteRecord(content, index, encodeRecord(changed), marks);
                                   return index + 1;
                               });
    };
    const auto rewritten = rewrite(2);
    ASSERT_TRUE(rewritten);
    EXPECT_FALSE(rewritten->changedElsewhere);
    EXPECT_EQ(kinds(stored()), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(stored()[1].lfd_Nr, 2);
    // Still two 120-byte records: 240 bytes.
    EXPECT_EQ(folder.read("Raumkosten.dat").size(), 240u);
    EXPECT_EQ(inode(), before) << "one record is written in place, the file is not replaced";
    // A line the file does not have is not written.
    const Bytes unchanged = folder.read("Raumkosten.dat");
    // The file has only two lines, so number 5 is absent. The call succeeds, reports
    // changedElsewhere, and leaves every byte as it was.
    const auto missing = rewrite(5);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->changedElsewhere);
    EXPECT_EQ(folder.read("Raumkosten.dat"), unchanged);
}

TEST_F(RecordStoreTest, DeleteShiftsTheLaterRecordsAndRenumbers) {
    fill({cost(1, "1"), cost(2, "2"), cost(3, "3"), cost(4, "4"), cost(5, "5")});
    const auto erased = erase(path, 2, stored()[1]);
    ASSERT_TRUE(erased);
    EXPECT_FALSE(erased->changedElsewhere);
    auto records = stored();
    EXPECT_EQ(kinds(records), (std::vector<std::string>{"1", "3", "4", "5"}));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].lfd_Nr, i + 1);

    // Deleting the only record leaves a zero-byte file rather than one holding an empty record.
    TempFolder single;
    const std::string onlyOne = single.file("x.dat");
    ASSERT_TRUE(RecordFile::createIfMissing(onlyOne));
    ASSERT_TRUE(appendRecord(onlyOne, cost(1, "x"), wait));
    const auto erasedOnly = erase(onlyOne, 1, readRecords<TKostenRec>(onlyOne, wait)->front());
    ASSERT_TRUE(erasedOnly);
    EXPECT_FALSE(erasedOnly->changedElsewhere);
    EXPECT_TRUE(single.read("x.dat").empty());
}

TEST_F(RecordStoreTest, DateSortFollowsTheExchangeOrderAndRenumbers) {
    // 5a 5b 3: the exchange puts 5a behind 5b.
    fill({cost(5.5, "5a"), cost(5.5, "5b"), cost(3.25, "3")});
    ASSERT_TRUE(sortByPaymentDay(path, wait));
    const auto records = stored();
    EXPECT_EQ(kinds(records), (std::vector<std::string>{"3", "5b", "5a"}));
    // The sort renumbers by new position, so the last record now carries 3.
    EXPECT_EQ(records[2].lfd_Nr, 3);
}

TEST_F(RecordStoreTest, ReadsOnlyWholeRecordsOfATruncatedFile) {
    fill({cost(1, "a"), cost(2, "b")});
    // 170 bytes: one whole 120-byte record plus 50 bytes of a second.
    ASSERT_EQ(::truncate(path.c_str(), 120 + 50), 0);
    EXPECT_EQ(kinds(stored()), std::vector<std::string>{"a"});
    auto file = RecordFile::open(path, TKostenRec::kSize, FileAccess::Read, wait);
    ASSERT_TRUE(file);
    // The 50 bytes past the last whole record are reported, not read as a record.
    EXPECT_EQ(file->trailingBytes(), 50u);
}

TEST_F(RecordStoreTest, AMissingFileIsReportedNotWaitedFor) {
    const auto records = readRecords<TKostenRec>(folder.file("fehlt.dat"), wait);
    ASSERT_FALSE(records);
    // The error names the file and says it was not found.
    EXPECT_NE(records.error().message.find("fehlt.dat"), std::string::npos);
    EXPECT_NE(records.error().message.find("nicht gefunden"), std::string::npos);
}

TEST_F(RecordStoreTest, SomethingOtherThanAFileIsRefusedWithoutBlocking) {
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it would hang this test. The store must reject it as not an ordinary file.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const auto fromPipe = readRecords<TKostenRec>(path, wait);
    ASSERT_FALSE(fromPipe);
    EXPECT_NE(fromPipe.error().message.find("keine gewöhnliche Datei"), std::string::npos);
    TempFolder other;
    ASSERT_EQ(::mkdir(other.file("Ordner.dat").c_str(), 0755), 0);
    // A folder with a record file's name is refused too.
    EXPECT_FALSE(readRecords<TKostenRec>(other.file("Ordner.dat"), wait));
}

TEST_F(RecordStoreTest, ABusyFileIsWaitedForUntilReleasedOrGivenUp) {
    fill({cost(1, "a")});
    {
        // While this write hold lasts, a 30 ms append and a 30 ms read both fail; the append's
        // message says the file is in use.
        auto holder = RecordFile::open(path, TKostenRec::kSize, FileAccess::Write, wait);
        ASSERT_TRUE(holder);
        BoundedWait shortWait(30ms);
        const auto refused = appendRecord(path, cost(2, "b"), shortWait);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().message.find("benutzt"), std::string::npos);
        // Readers wait too while a writer holds the file.
        EXPECT_FALSE(readRecords<TKostenRec>(path, shortWait));
    }
    // Kept in an optional so the other thread can destroy the RecordFile and, with it, release the
    // hold.
    std::optional<RecordFile> holder;
    {
        auto opened = RecordFile::open(path, TKostenRec::kSize, FileAccess::Write, wait);
        ASSERT_TRUE(opened);
        holder.emplace(std::move(*opened));
    }
    // The release comes after 50 ms, well inside the 5 s wait, so the append must wait and then
    // succeed.
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        holder.reset();
    });
    BoundedWait longWait(5s);
    EXPECT_TRUE(appendRecord(path, cost(2, "b"), longWait));
    release.join();
    EXPECT_EQ(kinds(stored()), (std::vector<std::string>{"a", "b"}));
}

// The holder sorts and replaces the content while the append waits. The expected order a, b, c,
// with c numbered 3, holds only if the append reached the sorted file that replaceContent wrote.
TEST_F(RecordStoreTest, AWriterWaitingOnAReplacedFileLocksTheNewOne) {
    fill({cost(2, "b"), cost(1, "a")});
    std::optional<RecordFile> holder;
    {
        auto opened = RecordFile::open(path, TKostenRec::kSize, FileAccess::Write, wait);
        ASSERT_TRUE(opened);
        holder.emplace(std::move(*opened));
    }
    std::thread sorter([&] {
        std::this_thread::sleep_for(30ms);
        // The holder replaces the file (as a sort does) and then lets go.
        Bytes content = *holder->readAll();
        // One change mark per record: 240 / 120 = 2.
        ChangedRecords changed(content.size() / TKostenRec::kSize);
        dateSortContent(content, TKostenRec::kSize, paymentDayOffset(), changed);
        ASSERT_TRUE(holder->replaceContent(content));
        holder.reset();
    });
    BoundedWait longWait(5s);
    ASSERT_TRUE(appendRecord(path, cost(3, "c"), longWait));
    sorter.join();
    EXPECT_EQ(kinds(stored()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(stored()[2].lfd_Nr, 3);
}

TEST(RecordStoreLimits, AFullCustomerFileRefusesANewRecord) {
    TempFolder folder;
    // The file already holds the maximum number of zero-filled customer records.
    folder.write("Kunden.dat", Bytes(kMaxCustomerRecords * TKundeRec::kSize, 0));
    BoundedWait wait(200ms);
    TKundeRec customer;
    customer.Firma = "Neu GmbH";
    // With the limit passed as the last argument, a full file yields the FileFull outcome as a
    // success value rather than an error, and nothing is appended.
    const auto outcome = appendRecord(folder.file("Kunden.dat"), customer, wait, kMaxCustomerRecords);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, AppendOutcome::FileFull);
    EXPECT_EQ(folder.read("Kunden.dat").size(), kMaxCustomerRecords * TKundeRec::kSize);
}

TEST(RecordStoreFailures, AFailedReplaceLeavesTheOldContentAndSaysWhy) {
    TempFolder folder;
    BoundedWait wait(200ms);
    const std::string path = folder.file("Raumkosten.dat");
    ASSERT_TRUE(RecordFile::createIfMissing(path));
    ASSERT_TRUE(appendRecord(path, cost(2, "b"), wait));
    ASSERT_TRUE(appendRecord(path, cost(1, "a"), wait));
    const Bytes before = folder.read("Raumkosten.dat");
    // A file size limit below the new content makes writing the temporary file fail
    // (as a full disk would), even for root.
    const auto status = [&] {
        // The current limits are saved so the tight limit applies only around the sort.
        struct rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write past the limit fails with an error (EFBIG) instead of the
        // signal ending the test process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = saved;
        // 100 bytes is below the 240-byte content the sort has to write.
        tight.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &tight);
        auto result = sortByPaymentDay(path, wait);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The limit and the handler are restored before any check, so a failing assertion cannot
        // leave them in place.
        std::signal(SIGXFSZ, previousHandler);
        return result;
    }();
    ASSERT_FALSE(status);
    // The message names the record file, never the temporary one.
    EXPECT_NE(status.error().message.find(path + ":"), std::string::npos) << status.error().message;
    EXPECT_EQ(status.error().message.find(".tmp"), std::string::npos) << status.error().message;
    // The record file keeps its old bytes, and no temporary file stays beside it.
    EXPECT_EQ(folder.read("Raumkosten.dat"), before);
    EXPECT_TRUE(leftoverTemporaryFiles(path).empty());
}

}  // namespace
}  // namespace solvendix

namespace solvendix {
namespace {

TEST(ReorderContent, RearrangesInPlaceAlongThePermutation) {
    // Records of three bytes, each filled with its position; the records before
    // `first` stay where they are.
    constexpr std::size_t kSize = 3;
    // order[k] is the original position, counted from `first`, of the record that ends up at first
    // + k. With first 2 and order {2, 0, 1}, positions 2, 3 and 4 end up holding records 4, 2 and
    // 3.
    const std::vector<std::vector<std::size_t>> orders = {{}, {0}, {1, 0}, {2, 0, 1}, {3, 2, 1, 0}, {1, 2, 3, 0, 4}};
    for (const auto& order : orders) {
        for (const std::size_t first : {std::size_t{0}, std::size_t{2}}) {
            const std::size_t count = first + order.size();
            Bytes content;
            for (std::size_t i = 0; i < count; ++i) content.insert(content.end(), kSize, static_cast<std::uint8_t>(i));
            ChangedRecords changed(count);
            reorderContent(content, kSize, first, order, changed);

            const auto holds = [&](std::size_t position, std::size_t original) {
                const ByteView record = recordAt(content, kSize, position);
                return std::all_of(record.begin(), record.end(), [&](std::uint8_t b) { return b == original; });
            };
            for (std::size_t k = 0; k < first; ++k) EXPECT_TRUE(holds(k, k)) << "before first, at " << k;
            std::vector<std::size_t> moved;
            for (std::size_t k = 0; k < order.size(); ++k) {
                EXPECT_TRUE(holds(first + k, first + order[k])) << "first " << first << ", at " << k;
                if (order[k] != k) moved.push_back(first + k);
            }
            // changed marks exactly the span of positions whose record moved. The identity orders
            // {} and {0} mark nothing, while {1, 2, 3, 0, 4} with first 0 marks 0 to 3 and leaves
            // 4 outside the range.
            ASSERT_EQ(changed.any(), !moved.empty()) << "first " << first;
            if (!moved.empty()) {
                EXPECT_EQ(changed.first(), moved.front());
                EXPECT_EQ(changed.last(), moved.back());
            }
        }
    }
}

}  // namespace
}  // namespace solvendix
