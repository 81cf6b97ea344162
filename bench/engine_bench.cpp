// The tax engine over a large data folder: the VAT rows from 50,000 booking
// records and the payroll-tax and social-contribution rows from 200 salary
// periods, with 120 salary payment dates for the benefit in kind. Goal: the three
// generators together in at most 0.3 seconds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/generated_taxes.h"
#include "engine/payroll.h"
#include "engine_data_generator.h"

namespace {

using namespace solvendix;

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "solvendix-engine-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        bench::EngineDataGenerator().writeTo(path_);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TIniRec settingsOf(bool cashBasis, bool quarterly) {
    TIniRec settings;
    settings.Bundesland = 12;
    settings.UStMonatlich = !quarterly;
    settings.UStQuartal = quarterly;
    settings.Bilanzrecht = !cashBasis;
    settings.EUeR = cashBasis;
    return settings;
}

void vatAndPayroll(benchmark::State& state) {
    const DataFolder folder;
    const TIniRec settings = settingsOf(state.range(0) != 0, state.range(1) != 0);
    BoundedWait wait(std::chrono::seconds(5));
    std::size_t rows = 0;
    for (auto _ : state) {
        HolidayCalendar calendar;  // nothing kept from one run to the next
        auto taxes = generateTaxes(settings, folder.path(), wait, calendar);
        if (!taxes) std::abort();
        rows = taxes->vat.size() + taxes->payrollTaxes.size() + taxes->socialContributions.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(vatAndPayroll)
    ->ArgNames({"cash", "quarterly"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// The forecast asks for the net salary of every salary payment date.
void salariesOfAllPaymentDates(benchmark::State& state) {
    const DataFolder folder;
    BoundedWait wait(std::chrono::seconds(5));
    for (auto _ : state) {
        auto periods = SalaryPeriods::read(folder.path(), wait);
        if (!periods) std::abort();
        float total = 0;
        for (int i = 0; i < 120; ++i) {
            const double date = dayNumberOf(2005 + i / 12, i % 12 + 1, 20);
            total += periods->Gehalt_berechnen(date) + periods->Zahlanw_berechnen(date);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(salariesOfAllPaymentDates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
