// Paging through a full customer file as the user meets it: the show window over
// 65,000 customers, "nächster" pressed step by step (each until the fields show
// the next record), then "zurück", and the same step on the core alone. A step
// reads one record, so it must not grow with the file. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen partner_paging_measure
//
// Exit code 1 when the slowest step of the window takes 20 ms or more.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "masterdata/partner_book.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "unattended_platform.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::bench::UnattendedPlatform;

// The goal is checked only against the slowest forward and backward window step; the core figures
// and the opening time are printed but never judged.
constexpr double kStepGoalMs = 20;
// With 2000 forward clicks the window ends on customer 2001, and the backward run then takes half
// as many clicks, 1000, from there.
constexpr int kSteps = 2000;

// The figures of one measured run, both in milliseconds.
struct Steps {
    double slowestMs = 0;
    double meanMs = 0;
};

// Times each call of step separately, keeps the largest time and the sum, and divides the sum by
// count for the mean; calls taking 1, 3 and 2 ms give slowest 3 and mean 2. A count of zero would
// give 0/0, which is NaN.
template <class Step>
Steps measure(int count, Step&& step) {
    Steps steps;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step(i);
        // Nanoseconds to milliseconds: 1,500,000 ns becomes 1.5 ms.
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        total += ms;
        steps.slowestMs = std::max(steps.slowestMs, ms);
    }
    steps.meanMs = total / count;
    return steps;
}

void report(const char* what, const Steps& steps) {
    std::printf("%-48s Mittel %7.3f ms, langsamster Schritt %7.3f ms\n", what, steps.meanMs, steps.slowestMs);
}

}  // namespace

// Setup failures, a wrong customer on screen and any platform message end with 2; a missed step
// goal ends with 1.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto programFolder = std::filesystem::temp_directory_path() / "solvendix-partner-measure";
    // Leftovers of an earlier run are removed, so the customer file is always written fresh.
    std::filesystem::remove_all(programFolder);
    TIniRec settings = defaultSettings(programFolder.string());
    std::filesystem::create_directories(settings.Datenverzeichnis);
    if (!writeSettings(programFolder.string(), settings)) return 2;

    // Each customer's Firma carries its 1-based number, which expectShown later uses to tell which
    // record the window shows.
    std::vector<TKundeRec> customers(kMaxCustomerRecords);
    for (std::size_t i = 0; i < customers.size(); ++i) {
        customers[i].Firma = "Kunde " + std::to_string(i + 1) + " GmbH & Co. KG";
        customers[i].Ort = "12345 Musterstadt";
        customers[i].Mail = "kunde" + std::to_string(i + 1) + "@example.de";
    }
    const std::string path = settings.Datenverzeichnis + "/" + std::string(kCustomerFileName);
    {
        // The scope frees the encoded bytes after writing; a short write or a failing fclose both
        // end with 2.
        const Bytes bytes = encodeRecords(customers);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return 2;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (std::fclose(out) != 0 || !written) return 2;
    }
    std::printf("Kunden-Datei: %zu Kunden, %.1f MB\n", customers.size(),
                static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0));

    UnattendedPlatform platform;
    const SystemClock clock;
    const AppContext context{platform, clock, programFolder.string()};

    const PartnerBook book(partnerFile(PartnerKind::Customer), settings.Datenverzeichnis + "/");
    // The index stride of 31 spreads reads over the file: i = 0 reads record 1, i = 1999 reads
    // record 61,970. A missing page or a state other than Shown ends with 2.
    const Steps core = measure(kSteps, [&](int i) {
        const auto page = book.page(static_cast<std::size_t>(i) * 31 + 1, platform.fileWait());
        if (!page || page->state != PartnerFileState::Shown) std::exit(2);
    });

    std::unique_ptr<QDialog> window(windowFactory(QStringLiteral("TForm_Kunde_anz"))(context, nullptr));
    // The opening time includes show and one event pass, so the first customer has been filled in.
    QElapsedTimer opening;
    opening.start();
    window->show();
    QApplication::processEvents();
    const double openMs = static_cast<double>(opening.nsecsElapsed()) / 1e6;
    auto* next = window->findChild<QPushButton*>(QStringLiteral("BitBtn_next"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("BitBtn_back"));
    auto* firma = window->findChild<QLineEdit*>(QStringLiteral("Edit_Firma"));
    // A step counts only if the Firma field shows exactly the expected name; any other text ends
    // with 2 and prints what was shown.
    const auto expectShown = [&](int number) {
        if (firma->text() != QStringLiteral("Kunde %1 GmbH & Co. KG").arg(number)) {
            std::fprintf(stderr, "falscher Kunde: %s statt %d\n", qPrintable(firma->text()), number);
            std::exit(2);
        }
    };
    // The window opens on customer 1, so click i must show customer i + 2. The event pass runs
    // inside the timing, so each step includes the field update.
    const Steps forward = measure(kSteps, [&](int i) {
        next->click();
        QApplication::processEvents();
        expectShown(i + 2);
    });
    // Backward starts from customer kSteps + 1 = 2001, so click i must show kSteps - i: 2000
    // first, 1001 last.
    const Steps backward = measure(kSteps / 2, [&](int i) {
        back->click();
        QApplication::processEvents();
        expectShown(kSteps + 1 - (i + 1));
    });
    report("Kern: ein Kunde gelesen (über die ganze Datei)", core);
    std::printf("%-48s %7.3f ms\n", "Fenster öffnen mit dem ersten Kunden", openMs);
    report("Fenster: nächster", forward);
    report("Fenster: zurück", backward);
    // A nonzero count ends with 2 even when every step met the goal.
    if (platform.messages > 0) return 2;
    const double slowest = std::max({forward.slowestMs, backward.slowestMs});
    std::printf("Ziel: jeder Schritt unter %.0f ms: %s\n", kStepGoalMs, slowest < kStepGoalMs ? "erreicht" : "VERFEHLT");
    // The folder is removed only on this path; earlier returns leave it, and the removal at the
    // start of the next run clears it.
    std::filesystem::remove_all(programFolder);
    return slowest < kStepGoalMs ? 0 : 1;
}
