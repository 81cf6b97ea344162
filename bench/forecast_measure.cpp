// The liquidity forecast over a data folder of 50,000 bookings spread over all
// sources, 20 employees with 200 salary periods and 120 salary payment dates:
// the core build, the window until its grid is filled and its chart built, and
// the window's memory. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen forecast_measure
//
// Exit code 1 when a goal is missed: the core build 0.3 s, the window 0.8 s,
// the window's memory under 150 MB.

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bookings/cash_book.h"
#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/clock.h"
#include "core/date.h"
#include "core/large_buffers.h"
#include "evaluations/forecast.h"
#include "evaluations/opening_balance_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/evaluations/liqui_window.h"
#include "unattended_platform.h"

namespace {

using namespace solvendix;

// The goals are compared in seconds, seconds and megabytes.
constexpr double kCoreGoal = 0.3;
constexpr double kWindowGoal = 0.8;
constexpr double kMegabytesGoal = 150;
const double kFirstDay = dayNumberOf(2022, 1, 1);

// Writes the encoded records as the whole file, without checking the stream.
template <class R>
void writeFile(const std::string& folder, std::string_view name, const std::vector<R>& records) {
    const Bytes bytes = encodeRecords(records);
    std::ofstream(folder + "/" + std::string(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Spread over four years, a few bookings a day.
double dayOf(std::size_t i, std::size_t count) { return kFirstDay + static_cast<double>(i * 1460 / count) + 0.4; }

// Sets the fields shared by the cost registers and then lets fill add the fields of each type. The
// booking date falls three days before the pay day.
template <class R>
std::vector<R> costs(std::size_t count, const std::function<void(R&, std::size_t)>& fill) {
    std::vector<R> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        records[i].lfd_Nr = static_cast<std::uint16_t>(i + 1);
        records[i].Datum = dayOf(i, count) - 3;
        records[i].Tag_der_Zahlung = dayOf(i, count);
        // Net amounts cycle from 100 to 999.
        records[i].Netto = 100 + static_cast<float>(i % 900);
        records[i].MwSt = i % 3 == 0 ? 7 : 19;
        records[i].Brutto = records[i].Netto * (1 + records[i].MwSt / 100);
        fill(records[i], i);
    }
    return records;
}

// Each prefix yields 300 distinct firm names. The status cycles through the three states, and
// every invoice gets a payment date two days after its due date, whatever its status.
std::vector<TRechnungRec> invoices(std::size_t count, const char* firm) {
    static const char* kStatus[] = {"bezahlt", "offen", "voraussichtlich"};
    std::vector<TRechnungRec> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        TRechnungRec& r = records[i];
        r.lfd_Nr = static_cast<std::int32_t>(i + 1);
        r.Datum = dayOf(i, count) - 14;
        r.Firma = std::string(firm) + " " + std::to_string(i % 300);
        r.Netto = 500 + static_cast<double>(i % 2000);
        r.MwStSatz = 19;
        r.Brutto = r.Netto * 1.19;
        r.Zahlungsziel = dayOf(i, count);
        r.Status = kStatus[i % 3];
        r.Zahlungsdatum = r.Zahlungsziel + 2;
    }
    return records;
}

// Fills the data folder with one file per forecast source. All dates come from dayOf, so they
// spread over the same four years.
void writeDataFolder(const std::string& data) {
    writeFile(data, kCustomerInvoiceFileName, invoices(8000, "Kunde"));
    writeFile(data, kSupplierInvoiceFileName, invoices(8000, "Lieferant"));
    const auto plain = [](auto&, std::size_t) {};
    const auto kind = [](auto& r, std::size_t i) { r.Kostenart = "Kostenart " + std::to_string(i % 9); };
    const auto commented = [](auto& r, std::size_t i) {
        r.Kostenart = "Kostenart " + std::to_string(i % 9);
        r.Kommentar = "Kommentar " + std::to_string(i);
    };
    writeFile(data, kRoomCostFileName, costs<TKostenRec>(4000, kind));
    writeFile(data, kVehicleCostFileName, costs<TKostenRec>(4000, kind));
    writeFile(data, kInsuranceFileName,
              costs<TVersicherungRec>(4000, [](TVersicherungRec& r, std::size_t i) { r.Bezeichnung = "Beitrag " + std::to_string(i % 20); }));
    writeFile(data, kAdvertisingTravelFileName, costs<TKommentarKostenRec>(4000, commented));
    writeFile(data, kRepairFileName, costs<TKommentarKostenRec>(2000, commented));
    writeFile(data, kOtherCostFileName, costs<TSonstRec>(3000, commented));
    writeFile(data, kOtherRevenueFileName, costs<TSonstRec>(4000, [](TSonstRec& r, std::size_t i) {
                  r.Kostenart = "Ertrag";
                  r.Kommentar = std::to_string(i);
                  r.Status = i % 2 ? "offen" : "bezahlt";
              }));
    writeFile(data, kCorrectionFileName, costs<TKWerteRec>(1000, [](TKWerteRec& r, std::size_t) { r.Beschreibung = "Gutschrift"; }));
    (void)plain;

    // Interest income, loan payments and interest paid have 2,000 records each, spread in the same
    // way.
    std::vector<TZinsertragRec> interest(2000);
    std::vector<TZahlungRec> loans(2000), interestPaid(2000);
    for (std::size_t i = 0; i < 2000; ++i) {
        interest[i] = {static_cast<std::uint16_t>(i + 1), "Festgeld", 25, dayOf(i, 2000), i % 2 ? "eingegangen" : "voraussichtlich"};
        loans[i] = {static_cast<std::uint16_t>(i + 1), "Darlehen", 300, dayOf(i, 2000)};
        interestPaid[i] = {static_cast<std::uint16_t>(i + 1), "Darlehen", 12.5, dayOf(i, 2000)};
    }
    writeFile(data, kInterestIncomeFileName, interest);
    writeFile(data, kLoanFileName, loans);
    writeFile(data, kInterestExpenseFileName, interestPaid);

    std::vector<TSteuernRec> taxes(2000);
    for (std::size_t i = 0; i < taxes.size(); ++i) taxes[i] = {"Gewerbesteuer", "Quartal", 800, dayOf(i, 2000)};
    writeFile(data, kTaxFileName, taxes);

    // The cash book begins with the opening record on the first day.
    std::vector<TKasseRec> cash{openingRecord(kFirstDay)};
    for (std::size_t i = 0; i < 2000; ++i) {
        TKasseRec r;
        // Every fourth entry is a 200 deposit from the bank with no net amount. The others are
        // cash payments of net 20 at 19 %.
        r.Art = std::string(i % 4 == 0 ? kCashFromBank : kCashOut);
        r.Beschreibung = "Kasse " + std::to_string(i);
        r.Einlage = i % 4 == 0 ? 200 : 0;
        r.Netto = i % 4 == 0 ? 0 : 20;
        r.Brutto = r.Netto * 1.19f;
        r.MwSt = i % 4 == 0 ? 0 : 19;
        r.Zahltag = dayOf(i, 2000);
        cash.push_back(r);
    }
    // The cash book is sorted and recalculated in its encoded form before it is written. The file
    // then holds the order and the computed values of the cash book routine. ChangedRecords is
    // sized to the record count.
    Bytes cashBytes = encodeRecords(cash);
    ChangedRecords changed(cash.size());
    Kasse_sortieren_und_berechnen(cashBytes, changed);
    std::ofstream(data + "/Kasse.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(cashBytes.data()), static_cast<std::streamsize>(cashBytes.size()));

    std::vector<TPersonRec> staff(20);
    std::vector<TGehaltRec> periods;
    for (std::uint16_t p = 0; p < 20; ++p) {
        staff[p].P_Nr = static_cast<std::uint16_t>(p + 1);
        staff[p].P_Name = "Mitarbeiter " + std::to_string(p + 1);
        // Each person has ten periods of 146 days. For example, k = 0 runs from day 0.3 to 145.7
        // and k = 1 from 146.3 to 291.7. Together they cover the 1,460 days that dayOf spreads
        // bookings over.
        for (int k = 0; k < 10; ++k) {
            TGehaltRec g;
            g.P_Nr = staff[p].P_Nr;
            g.Gueltig_von = kFirstDay + k * 146 + 0.3;
            g.Gueltig_bis = kFirstDay + (k + 1) * 146 - 1 + 0.7;
            g.Gehalt = 3000;
            g.LSt = 400;
            g.SozVers_AG = 600;
            g.SozVers_AN = 600;
            g.Zahlanw = k % 2 ? 50 : 0;
            periods.push_back(g);
        }
    }
    writeFile(data, "Personal1.dat", staff);
    writeFile(data, "Personal2.dat", periods);
    std::vector<TGZDRec> dates;
    // The payment dates are 12 days apart, from day 27.5 to day 1455.5.
    for (int m = 0; m < 120; ++m) dates.push_back({kFirstDay + m * 12 + 27 + 0.5});
    writeFile(data, kSalaryDateFileName, dates);
    // The opening balance is 25,000, dated the day before the first booking day.
    writeFile(data, kOpeningBalanceFileName, std::vector{TKntStandRec{25000, kFirstDay - 1}});
}

// Finds the line starting with "key:" in /proc/self/status. stol skips the spaces and stops before
// the unit, which gives the value in kilobytes. Returns -1 when the key is absent.
long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

double seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
    // This runs before QApplication is created, so every allocation of the run happens under it.
    returnLargeBuffersToTheSystem();  // as the program does
    QApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "solvendix-forecast-measure";
    // Clears anything left by an earlier run, so the folder starts empty.
    std::filesystem::remove_all(folder);
    TIniRec settings = defaultSettings(folder.string());
    settings.Dispositionskredit = "5000,00";
    std::filesystem::create_directories(settings.Datenverzeichnis);
    // Exit code 2 marks a setup failure, apart from exit code 1 for a missed goal.
    if (!writeSettings(folder.string(), settings)) return 2;
    writeDataFolder(settings.Datenverzeichnis);

    bench::UnattendedPlatform platform;
    // The fixed today is 730 days after the first day, halfway through the four years of data.
    const FixedClock clock(kFirstDay + 730);
    const ui::AppContext context{platform, clock, folder.string()};

    double slowestCore = 0;
    std::size_t rows = 0;
    // Three core builds run, and the slowest time counts against the goal.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto forecast = buildForecast(settings, dataFolderOf(settings), clock.today(),
                                            OpeningBalanceFile::CreateIfMissing, platform.fileWait());
        slowestCore = std::max(slowestCore, seconds(timer));
        if (!forecast) {
            std::fprintf(stderr, "%s\n", forecast.error().message.c_str());
            return 2;
        }
        rows = forecast->rows.size();
    }

    // A warm-up window over the same folder loads fonts and style, as the main window has in the program.
    {
        // The warm-up window is shown, its events are processed, and it is destroyed at the end of
        // this block. One-time loading therefore falls outside the measured window.
        std::unique_ptr<QDialog> warmUp(ui::windowFactory(QStringLiteral("TForm_Liqui"))(context, nullptr));
        warmUp->show();
        QApplication::processEvents();
    }
    // Returning freed heap to the system first keeps the baseline from holding memory freed by the
    // warm-up.
    malloc_trim(0);
    const long before = statusKilobytes("VmRSS");
    // Writing 5 to clear_refs resets the peak resident size (VmHWM). The later VmHWM is then the
    // peak since this point.
    std::ofstream("/proc/self/clear_refs") << "5";
    std::unique_ptr<QDialog> window(ui::windowFactory(QStringLiteral("TForm_Liqui"))(context, nullptr));
    QElapsedTimer timer;
    timer.start();
    window->show();
    // The cast relies on the factory building a TForm_Liqui for this name. The click builds the
    // chart, so the chart is included in the window time.
    static_cast<ui::TForm_Liqui*>(window.get())->BitBtn_GrafikClick();
    QApplication::processEvents();
    const double windowSeconds = seconds(timer);
    // The peak since the reset minus the baseline, in megabytes, is the window's memory.
    const double megabytes = static_cast<double>(statusKilobytes("VmHWM") - before) / 1024.0;

    const bool ok = slowestCore <= kCoreGoal && windowSeconds <= kWindowGoal && megabytes < kMegabytesGoal;
    std::printf("Liquiditäts-Vorschau mit %zu Zeilen:\n", rows);
    std::printf("  Berechnung im Kern (langsamste von 3)  %.3f s (Ziel %.1f s)\n", slowestCore, kCoreGoal);
    std::printf("  Fenster mit Raster und Grafik          %.3f s (Ziel %.1f s)\n", windowSeconds, kWindowGoal);
    std::printf("  Speicher des Fensters höchstens        %.1f MB (Ziel < %.0f MB)\n", megabytes, kMegabytesGoal);
    std::printf("%s\n", ok ? "ok" : "VERFEHLT");
    std::filesystem::remove_all(folder);
    // Any message that the unattended platform records also makes the run fail.
    return ok && platform.messages == 0 ? 0 : 1;
}
