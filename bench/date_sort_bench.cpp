// Date sort plus renumbering of a full register file as the registers sort it:
// 65,000 records of 120 bytes read under the exclusive lock, put into the exchange
// sort's order and renumbered in place in memory, and written back by
// changeRecordFile (an atomic replace of the file when records moved).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bookings/register_records.h"
#include "core/date.h"
#include "core/record_codec.h"
#include "store/record_changes.h"
#include "store/record_store.h"

namespace {

using namespace solvendix;

// Fills a register file with 65,000 records of 120 bytes each.
constexpr std::size_t kRecords = 65000;

enum class Shape { RandomWithManyEqualDays, ReverseSorted, SortedPlusOneNew };

// Builds the records for one shape, renumbers them in file order and encodes them. The fixed seed
// gives the same content on every call.
Bytes makeFile(Shape shape) {
    std::mt19937 random(42);
    std::vector<TKostenRec> records(kRecords);
    const double firstDay = dayNumberOf(2000, 1, 1);
    for (std::size_t i = 0; i < kRecords; ++i) {
        auto& r = records[i];
        r.Kostenart = "Miete";
        r.Netto = 100;
        r.MwSt = 19;
        r.Brutto = 119;
        switch (shape) {
            case Shape::RandomWithManyEqualDays:
                // There are 3,000 possible days for 65,000 records, so about 21 or 22 records
                // share each day. Each record gets the same fractional part.
                r.Tag_der_Zahlung = firstDay + static_cast<double>(random() % 3000) + 0.8235;
                break;
            case Shape::ReverseSorted:
                // The days descend under integer division. Index 0 gets day 3250 and index 64999
                // gets day 0 (1/20 is 0), with about 20 records per day.
                r.Tag_der_Zahlung = firstDay + static_cast<double>((kRecords - i) / 20);
                break;
            case Shape::SortedPlusOneNew:
                // The days ascend with 20 records per day, from day 0 up to day 3249 at index
                // 64999.
                r.Tag_der_Zahlung = firstDay + static_cast<double>(i / 20);
                break;
        }
    }
    // The last record is moved to day 17. This leaves a sorted file with a single record at its
    // end that belongs near the start.
    if (shape == Shape::SortedPlusOneNew) records.back().Tag_der_Zahlung = firstDay + 17;
    renumber(records);
    return encodeRecords(records);
}

// Creates the file if it is missing, opens it for writing within a 5 second wait and replaces its
// whole content. Any failure aborts.
void writeFile(const std::string& path, const Bytes& bytes) {
    BoundedWait wait(std::chrono::seconds(5));
    (void)RecordFile::createIfMissing(path);
    auto file = RecordFile::open(path, TKostenRec::kSize, FileAccess::Write, wait);
    if (!file || !file->replaceContent(bytes)) std::abort();
}

// Timing is paused while the unsorted bytes are rewritten, so each timed sort starts from the same
// content. Only changeRecordFile is measured.
void dateSortOfAFullRegister(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const Bytes unsorted = makeFile(shape);
    const auto folder = std::filesystem::temp_directory_path() / "solvendix-date-sort-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Raumkosten.dat").string();
    // This is the byte offset of the pay day inside each record, and it is the sort key.
    const std::size_t payDay = fieldNamed<TKostenRec>("Tag_der_Zahlung").offset;
    BoundedWait wait(std::chrono::seconds(5));
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, unsorted);
        state.ResumeTiming();
        // The callback sorts the content in place and notes the moved records in changed. The
        // empty Status it returns lets changeRecordFile write the result back.
        const auto sorted = changeRecordFile(path, TKostenRec::kSize, wait, [&](Bytes& content, ChangedRecords& changed) -> Status {
            dateSortContent(content, TKostenRec::kSize, payDay, changed);
            return {};
        });
        // A failed write-back marks the run as skipped with its message instead of aborting.
        if (!sorted) state.SkipWithError(sorted.error().message.c_str());
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(dateSortOfAFullRegister)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::RandomWithManyEqualDays))
    ->Arg(static_cast<int>(Shape::ReverseSorted))
    ->Arg(static_cast<int>(Shape::SortedPlusOneNew))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
