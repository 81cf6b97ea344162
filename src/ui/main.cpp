// The desktop program: enters the program folder, creates the main window and
// runs until it is closed.

#include <QApplication>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "core/large_buffers.h"
#include "core/clock.h"
#include "store/io_error.h"
#include "store/program_folder_choice.h"
#include "ui/app/app_context.h"
#include "ui/app/mainform.h"
#include "ui/app/start_options.h"
#include "ui/platform/design_font.h"
#include "ui/platform/desktop_platform.h"
#include "ui/platform/german_qt_texts.h"

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The program's own file, to tell an installed program from one in its build folder.
std::string ownExecutable() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// A given day counts as today at the current time of day.
std::unique_ptr<solvendix::Clock> makeClock(const solvendix::ui::StartOptions& options) {
    if (!options.today) return std::make_unique<solvendix::SystemClock>();
    const double now = solvendix::SystemClock().now();
    return std::make_unique<solvendix::FixedClock>(*options.today + (now - std::floor(now)));
}

}  // namespace

int main(int argc, char** argv) {
    solvendix::returnLargeBuffersToTheSystem();
    using namespace solvendix;
    auto options = ui::parseStartOptions(std::vector<std::string>(argv, argv + argc));
    if (!options) {
        std::cerr << options.error().message << "\n" << ui::startUsage();
        return 1;
    }
    // "PZF.dat", "Solvendix.ini", "Version.dat" and "Solvendix.hlp" are opened by
    // bare name in the program folder, so the program works inside it.
    const auto chosen = chooseProgramFolder({options->programFolder, environmentValue("SOLVENDIX_HOME"),
                                             ownExecutable(), SOLVENDIX_PACKAGE_DATA, environmentValue("XDG_DATA_HOME"),
                                             environmentValue("HOME")});
    if (!chosen) {
        std::cerr << chosen.error().message << "\n";
        return 1;
    }
    const std::string& folder = *chosen;
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        std::cerr << "Der Programmordner " << folder << " kann nicht geöffnet werden: " << describeErrno(errno)
                  << "\n";
        return 1;
    }
    std::error_code error;
    const std::string programFolder = std::filesystem::current_path(error).string();
    if (error) {
        std::cerr << "Der aktuelle Ordner ist nicht lesbar: " << error.message() << "\n";
        return 1;
    }

    // QApplication keeps references to argc and argv for its whole life.
    std::vector<char*> qtArgv;
    for (std::string& argument : options->qtArguments) qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(options->qtArguments.size());
    QApplication application(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Solvendix"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("solvendix"));
    // Without the translation files Qt's own texts stay English; the program works all the same.
    ui::installGermanQtTexts(application);
    ui::applyDesignFont(application);

    const auto clock = makeClock(*options);
    ui::DesktopPlatform platform;
    const ui::AppContext context{platform, *clock, programFolder};
    ui::TMainform mainform(context);
    mainform.show();
    return QApplication::exec();
}
