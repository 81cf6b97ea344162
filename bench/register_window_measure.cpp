// The register windows over full files, measured as the user meets them, with
// 65,000 lines already in the file: opening the window, "speichern" of a new
// line dated after all others (today's booking) and of one dated in the middle,
// "löschen" of a line in the middle (each until the grid shows the result), and
// the memory the window with its grid takes. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen register_window_measure
//
// Each window is measured in a process of its own (the program starts itself
// once per window), so one window's freed memory does not hide the next one's;
// the memory counted is what the window takes beyond the same window over an
// empty file, opened and closed first, as the main window has loaded fonts and
// style in the program before.
// Exit code 1 when a goal is missed: opening 0.15 s, saving a line dated last
// 0.05 s, a line dated in the middle 0.15 s, deleting 0.15 s; the window's grid
// under 20 MB, at most 40 MB at any moment.

#include <malloc.h>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/large_buffers.h"
#include "register_data_generator.h"
#include "unattended_platform.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/platform/platform.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::bench::UnattendedPlatform;

constexpr double kOpenGoal = 0.15;
constexpr double kSaveLastGoal = 0.05;
constexpr double kSaveMiddleGoal = 0.15;
constexpr double kEraseGoal = 0.15;
constexpr double kSteadyMegabytesGoal = 20;
constexpr double kPeakMegabytesGoal = 40;
constexpr int kRepeats = 3;

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM").
long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Figures {
    double open = 0;
    double saveLast = 0;    // the slowest of kRepeats
    double saveMiddle = 0;  // the slowest of kRepeats
    double erase = 0;       // the slowest of kRepeats
    double peakMegabytes = 0;    // the most the window took at any moment
    double steadyMegabytes = 0;  // what it keeps with its grid filled
};

double megabytesSince(long kilobytesBefore, const char* key) {
    return static_cast<double>(statusKilobytes(key) - kilobytesBefore) / 1024.0;
}

// Seconds from the action until the grid has shown its result.
double timed(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

using TypeLine = std::function<void(QDialog&, double payDay)>;

Figures measure(const QString& windowClass, const AppContext& context, UnattendedPlatform& platform,
                const TypeLine& typeLine, double lastDay, double middleDay) {
    malloc_trim(0);
    const long before = statusKilobytes("VmRSS");
    resetPeakMemory();
    std::unique_ptr<QDialog> window(windowFactory(windowClass)(context, nullptr));
    Figures figures;
    figures.open = timed([&] { window->show(); });
    auto* grid = window->findChild<StringGrid*>();
    const auto button = [&](const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); };
    const auto save = [&](double payDay, double& slowest, const char* what) {
        for (int i = 0; i < kRepeats; ++i) {
            const int rowsBefore = grid->rowCount();
            button("BitBtn_new")->click();
            typeLine(*window, payDay);
            const double seconds = timed([&] { button("BitBtn_save")->click(); });
            slowest = std::max(slowest, seconds);
            std::printf("  %s: speichern (%s) #%d in %.3f s, %d -> %d Zeilen\n", qPrintable(windowClass), what, i + 1,
                        seconds, rowsBefore, grid->rowCount());
            if (grid->rowCount() != rowsBefore + 1) ++platform.messages;
        }
    };
    save(lastDay, figures.saveLast, "zuletzt datiert");
    save(middleDay, figures.saveMiddle, "mitten im Zeitraum");
    for (int i = 0; i < kRepeats; ++i) {
        const int rowsBefore = grid->rowCount();
        grid->setCurrentRow(rowsBefore / 2);
        const double seconds = timed([&] { button("BitBtn_erase")->click(); });
        figures.erase = std::max(figures.erase, seconds);
        std::printf("  %s: löschen #%d in %.3f s, %d -> %d Zeilen\n", qPrintable(windowClass), i + 1, seconds,
                    rowsBefore, grid->rowCount());
        if (grid->rowCount() != rowsBefore - 1) ++platform.messages;
    }
    figures.peakMegabytes = megabytesSince(before, "VmHWM");
    malloc_trim(0);
    figures.steadyMegabytes = megabytesSince(before, "VmRSS");
    return figures;
}

bool report(const QString& windowClass, const Figures& f) {
    bool ok = true;
    const auto line = [&ok](const char* what, double value, double goal, const char* unit) {
        const bool met = value <= goal;
        ok = ok && met;
        std::printf("  %-34s %8.3f %s (Ziel %.2f %s) %s\n", what, value, unit, goal, unit, met ? "ok" : "VERFEHLT");
    };
    std::printf("%s:\n", qPrintable(windowClass));
    line("Fenster öffnen", f.open, kOpenGoal, "s");
    line("speichern, zuletzt datiert", f.saveLast, kSaveLastGoal, "s");
    line("speichern, mitten im Zeitraum", f.saveMiddle, kSaveMiddleGoal, "s");
    line("löschen, mitten im Zeitraum", f.erase, kEraseGoal, "s");
    line("Speicher des Fensters mit Raster", f.steadyMegabytes, kSteadyMegabytesGoal, "MB");
    line("Speicher höchstens", f.peakMegabytes, kPeakMegabytesGoal, "MB");
    return ok;
}

// Lines typed into the entry panel of each measured window.
void typeRevenue(QDialog& w, double payDay) {
    w.findChild<QLineEdit*>(QStringLiteral("Edit_Art"))->setText(QStringLiteral("Zinsen Festgeld"));
    w.findChild<QLineEdit*>(QStringLiteral("Edit_Kommentar"))->setText(QStringLiteral("neue Zeile"));
    w.findChild<QLineEdit*>(QStringLiteral("Edit_Netto"))->setText(QStringLiteral("250,00"));
    w.findChild<QComboBox*>(QStringLiteral("ComboBox_MwSt"))->setEditText(QStringLiteral("19,00"));
    w.findChild<DateField*>(QStringLiteral("DTP_Datum"))->setDayNumber(payDay);
}

void typeCashMovement(QDialog& w, double payDay) {
    w.findChild<QLineEdit*>(QStringLiteral("Edit_Kommentar"))->setText(QStringLiteral("neue Bewegung"));
    w.findChild<QLineEdit*>(QStringLiteral("Edit_Netto"))->setText(QStringLiteral("10,00"));
    w.findChild<DateField*>(QStringLiteral("DTP_Datum"))->setDayNumber(payDay);
}

const QStringList kWindows = {QStringLiteral("TForm_sonst_Erlos"), QStringLiteral("TForm_Kasse")};

}  // namespace

int main(int argc, char** argv) {
    returnLargeBuffersToTheSystem();  // as the program does
    QApplication app(argc, argv);
    if (argc < 2) {
        std::printf("65.000 Zeilen je Datei:\n");
        std::fflush(stdout);
        int failures = 0;
        for (const QString& windowClass : kWindows)
            failures += QProcess::execute(QCoreApplication::applicationFilePath(), {windowClass}) != 0;
        return failures == 0 ? 0 : 1;
    }
    const QString windowClass = QString::fromLocal8Bit(argv[1]);
    if (!kWindows.contains(windowClass)) return 2;

    const auto programFolder = std::filesystem::temp_directory_path() / "solvendix-register-measure";
    std::filesystem::remove_all(programFolder);
    TIniRec settings = defaultSettings(programFolder.string());
    settings.MwStRegulaer = "19,00";
    settings.MwStErmaessigt = "7,00";
    settings.Bilanzrecht = false;
    settings.EUeR = true;
    std::filesystem::create_directories(settings.Datenverzeichnis);
    if (!writeSettings(programFolder.string(), settings)) return 2;
    const bool cashBook = windowClass == QLatin1String("TForm_Kasse");
    const std::string file = settings.Datenverzeichnis + (cashBook ? "/Kasse.dat" : "/sonstErtrag.dat");
    UnattendedPlatform platform;
    const FixedClock clock(bench::kFirstDay + 1800);
    const AppContext context{platform, clock, programFolder.string()};

    // In the program the main window has loaded fonts and style before any
    // register window opens: the same window over an empty file does that here,
    // so what is measured is the window with its grid.
    {
        std::unique_ptr<QDialog> warmUp(windowFactory(windowClass)(context, nullptr));
        warmUp->show();
        QApplication::processEvents();
    }
    {
        const Bytes content = cashBook ? bench::cashFile() : bench::otherRevenueFile();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
    const double middleDay = bench::lineNumber(bench::kLines / 2).payDay;
    const double lastDay = bench::lineNumber(bench::kLines - 1).payDay + 1;
    const Figures figures = measure(
        windowClass, context, platform,
        [&](QDialog& w, double payDay) { cashBook ? typeCashMovement(w, payDay) : typeRevenue(w, payDay); }, lastDay,
        middleDay);
    const bool ok = report(windowClass, figures);
    std::filesystem::remove_all(programFolder);
    return ok && platform.messages == 0 ? 0 : 1;
}
