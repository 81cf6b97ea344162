// The printed invoice list of 65,000 invoices: building its pages from the
// grid model the invoice window shows (every cell text taken from the model)
// and drawing them into a PDF file. Runs offscreen:
//
//     QT_QPA_PLATFORM=offscreen printing_measure [folder]
//
// With a folder the PDF files stay there for a look: the full list, a short
// list and a cash report. Exit code 1 when a goal is missed: pages 0.2 s,
// PDF 10 s.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>
#include <string>

#include "bookings/cash_book.h"
#include "bookings/invoice_book.h"
#include "bookings/invoice_cells.h"
#include "bookings/invoice_record.h"
#include "core/date.h"
#include "printing/cash_report_pages.h"
#include "printing/invoice_list_pages.h"
#include "store/record_store.h"
#include "ui/printing/page_painter.h"
#include "ui/widgets/record_grid_model.h"
#include "invoice_data_generator.h"

namespace {

using namespace solvendix;
using namespace solvendix::ui;

constexpr std::size_t kInvoices = 65000;
// Both goals are in seconds: building the pages and drawing the PDF are timed and judged
// separately.
constexpr double kPagesGoal = 0.2;
constexpr double kPdfGoal = 10;

// Wall time of action in seconds, from nanoseconds divided by 1e9.
double seconds(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Names as long as a firm's full name, so the printed column is filled.
Bytes longNamedInvoices(std::size_t count, double today) {
    return bench::randomInvoices(count, today, 7, " GmbH & Co. KG");
}

// The grid model as the customer invoice window builds it.
std::unique_ptr<RecordGridModel> invoiceGrid(Bytes content) {
    // Ten column titles, one fixed record size, and a cell callback that decodes the record for
    // each cell and ignores the row index.
    auto model = std::make_unique<RecordGridModel>(
        QStringList{"lfd. Nr.", "Datum", "Kunde", "Netto-Betr.", "MwSt.%", "Skonto %", "Brutto-Betr.",
                    "Zahlungsziel", "Status", "Zahlungseing."},
        TRechnungRec::kSize,
        [](ByteView record, std::size_t, int column) {
            return invoiceCellText(decodeRecord<TRechnungRec>(record), column);
        });
    // The whole-row callback that listOf reaches through model.rowTexts.
    model->setRowTexts([](ByteView record, std::size_t) {
        return invoiceRowTexts(decodeRecord<TRechnungRec>(record));
    });
    model->setContent(std::move(content));
    return model;
}

// Titles come from the model's horizontal display-role headers, and the row count from recordRows.
// The rowTexts lambda holds a reference to the model, so the model must outlive any use of the
// grid.
printing::PrintedDocument listOf(const RecordGridModel& model, double today) {
    printing::ShownGrid grid;
    for (int c = 0; c < model.columnCount(); ++c)
        grid.titles.push_back(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    grid.rows = model.recordRows();
    grid.rowTexts = [&model](int row) { return model.rowTexts(row); };
    return printing::invoiceListPages(
        {"Solvendix-Kd.-Rechnungen", "Kunden-Rechnungen   Seite: ", "Kunden-Rechnungen.pdf"}, grid, today);
}

// One opening record followed by 40 movements, 41 records in all, each carrying the running
// balance.
std::vector<TKasseRec> cashBook(double today) {
    std::vector<TKasseRec> records(1);
    records[0].lfd_Nr = 1;
    records[0].Beschreibung = "Anfangs-Bestand";
    // The opening record lies 60 days before today; the movements run from today - 45 up to today
    // - 6 (i = 39).
    records[0].Zahltag = today - 60;
    records[0].Kassenstand = 1500;
    float balance = 1500;
    for (int i = 0; i < 40; ++i) {
        TKasseRec r;
        r.lfd_Nr = static_cast<std::uint16_t>(i + 2);
        r.Datum = today - 45 + i;
        r.Zahltag = r.Datum;
        // i = 3, 10, 17, 24, 31 and 38 are transfers of 300 each from the giro account, 1800 in
        // total.
        if (i % 7 == 3) {
            r.Art = "Zugang Giro";
            r.Beschreibung = "vom Girokonto";
            r.Einlage = 300;
            balance += r.Einlage;
        } else {
            // The other indices alternate by i % 3: 0 gives an income and the rest give expenses.
            // Netto is 10 + i, so i = 0 is an income of 10 net before tax.
            r.Art = i % 3 == 0 ? "Zugang" : "Abgang";
            r.Beschreibung = i % 3 == 0 ? "Barverkauf" : "Büromaterial und Porto";
            r.Netto = 10.0f + static_cast<float>(i);
            r.MwSt = 19;
            r.Brutto = cashGrossAmount(r.Netto, r.MwSt);
            // Income adds the gross amount and expenses subtract it; Kassenstand records the
            // balance after this movement.
            balance += r.Art == "Zugang" ? r.Brutto : -r.Brutto;
        }
        r.Kassenstand = balance;
        records.push_back(r);
    }
    return records;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without a folder argument the temp folder is used and the full list is deleted afterwards.
    const QString keep = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString folder = keep.isEmpty() ? QDir::tempPath() : keep;
    // A fixed day, so every run builds the same invoices and dates.
    const double today = dayNumberOf(2024, 6, 14);

    const auto model = invoiceGrid(longNamedInvoices(kInvoices, today));
    printing::PrintedDocument document;
    // Only building the pages from the grid is timed here; drawing them into the PDF is timed on
    // its own below.
    const double pages = seconds([&] { document = listOf(*model, today); });
    const QString fullList = folder + QStringLiteral("/Kunden-Rechnungen-65000.pdf");
    bool written = false;
    // A failed write counts as a missed goal even when it is fast.
    const double pdf = seconds([&] { written = static_cast<bool>(writePdfFile(fullList, document)); });

    std::printf("Rechnungsliste mit %zu Rechnungen, %zu Seiten:\n", kInvoices, document.pages.size());
    std::printf("  %-32s %7.3f s (Ziel %.1f s) %s\n", "Seiten aus dem Grid aufbauen", pages, kPagesGoal,
                pages <= kPagesGoal ? "ok" : "VERFEHLT");
    std::printf("  %-32s %7.3f s (Ziel %.1f s) %s\n", "als PDF zeichnen", pdf, kPdfGoal,
                written && pdf <= kPdfGoal ? "ok" : "VERFEHLT");
    if (keep.isEmpty()) QFile::remove(fullList);

    // Only with a kept folder: a 30-invoice list and a cash report for the month 20 days before
    // today, whose write results are ignored.
    if (!keep.isEmpty()) {
        const auto shortModel = invoiceGrid(longNamedInvoices(30, today));
        (void)writePdfFile(keep + QStringLiteral("/Kunden-Rechnungen.pdf"), listOf(*shortModel, today));
        const auto records = cashBook(today);
        const CivilDate month = civilDateOf(today - 20);
        (void)writePdfFile(keep + QStringLiteral("/Kassenbericht.pdf"),
                           printing::cashReportPages(records, month.month, month.year, today));
        std::printf("PDF-Dateien in %s\n", qPrintable(keep));
    }
    // All three conditions must hold for 0.
    return written && pages <= kPagesGoal && pdf <= kPdfGoal ? 0 : 1;
}
