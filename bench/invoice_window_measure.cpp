// The invoice window over a full file, measured as the user meets it, with
// 65,000 invoices already in "Rechnung.dat": "speichern" of a new invoice and
// "sortieren" by customer name (write, sort, renumber, refill the grid), the
// memory of the window with its grid filled, and the overdue list over 65,000
// invoices in each file. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen invoice_window_measure
//
// Exit code 1 when a goal is missed: "speichern" and "sortieren" 0.5 s each,
// the window under 100 MB, the overdue rows of both files 0.1 s.

#include <malloc.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bookings/invoice_book.h"
#include "core/clock.h"
#include "core/date.h"
#include "evaluations/overdue_invoices.h"
#include "masterdata/customer_record.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/widgets/string_grid.h"
#include "invoice_data_generator.h"
#include "unattended_platform.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;

// Each of the two invoice files gets 65,000 invoices.
constexpr std::size_t kInvoices = 65000;
constexpr double kSaveGoal = 0.5;
constexpr double kSortGoal = 0.5;
constexpr double kMegabytesGoal = 100;
constexpr double kOverdueGoal = 0.1;

// Returns the VmRSS value in kilobytes, taking the text after the 6 characters "VmRSS:". Returns
// -1 when the line is missing.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The events queued by the action are processed inside the timer, so work done after the click is
// measured too.
double seconds(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Prints one result row and returns whether the value is within its goal.
bool line(const char* what, double value, double goal, const char* unit) {
    const bool met = value <= goal;
    std::printf("  %-40s %8.3f %s (Ziel %.2f %s) %s\n", what, value, unit, goal, unit, met ? "ok" : "VERFEHLT");
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The process id in the folder name keeps parallel runs in separate folders.
    const std::filesystem::path programFolder =
        std::filesystem::temp_directory_path() / ("invoice_measure_" + std::to_string(::getpid()));
    TIniRec settings = defaultSettings(programFolder.string());
    settings.MwStRegulaer = "19,00";
    std::filesystem::create_directories(settings.Datenverzeichnis);
    if (!writeSettings(programFolder.string(), settings)) return 2;
    const std::string data = settings.Datenverzeichnis + "/";
    const double today = dayNumberOf(2024, 6, 14);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(data + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    };
    // Different seeds make the customer and supplier files differ.
    write("Rechnung.dat", bench::randomInvoices(kInvoices, today, 1));
    write("Lieferung.dat", bench::randomInvoices(kInvoices, today, 2));
    std::vector<TKundeRec> customers(2);
    customers[0].Firma = "Kunde 17";
    customers[1].Firma = "Muster GmbH";
    write("Kunden.dat", encodeRecords(customers));
    TRegelnRec rules;
    // With these rules, sorting goes by customer name rather than by status.
    rules.SortStatus = false;
    rules.SortName = true;
    write("RRegeln.dat", encodeRecord(rules));

    bench::UnattendedPlatform platform;
    const FixedClock clock(today);
    const AppContext context{platform, clock, programFolder.string()};
    bool ok = true;

    // Freed heap is trimmed before the baseline, as it is again before the memory row.
    malloc_trim(0);
    const long before = residentKilobytes();
    std::unique_ptr<QDialog> window(windowFactory(QStringLiteral("TForm_Rech"))(context, nullptr));
    const double open = seconds([&] { window->show(); });
    auto* grid = window->findChild<StringGrid*>();
    const auto button = [&](const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); };
    std::printf("TForm_Rech mit %zu Rechnungen (Fenster öffnen %.3f s):\n", kInvoices, open);
    double slowestSave = 0;
    // Three new invoices of net 100 are saved, and the slowest save is reported.
    for (int i = 0; i < 3; ++i) {
        button("BitBtn_new")->click();
        window->findChild<QLineEdit*>(QStringLiteral("Edit_Netto"))->setText(QStringLiteral("100"));
        slowestSave = std::max(slowestSave, seconds([&] { button("BitBtn_save")->click(); }));
    }
    ok &= line("speichern einer neuen Rechnung", slowestSave, kSaveGoal, "s");
    grid->setCurrentRow(grid->rowCount() / 2);
    ok &= line("sortieren nach Kunden-Name", seconds([&] { button("BitBtn_sort")->click(); }), kSortGoal, "s");
    // Sorting an already sorted file measures the case where nothing moves.
    ok &= line("sortieren der sortierten Datei", seconds([&] { button("BitBtn_sort")->click(); }), kSortGoal, "s");
    malloc_trim(0);
    ok &= line("Speicher des Fensters mit Raster", static_cast<double>(residentKilobytes() - before) / 1024.0,
               kMegabytesGoal, "MB");
    // After the three saves the grid must show 65,003 rows. Any other count fails the run without
    // a printed row.
    if (grid->rowCount() != static_cast<int>(kInvoices + 3)) ok = false;

    std::size_t rows = 0;
    // Both overdue lists are timed together. A file that fails to read adds no rows.
    const double overdue = seconds([&] {
        for (const char* name : {"Lieferung.dat", "Rechnung.dat"}) {
            auto list = readOverdueInvoices(data + name, today, platform.fileWait());
            if (list) rows += list->size();
        }
    });
    std::printf("überfällige Rechnungen: %zu Zeilen\n", rows);
    ok &= line("overdue über 2 x 65.000 Rechnungen", overdue, kOverdueGoal, "s");
    // The window is destroyed before its data folder is removed.
    window.reset();
    std::filesystem::remove_all(programFolder);
    return ok ? 0 : 1;
}
