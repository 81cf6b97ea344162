// The register windows over full files, measured as the user meets them: the
// time from "speichern" until the refilled grid shows the new line (write, sort,
// renumber, refill) with 65,000 lines already in the file, and the memory the
// window with that grid takes. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen register_window_measure
//
// Each window is measured in a process of its own (the program starts itself
// once per window), so one window's freed memory does not hide the next one's.
// Exit code 1 when a goal (1.5 s per save, 100 MB for the window) is missed.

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
#include "register_data_generator.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/platform/platform.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;

constexpr double kSecondsGoal = 1.5;
constexpr double kMegabytesGoal = 100;
constexpr int kSaves = 3;

// Nothing may ask a person here: every message is printed and counts as a failure.
class UnattendedPlatform final : public Platform {
public:
    MessageAnswer showMessage(QWidget*, MessageKind, const QString& text, MessageButtons) override {
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        ++messages;
        return MessageAnswer::Yes;
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    void showHelp(QWidget*, const QString&) override {}
    int screenDotsPerInch() const override { return 96; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    FileWait& fileWait() override { return wait_; }

    int messages = 0;

private:
    BoundedWait wait_{std::chrono::seconds(10)};
};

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
    double slowestSave = 0;
    double peakMegabytes = 0;    // the most the window took at any moment
    double steadyMegabytes = 0;  // what it keeps with its grid filled
};

double megabytesSince(long kilobytesBefore, const char* key) {
    return static_cast<double>(statusKilobytes(key) - kilobytesBefore) / 1024.0;
}

Figures measure(const QString& windowClass, const AppContext& context, UnattendedPlatform& platform,
                const std::function<void(QDialog&)>& typeLine) {
    malloc_trim(0);
    const long before = statusKilobytes("VmRSS");
    resetPeakMemory();
    std::unique_ptr<QDialog> window(windowFactory(windowClass)(context, nullptr));
    window->show();
    auto* grid = window->findChild<StringGrid*>();
    Figures figures;
    for (int i = 0; i < kSaves; ++i) {
        const int rowsBefore = grid->rowCount();
        window->findChild<QPushButton*>(QStringLiteral("BitBtn_new"))->click();
        typeLine(*window);
        QElapsedTimer timer;
        timer.start();
        window->findChild<QPushButton*>(QStringLiteral("BitBtn_save"))->click();
        QApplication::processEvents();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        figures.slowestSave = std::max(figures.slowestSave, seconds);
        std::printf("  %s: speichern #%d in %.3f s, %d -> %d Zeilen\n", qPrintable(windowClass), i + 1, seconds,
                    rowsBefore, grid->rowCount());
        if (grid->rowCount() != rowsBefore + 1) ++platform.messages;
    }
    figures.peakMegabytes = megabytesSince(before, "VmHWM");
    malloc_trim(0);
    figures.steadyMegabytes = megabytesSince(before, "VmRSS");
    return figures;
}

bool report(const QString& windowClass, const Figures& figures) {
    const bool fast = figures.slowestSave <= kSecondsGoal;
    const bool small = figures.peakMegabytes < kMegabytesGoal;
    std::printf(
        "%s: langsamstes Speichern %.3f s (Ziel %.1f s) %s; Fenster mit Raster %.1f MB, "
        "höchstens %.1f MB (Ziel < %.0f MB) %s\n",
        qPrintable(windowClass), figures.slowestSave, kSecondsGoal, fast ? "ok" : "ZU LANGSAM", figures.steadyMegabytes,
        figures.peakMegabytes, kMegabytesGoal, small ? "ok" : "ZU GROSS");
    return fast && small;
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
    QApplication app(argc, argv);
    if (argc < 2) {
        std::printf("65.000 Zeilen je Datei, neue Zeile mitten im Zeitraum:\n");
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
    {
        const Bytes content = cashBook ? bench::cashFile() : bench::otherRevenueFile();
        std::ofstream(settings.Datenverzeichnis + (cashBook ? "/Kasse.dat" : "/sonstErtrag.dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }

    UnattendedPlatform platform;
    const FixedClock clock(bench::kFirstDay + 1800);
    const AppContext context{platform, clock, programFolder.string()};
    const double middleDay = bench::lineNumber(bench::kLines / 2).payDay;
    const Figures figures = measure(windowClass, context, platform, [&](QDialog& w) {
        cashBook ? typeCashMovement(w, middleDay) : typeRevenue(w, middleDay);
    });
    const bool ok = report(windowClass, figures);
    std::filesystem::remove_all(programFolder);
    return ok && platform.messages == 0 ? 0 : 1;
}
