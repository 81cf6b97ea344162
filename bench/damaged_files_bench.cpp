// Damaged files cost bounded time and memory: a salary period file of 3 MB whose
// periods span the centuries (dates from the year 1 to 31.12.9999, NaN, huge
// day numbers), and the check of a data folder full of such files. Goal: each
// run under a few seconds and far below 200 MB (see the peak memory counter).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>

#include "core/date.h"
#include "engine/payroll.h"
#include "evaluations/data_check.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace {

using namespace solvendix;

// Creates a fresh folder under the temp directory, writes one damaged salary period file into it
// and deletes the whole folder when destroyed. Copying is deleted so that only one object removes
// the folder.
class DamagedFolder {
public:
    DamagedFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solvendix-damaged-bench-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs the writable buffer of
        // pattern. If it fails, the benchmark aborts instead of measuring an empty path.
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        // The seed is fixed, so every construction writes the same bytes.
        std::mt19937 random(99);
        const auto on = [](int y, int m, int d) { return static_cast<double>(dayNumberOf(y, m, d)); };
        // Entries 0 to 2 are real days, and entries 3 to 6 are the extreme values. Start dates
        // come only from the first three. End dates come from entries 1 to 6, so a period can run
        // from 2007 to 1900 or end at NaN.
        const double dates[] = {on(1, 1, 1),   on(9999, 12, 31), on(2007, 1, 1), -1e300,
                                1e300,         std::numeric_limits<double>::quiet_NaN(), on(1900, 1, 1)};
        // The record count is 3 MiB divided by the record size, rounded down, which gives a file
        // of just under 3 MB.
        std::vector<TGehaltRec> periods(3 * 1024 * 1024 / TGehaltRec::kSize);
        for (auto& p : periods) {
            // Only 50 person numbers are used, so each number carries a great many overlapping
            // periods.
            p.P_Nr = static_cast<std::uint16_t>(random() % 50);
            p.Gueltig_von = dates[random() % 3];
            p.Gueltig_bis = dates[1 + random() % 6];
            p.LSt = 100;
            p.SozVers_AG = 50;
        }
        const Bytes bytes = encodeRecords(periods);
        std::FILE* file = std::fopen((path_ / "Personal2.dat").c_str(), "wb");
        // A missing file or a short write aborts, so no measurement runs over a partial file.
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
        std::fclose(file);
    }
    ~DamagedFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DamagedFolder(const DamagedFolder&) = delete;
    DamagedFolder& operator=(const DamagedFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// ru_maxrss is given in kilobytes on Linux, so dividing by 1024 gives megabytes. It is the process
// peak since start, which includes building the folder.
double peakMegabytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void payrollOfCenturies(benchmark::State& state) {
    // The folder is built once, outside the timed loop, so writing the file is not measured.
    const DamagedFolder folder;
    BoundedWait wait(std::chrono::seconds(5));
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new calendar is made in each iteration, so nothing computed in one run speeds up the
        // next.
        HolidayCalendar calendar;
        auto lst = LSt_berechnen(folder.path(), 0, wait, calendar);
        auto sv = SV_berechnen(folder.path(), 0, wait, calendar);
        // Damaged input must still produce a result. An error from either generator stops the
        // benchmark.
        if (!lst || !sv) std::abort();
        rows = lst->size() + sv->size();
        benchmark::DoNotOptimize(rows);
    }
    // The counters report the row count of the last iteration.
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(payrollOfCenturies)->Unit(benchmark::kMillisecond);

// Measures the data check of the same damaged folder, counting the problems it reports.
void checkOfCenturies(benchmark::State& state) {
    const DamagedFolder folder;
    BoundedWait wait(std::chrono::seconds(5));
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = checkDataFolder(folder.path(), wait).size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(checkOfCenturies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
