// The staff window over a full register, measured as the user meets it: 500
// employees whose 20,000 salary periods stand mixed in "Personal2.dat".
// Measured: showing an employee ("nächster", until the period list shows the
// employee's periods) and "speichern" of a new period (until the list shows it
// and the panel is closed). Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen staff_window_measure
//
// Exit code 1 when a goal is missed: each at most 0.2 s.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/salary_derivations.h"
#include "masterdata/staff_records.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/masterdata/personal_window.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"
#include "unattended_platform.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;

// In seconds; it applies to showing an employee and to the painted save only.
constexpr double kGoal = 0.2;
constexpr int kEmployees = 500;
// 20,000 / 500 gives 40 periods for each employee, the row count the grid checks expect.
constexpr int kPeriods = 20000;
constexpr int kRepeats = 5;

void writeRegister(const std::string& dataFolder) {
    std::vector<TPersonRec> staff(kEmployees);
    for (int i = 0; i < kEmployees; ++i) {
        staff[i].P_Nr = static_cast<std::uint16_t>(i + 1);
        staff[i].P_Name = "Mitarbeiter " + std::to_string(i + 1);
    }
    // The date fields' time-of-day fractions are added to the day numbers; both optionals are
    // dereferenced without a check.
    const double from = *dateFieldTimeOfDay("TForm_Personal", "DTP_von");
    const double to = *dateFieldTimeOfDay("TForm_Personal", "DTP_bis");
    std::vector<TGehaltRec> periods(kPeriods);
    for (int k = 0; k < kPeriods; ++k) {
        // Periods of all employees mixed: month k / 500 of each employee in turn.
        const int month = k / kEmployees;
        // Months count from January 1990: k = 0 to 499 all fall in January 1990, and k = 19,999
        // falls in month 39, April 1993.
        const int year = 1990 + month / 12;
        TGehaltRec& p = periods[k];
        // k % 500 + 1 cycles through the employee numbers 1 to 500.
        p.P_Nr = static_cast<std::uint16_t>(k % kEmployees + 1);
        p.Gueltig_von = dayNumberOf(year, month % 12 + 1, 1) + from;
        // A period ends on the last day of its month plus the other field's fraction.
        p.Gueltig_bis = dayNumberOf(year, month % 12 + 1, daysInMonth(year, month % 12 + 1)) + to;
        p.Gehalt = 2000 + static_cast<float>(k % 97);
        p.LSt = 300;
        p.KV_AN = 150;
        p = withDerivedValues(p);
    }
    BoundedWait wait(std::chrono::seconds(5));
    // Both files are created if missing before writing; any failure ends with 2.
    for (const char* name : {"Personal1.dat", "Personal2.dat"})
        if (!RecordFile::createIfMissing(dataFolder + name)) std::exit(2);
    if (!writeRecords(dataFolder + "Personal1.dat", staff, wait) ||
        !writeRecords(dataFolder + "Personal2.dat", periods, wait))
        std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::string folder = std::filesystem::temp_directory_path() / "solvendix_staff_measure";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TIniRec settings = defaultSettings(folder);
    std::filesystem::create_directories(settings.Datenverzeichnis);
    if (!writeSettings(folder, settings)) return 2;
    // The trailing slash is needed because writeRegister joins file names directly to this folder.
    writeRegister(settings.Datenverzeichnis + "/");

    bench::UnattendedPlatform platform;
    FixedClock clock(dayNumberOf(2024, 6, 14));
    AppContext context{platform, clock, folder};
    TForm_Personal window(context);
    window.show();
    auto* next = window.findChild<QPushButton*>(QStringLiteral("BitBtn_next"));
    auto* add = window.findChild<QPushButton*>(QStringLiteral("BitBtn_add"));
    auto* save = window.findChild<QPushButton*>(QStringLiteral("BitBtn_G_save"));
    auto* grid = window.findChild<StringGrid*>(QStringLiteral("StringGrid_Gehalt"));
    auto* from = window.findChild<DateField*>(QStringLiteral("DTP_von"));
    auto* to = window.findChild<DateField*>(QStringLiteral("DTP_bis"));
    auto* gross = window.findChild<QLineEdit*>(QStringLiteral("Edit_Gehalt"));

    double worstShow = 0, worstSave = 0;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        next->click();
        QApplication::processEvents();
        worstShow = std::max(worstShow, timer.nsecsElapsed() / 1e9);
        // After next the list must show the 40 generated periods; otherwise the count goes to
        // stderr and the comma expression returns 2.
        if (grid->rowCount() != kPeriods / kEmployees) return std::fprintf(stderr, "shown %d rows\n", grid->rowCount()), 2;

        add->click();
        // Each repeat books a whole year from 2030 + i, later than every generated period and
        // different in each repeat.
        from->setDayNumber(dayNumberOf(2030 + i, 1, 1));
        to->setDayNumber(dayNumberOf(2030 + i, 12, 31));
        gross->setText(QStringLiteral("3000"));
        // The restart leaves the typing out of the save time.
        timer.restart();
        save->click();
        QApplication::processEvents();
        worstSave = std::max(worstSave, timer.nsecsElapsed() / 1e9);
        // One more row than the 40 generated periods, which shows the new period was listed.
        if (grid->rowCount() != kPeriods / kEmployees + 1) return std::fprintf(stderr, "saved: %d rows\n", grid->rowCount()), 2;
    }
    // The same save with the window not on screen: the file and list work
    // without the painted steps of the panel animation.
    window.hide();
    // The hidden saves use the years 2040 onward, run without an event pass or a row check, and
    // time only the click itself.
    double worstUnpainted = 0;
    for (int i = 0; i < kRepeats; ++i) {
        add->click();
        from->setDayNumber(dayNumberOf(2040 + i, 1, 1));
        to->setDayNumber(dayNumberOf(2040 + i, 12, 31));
        gross->setText(QStringLiteral("3000"));
        QElapsedTimer timer;
        timer.start();
        save->click();
        worstUnpainted = std::max(worstUnpainted, timer.nsecsElapsed() / 1e9);
    }
    std::printf("TForm_Personal mit %d Mitarbeitern, %d Gehaltszeiträumen:\n", kEmployees, kPeriods);
    std::printf("  Mitarbeiter anzeigen                 %.3f s (Ziel %.2f s)\n", worstShow, kGoal);
    std::printf("  neuen Zeitraum speichern             %.3f s (Ziel %.2f s, mit gezeichnetem Schließen des Panels)\n",
                worstSave, kGoal);
    std::printf("  neuen Zeitraum speichern, ohne Zeichnen %.3f s\n", worstUnpainted);
    std::filesystem::remove_all(folder);
    // The hidden-save time is printed but does not decide the exit code.
    return worstShow <= kGoal && worstSave <= kGoal ? 0 : 1;
}
