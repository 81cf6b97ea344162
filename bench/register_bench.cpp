// Saving one new line into a register that already holds 65,000 lines: the file
// actions behind "speichern" (append, sort, renumber, replace the file) and the
// read that refills the grid. The window with its grid is measured by
// register_window_measure.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bookings/cash_book.h"
#include "bookings/register_book.h"
#include "register_data_generator.h"
#include "store/record_store.h"

namespace {

using namespace solvendix;
using namespace solvendix::bench;

std::filesystem::path benchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "solvendix-register-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes, std::size_t recordSize) {
    BoundedWait wait(std::chrono::seconds(5));
    (void)RecordFile::createIfMissing(path.string());
    auto file = RecordFile::open(path.string(), recordSize, FileAccess::Write, wait);
    if (!file || !file->replaceContent(bytes)) std::abort();
}

// The new line's payment day falls in the middle of the register, so the sort
// has to move half of the file.
void saveIntoAFullRegister(benchmark::State& state) {
    const RegisterMember& member = registerMember("TForm_sonst_Erlos");
    const auto folder = benchFolder();
    const auto path = folder / std::string(member.fileName);
    const Bytes content = otherRevenueFile();
    const RegisterBook book(member, folder.string() + "/");
    BoundedWait wait(std::chrono::seconds(5));
    RegisterLine line = lineNumber(kLines / 2);
    line.text = "neu";
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, content, TSonstRec::kSize);
        state.ResumeTiming();
        const auto count = book.saveNew(line, SortKey::PayDay, wait);
        const auto refill = book.read(wait);
        if (!count || !refill || refill->size() != kLines + 1) std::abort();
        benchmark::DoNotOptimize(refill->back().number);
    }
    std::filesystem::remove(path);
}
BENCHMARK(saveIntoAFullRegister)->Unit(benchmark::kMillisecond)->Iterations(5);

void saveIntoAFullCashBook(benchmark::State& state) {
    const auto folder = benchFolder();
    const auto path = folder / std::string(kCashBookFileName);
    const Bytes content = cashFile();
    const CashBook book(folder.string() + "/");
    BoundedWait wait(std::chrono::seconds(5));
    CashEntry entry;
    entry.kind = "Abgang";
    entry.description = "neu";
    entry.amount = "10";
    entry.vat = "19";
    entry.payDay = lineNumber(kLines / 2).payDay;
    const TKasseRec movement = *cashMovementFromEntry(entry);
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, content, TKasseRec::kSize);
        state.ResumeTiming();
        const auto saved = book.save(std::nullopt, {}, movement, wait);
        const auto refill = book.read(wait);
        if (!saved || saved->outcome != CashUpdate::Outcome::Saved || !refill || refill->size() != kLines + 2)
            std::abort();
        benchmark::DoNotOptimize(refill->back().Kassenstand);
    }
    std::filesystem::remove(path);
}
BENCHMARK(saveIntoAFullCashBook)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
