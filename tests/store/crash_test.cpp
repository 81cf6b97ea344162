// A process killed (SIGKILL) at a random moment of a save, delete, sort or cash
// recalculation leaves every file as it was before the action or as the action
// leaves it, never a mix; its leftovers block no later save.
//
// A child process runs a reproducible sequence of actions on a register and the
// cash book and reports each finished action through a pipe. After the kill the
// same actions are replayed in another folder up to the one in progress: the
// files must equal the state after the reported actions or after the next one.
// SOLVENDIX_CRASH_KILLS sets the number of kills (make crash-test uses more).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "bookings/cash_book.h"
#include "bookings/register_book.h"
#include "bookings/register_records.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr std::string_view kRegister = "Raumkosten.dat";
constexpr std::string_view kCash = "Kasse.dat";

struct FolderState {
    Bytes registerBytes;
    Bytes cashBytes;
    friend bool operator==(const FolderState&, const FolderState&) = default;
};

FolderState stateOf(const TempFolder& folder) {
    return {folder.read(std::string(kRegister)), folder.read(std::string(kCash))};
}

void restore(const TempFolder& folder, const FolderState& state) {
    folder.write(std::string(kRegister), state.registerBytes);
    folder.write(std::string(kCash), state.cashBytes);
}

TKostenRec costRecord(std::mt19937& random) {
    TKostenRec r;
    r.Datum = 39000 + random() % 2000;
    r.Tag_der_Zahlung = 39000 + random() % 2000 + 0.5;
    r.Kostenart = "Kosten " + std::to_string(random() % 100000);
    r.Netto = static_cast<float>(random() % 100000) / 100;
    r.MwSt = 19;
    r.Brutto = r.Netto * 1.19f;
    return r;
}

TKasseRec cashMovement(std::mt19937& random) {
    TKasseRec r;
    r.Datum = 39200 + random() % 1000;
    r.Zahltag = 39200 + random() % 1000 + 0.25;
    r.Art = random() % 2 == 0 ? "Zugang" : "Abgang";
    r.Beschreibung = "Bewegung " + std::to_string(random() % 100000);
    r.Netto = static_cast<float>(random() % 10000) / 100;
    r.MwSt = 7;
    r.Brutto = r.Netto * 1.07f;
    return r;
}

// One action of the sequence. Every choice comes from `random` and from the
// files' contents, so a replay on the same files repeats it exactly.
Status runAction(const std::string& folder, std::mt19937& random, FileWait& wait) {
    const RegisterBook costs(registerMember("TForm_Raumkosten"), folder + "/");
    const CashBook cash(folder + "/");
    const unsigned action = random() % 7;
    const unsigned choice = random();
    auto content = costs.readContent(wait);
    if (!content) return content.error();
    const std::size_t count = content->size() / TKostenRec::kSize;
    const auto shown = [&](std::size_t index) {
        const auto at = content->begin() + static_cast<std::ptrdiff_t>(index * TKostenRec::kSize);
        return Bytes(at, at + static_cast<std::ptrdiff_t>(TKostenRec::kSize));
    };
    const auto outcome = [](const Expected<RegisterUpdate>& update) -> Status {
        if (!update) return update.error();
        return {};
    };
    switch (action) {
        case 0: return outcome(costs.saveNew(costs.lineOf(encodeRecord(costRecord(random))), SortKey::PayDay, wait));
        case 1: {
            if (count == 0) return {};
            const std::size_t index = choice % count;
            const RegisterLine changed = costs.lineOf(encodeRecord(costRecord(random)));
            return outcome(costs.saveChanged(static_cast<std::int64_t>(index + 1), shown(index), changed,
                                             SortKey::PayDay, wait));
        }
        case 2: {
            const auto sorted = costs.sort(SortKey::PayDay, wait);
            if (!sorted) return sorted.error();
            return {};
        }
        case 3: {
            if (count <= 100) return {};
            const std::size_t index = choice % count;
            return outcome(costs.erase(static_cast<std::int64_t>(index + 1), shown(index), wait));
        }
        case 4: {
            const auto saved = cash.save(std::nullopt, ByteView{}, cashMovement(random), wait);
            if (!saved) return saved.error();
            return {};
        }
        case 5: {
            auto content = cash.readContent(wait);
            if (!content) return content.error();
            const std::size_t movements = content->size() / TKasseRec::kSize;
            if (movements <= 50) return {};
            const std::size_t index = choice % (movements - 1) + 1;
            const Bytes shown(content->begin() + static_cast<std::ptrdiff_t>(index * TKasseRec::kSize),
                              content->begin() + static_cast<std::ptrdiff_t>((index + 1) * TKasseRec::kSize));
            const auto erased = cash.erase(static_cast<std::int64_t>(index + 1), shown, wait);
            if (!erased) return erased.error();
            return {};
        }
        default: {
            const auto computed = cash.sortAndCompute(wait);
            if (!computed) return computed.error();
            return {};
        }
    }
}

void prepare(const TempFolder& folder) {
    BoundedWait wait(5s);
    std::mt19937 random(1);
    std::vector<TKostenRec> costs;
    for (int i = 0; i < 400; ++i) costs.push_back(costRecord(random));
    renumber(costs);
    std::vector<TKasseRec> movements{openingRecord(39100)};
    for (int i = 0; i < 200; ++i) movements.push_back(cashMovement(random));
    Bytes cashContent = encodeRecords(movements);
    ChangedRecords changed(movements.size());
    Kasse_sortieren_und_berechnen(cashContent, changed);
    folder.write(std::string(kRegister), encodeRecords(costs));
    folder.write(std::string(kCash), cashContent);
}

int killsWanted() {
    const char* text = std::getenv("SOLVENDIX_CRASH_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 50;
}

// Runs the actions of `seed` in a child process until it is killed after
// `delay`; returns the number of actions the child reported finished.
std::size_t runAndKill(const std::string& folder, unsigned seed, std::chrono::microseconds delay) {
    int report[2];
    if (::pipe(report) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        BoundedWait wait(5s);
        std::mt19937 random(seed);
        for (;;) {
            if (!runAction(folder, random, wait)) ::_exit(3);
            if (::write(report[1], "x", 1) != 1) ::_exit(4);
        }
    }
    ::close(report[1]);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the actions failed before the kill, status " << status;
    std::size_t finished = 0;
    char buffer[256];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) finished += static_cast<std::size_t>(got);
    ::close(report[0]);
    return finished;
}

TEST(CrashSafety, AKilledActionLeavesTheOldOrTheNewContentAndBlocksNothing) {
    const TempFolder live;
    prepare(live);
    const TempFolder replay;
    std::mt19937 moments(20070307);
    const int kills = killsWanted();
    int killedMidAction = 0;
    int killedWithATemporaryFile = 0;
    for (int k = 0; k < kills; ++k) {
        const FolderState before = stateOf(live);
        const unsigned seed = moments();
        const auto delay = std::chrono::microseconds(moments() % 40000);
        const std::size_t finished = runAndKill(live.path(), seed, delay);
        const FolderState after = stateOf(live);
        if (!leftoverTemporaryFiles(live.file(std::string(kRegister))).empty() ||
            !leftoverTemporaryFiles(live.file(std::string(kCash))).empty())
            ++killedWithATemporaryFile;

        restore(replay, before);
        BoundedWait wait(5s);
        std::mt19937 random(seed);
        for (std::size_t i = 0; i < finished; ++i) ASSERT_TRUE(runAction(replay.path(), random, wait));
        const FolderState reported = stateOf(replay);
        if (after == reported) continue;
        ASSERT_TRUE(runAction(replay.path(), random, wait));
        ASSERT_TRUE(after == stateOf(replay)) << "kill " << k << " after " << finished
                                              << " actions left a state that is neither before nor after the next";
        ++killedMidAction;
    }
    // Leftover temporary files of killed replacements go with the next save.
    BoundedWait wait(5s);
    ASSERT_TRUE(RegisterBook(registerMember("TForm_Raumkosten"), live.path() + "/").sort(SortKey::PayDay, wait).hasValue());
    ASSERT_TRUE(CashBook(live.path() + "/").sortAndCompute(wait).hasValue());
    EXPECT_TRUE(leftoverTemporaryFiles(live.file(std::string(kRegister))).empty());
    EXPECT_TRUE(leftoverTemporaryFiles(live.file(std::string(kCash))).empty());
    RecordProperty("kills_after_the_action_completed_on_disk", killedMidAction);
    RecordProperty("kills_that_left_a_temporary_file", killedWithATemporaryFile);
}

}  // namespace
}  // namespace solvendix
