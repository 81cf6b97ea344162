// Several processes on one register at once, through the operations the
// register windows use:
// two append 500 bookings each while two others delete the bookings marked for
// deletion, each after a pause to think, and only if the booking is still the
// one they read. Afterwards every appended booking is there exactly once and
// whole, every marked booking is gone, and nothing else was deleted.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "bookings/register_book.h"
#include "bookings/register_records.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr int kAppendsPerProcess = 500;

RegisterBook costsIn(const std::string& folder) { return RegisterBook(registerMember("TForm_Raumkosten"), folder); }
constexpr int kMarked = 30;

TKostenRec booking(const std::string& text, float amount) {
    TKostenRec r;
    r.Datum = 39142.5;
    r.Tag_der_Zahlung = 39150.5;
    r.Kostenart = text;
    r.Netto = amount;
    r.MwSt = 19;
    r.Brutto = amount * 1.19f;
    return r;
}

// Saves its bookings; exits 0 when all were written.
[[noreturn]] void appender(const std::string& folder, int process) {
    BoundedWait wait(60s);
    const RegisterBook costs = costsIn(folder);
    for (int i = 0; i < kAppendsPerProcess; ++i) {
        const TKostenRec record = booking("p" + std::to_string(process) + "-" + std::to_string(i), static_cast<float>(i));
        if (!costs.saveNew(costs.lineOf(encodeRecord(record)), SortKey::PayDay, wait)) ::_exit(1);
    }
    ::_exit(0);
}

// Deletes marked bookings until none is left; the exit code is the number it
// deleted itself (a deletion refused as changed elsewhere is tried afresh).
[[noreturn]] void deleter(const std::string& folder, unsigned seed) {
    BoundedWait wait(60s);
    std::mt19937 random(seed);
    const RegisterBook costs = costsIn(folder);
    int deleted = 0;
    for (;;) {
        auto records = readRecords<TKostenRec>(costs.path(), wait);
        if (!records) ::_exit(100);
        std::vector<std::size_t> marked;
        for (std::size_t i = 0; i < records->size(); ++i)
            if ((*records)[i].Kostenart.starts_with("weg-")) marked.push_back(i);
        if (marked.empty()) ::_exit(deleted);
        const std::size_t index = marked[random() % marked.size()];
        const Bytes seen = encodeRecord((*records)[index]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));  // the user thinks
        const auto outcome = costs.erase(static_cast<std::int64_t>(index + 1), seen, wait);
        if (!outcome) ::_exit(101);
        if (!outcome->changedElsewhere) ++deleted;
    }
}

TEST(Contention, AppendersAndDeletersOnOneRegisterLoseAndMixNothing) {
    const TempFolder folder;
    const std::string path = folder.file("Raumkosten.dat");
    std::vector<TKostenRec> start;
    for (int i = 0; i < kMarked; ++i) {
        start.push_back(booking("bleibt-" + std::to_string(i), 1));
        start.push_back(booking("weg-" + std::to_string(i), 2));
    }
    renumber(start);
    folder.write("Raumkosten.dat", encodeRecords(start));

    std::vector<pid_t> appenders;
    std::vector<pid_t> deleters;
    for (int p = 0; p < 2; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) appender(folder.path() + "/", p);
        appenders.push_back(pid);
    }
    for (unsigned d = 0; d < 2; ++d) {
        const pid_t pid = ::fork();
        if (pid == 0) deleter(folder.path() + "/", 17 + d);
        deleters.push_back(pid);
    }
    for (const pid_t pid : appenders) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an appender failed: " << status;
    }
    int deletedInAll = 0;
    for (const pid_t pid : deleters) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 100) << "a deleter failed: " << status;
        deletedInAll += WEXITSTATUS(status);
    }
    // Each marked booking was deleted by exactly one of them.
    EXPECT_EQ(deletedInAll, kMarked);

    const Bytes bytes = folder.read("Raumkosten.dat");
    ASSERT_EQ(bytes.size() % TKostenRec::kSize, 0u);
    const auto records = decodeRecords<TKostenRec>(bytes);
    std::map<std::string, int> seen;
    std::map<int, int> nextOfProcess;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TKostenRec& r = records[i];
        EXPECT_EQ(r.lfd_Nr, i + 1);
        EXPECT_FALSE(r.Kostenart.starts_with("weg-")) << r.Kostenart;
        ++seen[r.Kostenart];
        // Whole records: every field matches the text it was written with.
        if (r.Kostenart.starts_with("p")) {
            const int process = r.Kostenart[1] - '0';
            const int number = std::stoi(r.Kostenart.substr(3));
            EXPECT_EQ(r.Netto, static_cast<float>(number)) << r.Kostenart;
            EXPECT_EQ(r.Brutto, static_cast<float>(number) * 1.19f) << r.Kostenart;
            // Each process's bookings keep the order it appended them in.
            EXPECT_EQ(number, nextOfProcess[process]++) << r.Kostenart;
        } else {
            EXPECT_EQ(r.Netto, 1) << r.Kostenart;
        }
    }
    EXPECT_EQ(records.size(), static_cast<std::size_t>(2 * kAppendsPerProcess + kMarked));
    for (const auto& [text, times] : seen) EXPECT_EQ(times, 1) << text;
    EXPECT_EQ(nextOfProcess[0], kAppendsPerProcess);
    EXPECT_EQ(nextOfProcess[1], kAppendsPerProcess);
    EXPECT_TRUE(leftoverTemporaryFiles(path).empty());
}

TEST(Contention, ADeletionOfARecordChangedOrMovedElsewhereWritesNothing) {
    const TempFolder folder;
    const std::string path = folder.file("Raumkosten.dat");
    std::vector<TKostenRec> start = {booking("a", 1), booking("b", 2), booking("c", 3)};
    renumber(start);
    const Bytes original = encodeRecords(start);
    BoundedWait wait(1s);

    struct Case {
        const char* what;
        std::size_t index;
        Bytes seen;
        bool deleted;
        std::vector<std::string> left;
    };
    TKostenRec changedB = start[1];
    changedB.Netto = 2.5f;
    const std::vector<Case> cases = {
        {"unchanged", 1, encodeRecord(start[1]), true, {"a", "c"}},
        {"changed elsewhere", 1, encodeRecord(changedB), false, {"a", "b", "c"}},
        {"moved elsewhere (another record at its place)", 0, encodeRecord(start[1]), false,
         {"a", "b", "c"}},
        {"deleted elsewhere (past the end)", 3, encodeRecord(start[2]), false,
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        folder.write("Raumkosten.dat", original);
        const auto outcome = costsIn(folder.path() + "/").erase(static_cast<std::int64_t>(c.index + 1), c.seen, wait);
        ASSERT_TRUE(outcome) << c.what;
        EXPECT_EQ(!outcome->changedElsewhere, c.deleted) << c.what;
        const auto records = readRecords<TKostenRec>(path, wait);
        ASSERT_TRUE(records) << c.what;
        std::vector<std::string> left;
        for (const auto& r : *records) left.push_back(r.Kostenart);
        EXPECT_EQ(left, c.left) << c.what;
        if (!c.deleted) {
            EXPECT_EQ(folder.read("Raumkosten.dat"), original) << c.what;
        }
    }
}

}  // namespace
}  // namespace solvendix
