// The program's start, measured as the user meets it: from starting the process
// to a usable main menu, with a data folder of 130,000 bookings (a full register
// and a full cash book). Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen startup_measure
//
// The program starts itself as a second process, which does what the program's
// main does and reports the time since it was started. Exit code 1 when the
// goal (0.5 s) is missed.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>

#include "access/password.h"
#include "core/clock.h"
#include "core/large_buffers.h"
#include "register_data_generator.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/app/mainform.h"
#include "ui/platform/design_font.h"
#include "ui/platform/german_qt_texts.h"
#include "unattended_platform.h"

namespace {

using namespace solvendix;

constexpr double kGoalSeconds = 0.5;

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void writeFile(const std::string& path, const Bytes& content) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

// A menu entry that opens a window is enabled: the menu can be used.
bool menuUsable(const QMainWindow& window) {
    const auto* bar = qobject_cast<const QMenuBar*>(window.menuWidget());
    if (!bar) return false;
    for (const QAction* top : bar->actions())
        if (top->menu())
            for (const QAction* entry : top->menu()->actions())
                if (entry->isEnabled() && entry->data().toString().startsWith(QStringLiteral("TForm_"))) return true;
    return false;
}

// The started program: the steps of main, then the time until the menu works.
int startedProgram(int argc, char** argv, const std::string& folder, long long startedAt) {
    returnLargeBuffersToTheSystem();
    QApplication application(argc, argv);
    ui::installGermanQtTexts(application);
    ui::applyDesignFont(application);
    bench::UnattendedPlatform platform;
    const FixedClock clock(bench::kFirstDay + 1800);
    const ui::AppContext context{platform, clock, folder};
    ui::TMainform mainform(context);
    mainform.show();
    while (!menuUsable(mainform)) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (monotonicNanoseconds() - startedAt > 10'000'000'000LL) return 2;
    }
    const double seconds = static_cast<double>(monotonicNanoseconds() - startedAt) / 1e9;
    std::printf("%.3f\n", seconds);
    return platform.messages == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--started") return startedProgram(argc, argv, argv[2], std::stoll(argv[3]));

    const auto folder = std::filesystem::temp_directory_path() / "solvendix-startup-measure";
    std::filesystem::remove_all(folder);
    TIniRec settings = defaultSettings(folder.string());
    std::filesystem::create_directories(settings.Datenverzeichnis);
    if (!writeSettings(folder.string(), settings) || !writePasswordRecord(folder.string(), defaultPasswordRecord()))
        return 2;
    writeFile(settings.Datenverzeichnis + "/sonstErtrag.dat", bench::otherRevenueFile());
    writeFile(settings.Datenverzeichnis + "/Kasse.dat", bench::cashFile());

    double slowest = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess started;
        started.start(QString::fromLocal8Bit(argv[0]),
                      {QStringLiteral("--started"), QString::fromStdString(folder.string()),
                       QString::number(monotonicNanoseconds())});
        if (!started.waitForFinished(20000) || started.exitCode() != 0) {
            std::fprintf(stderr, "%s", started.readAllStandardError().constData());
            return 2;
        }
        const double seconds = started.readAllStandardOutput().trimmed().toDouble();
        std::printf("Start bis zum Hauptmenü #%d: %.3f s\n", run + 1, seconds);
        slowest = std::max(slowest, seconds);
    }
    std::filesystem::remove_all(folder);
    const bool ok = slowest <= kGoalSeconds;
    std::printf("Start bis zum Hauptmenü, langsamster von 3: %.3f s (Ziel %.1f s) %s\n", slowest, kGoalSeconds,
                ok ? "ok" : "VERFEHLT");
    return ok ? 0 : 1;
}
