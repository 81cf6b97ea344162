// Printing from the windows through the platform: the cash report window and
// the "drucken" button of both invoice windows, with the print dialog on and
// off, without a printer, in the preview and as PDF.

#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "bookings/cash_book.h"
#include "bookings/invoice_book.h"
#include "bookings/invoice_register.h"
#include "core/date.h"
#include "masterdata/customer_record.h"
#include "printing/cash_report_pages.h"
#include "printing/print_texts.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/support/pdf_text.h"
#include "ui/support/test_app.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::readPdf;
using solvendix::ui::testing::TestApp;

namespace {

// Converts by pointer and length, so a view without a terminating null converts exactly; used to
// compare shown texts with the printing text constants.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Every fixture's today; the expected "vom: 14.06.2024" headings, the June report month and all
// invoice dates follow from it.
const double kToday = dayNumberOf(2024, 6, 14);

// Accepted prints into a scripted PDF, cancelled prints nothing, and without the dialog the
// default printer is used at once.
enum class PrintMode { DialogAccepted, DialogCancelled, WithoutDialog };

struct PrintFixture {
    // Settings must exist before a window opens, since they carry DruckDialog; the data folder is
    // created first so the later writes into it succeed.
    explicit PrintFixture(bool printDialog = true) {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.DruckDialog = printDialog;
        std::filesystem::create_directories(settings.Datenverzeichnis);
        // Ends in "/" so file names such as "Kasse.dat" can be appended directly.
        dataFolder = settings.Datenverzeichnis + "/";
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
    }

    // The cash book with `movements` payments in June 2024.
    void writeCashBook(int movements) const {
        // Each save may wait up to a second for a busy file before it fails.
        BoundedWait wait(std::chrono::seconds(1));
        const CashBook book(dataFolder);
        // Any failure here ends the whole test run through qFatal, not just the current test.
        if (!book.ensureFile(kToday - 30, wait)) qFatal("no cash book");
        for (int i = 0; i < movements; ++i) {
            // Movement i is a cash-out dated today with the text "Porto i+1", so with two
            // movements "Porto 2" is the last one printed.
            CashEntry entry{kToday, std::string(kCashOut), "Porto " + std::to_string(i + 1), "10", "19", kToday};
            if (!book.save(std::nullopt, {}, *cashMovementFromEntry(entry), wait)) qFatal("movement not saved");
        }
    }

    // Writes a one-customer master file ("Meyer"), default rules and `count` invoices under the
    // file names the register supplies.
    void writeInvoices(const InvoiceRegister& invoices, int count) const {
        TKundeRec customer;
        customer.Firma = "Meyer";
        app.folder.write("SolvendixDaten/" + std::string(invoices.masterFileName),
                         encodeRecords(std::vector<TKundeRec>{customer}));
        app.folder.write("SolvendixDaten/" + std::string(invoices.rulesFileName), encodeRecord(TRegelnRec{}));
        std::vector<TRechnungRec> records;
        for (int i = 0; i < count; ++i) {
            TRechnungRec r;
            // Invoice i is dated i days back, so 26 invoices run from 14.06.2024 down to
            // 20.05.2024.
            r.Datum = kToday - i;
            r.Firma = "Meyer " + std::to_string(i + 1);
            // Net amounts are 100, 101, …; the gross comes from the program's own invoiceGross, so
            // both stay consistent.
            r.Netto = 100 + i;
            r.MwStSatz = 19;
            r.Brutto = invoiceGross(r.Netto, 19, 0);
            r.Zahlungsziel = kToday + 10;
            // Even indexes are "bezahlt" and odd ones "offen", so both statuses alternate in the
            // list.
            r.Status = i % 2 == 0 ? "bezahlt" : "offen";
            r.Zahlungsdatum = kToday - 1;
            records.push_back(r);
        }
        // The records are renumbered in this order before they are encoded.
        renumber(records);
        app.folder.write("SolvendixDaten/" + std::string(invoices.fileName), encodeRecords(records));
    }

    // Resetting the pointer deletes any window opened before, so each fixture holds at most one
    // window at a time.
    QDialog* open(const QString& windowClass) {
        window.reset(windowFactory(windowClass)(app.context, nullptr));
        window->show();
        return window.get();
    }
    // A missing button aborts the run with its name instead of crashing on a null pointer.
    QPushButton* button(const char* name) const {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!found) qFatal("no button %s", name);
        return found;
    }
    // Every PDF lands in the temporary program folder, which is removed afterwards.
    QString pdf(const char* name) const { return QString::fromStdString(app.folder.file(name)); }

    TestApp app{kToday};
    std::string dataFolder;
    // Declared after app, so the window is destroyed first, while the context it was built with
    // still exists.
    std::unique_ptr<QDialog> window;
};

// The printed windows: each with its print button and what page 1 is headed with.
struct PrintingWindow {
    QString windowClass;
    const char* printButton;
    // A regular expression: each " +" matches the spaces that pdftotext's layout mode puts between
    // columns. The invoice lists expect "1 von 2", the cash report only "Seite: 1".
    QString heading;
};

// The data-driven tests refer to entries by index: 0 is the customer invoices, 1 the supplier
// invoices, 2 the cash report.
const std::vector<PrintingWindow>& printingWindows() {
    static const std::vector<PrintingWindow> kWindows = {
        {QStringLiteral("TForm_Rech"), "BitBtn_print",
         QStringLiteral("Kunden-Rechnungen +Seite: 1 von 2 +vom: 14.06.2024")},
        {QStringLiteral("TForm_Lieferungen"), "BitBtn_print",
         QStringLiteral("Lieferanten-Rechnungen +Seite: 1 von 2 +vom: 14.06.2024")},
        {QStringLiteral("TForm_Kasse_drucken"), "BitBtn_Print",
         QStringLiteral("Kassenbericht für Monat 6 / 2024 +Seite: 1 +vom: 14.06.2024")},
    };
    return kWindows;
}

// Two pages' worth of content for the window.
void fillFor(PrintFixture& f, const QString& windowClass) {
    // 26 entries fill two pages in each window, as the headings and page counts below expect.
    if (windowClass == QStringLiteral("TForm_Kasse_drucken"))
        f.writeCashBook(26);
    else
        f.writeInvoices(windowClass == QStringLiteral("TForm_Rech") ? customerInvoices() : supplierInvoices(), 26);
}

}  // namespace

class PrintingWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The month and year spin boxes start at today's month and year; closing hides the window.
    void theCashReportWindowOffersTodaysMonth() {
        PrintFixture f;
        QDialog* window = f.open(QStringLiteral("TForm_Kasse_drucken"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Solvendix - Kassenbericht drucken"));
        auto* month = window->findChild<QSpinBox*>(QStringLiteral("SpinEdit_Monat"));
        auto* year = window->findChild<QSpinBox*>(QStringLiteral("SpinEdit_Jahr"));
        QVERIFY(month && year);
        QCOMPARE(month->value(), 6);
        QCOMPARE(year->value(), 2024);
        // The pairs sit in parentheses because their commas would otherwise split QCOMPARE's macro
        // arguments.
        QCOMPARE((std::pair{month->minimum(), month->maximum()}), (std::pair{1, 12}));
        QCOMPARE((std::pair{year->minimum(), year->maximum()}), (std::pair{1990, 2300}));
        f.button("BitBtn_Close")->click();
        QVERIFY(!window->isVisible());
    }

    // Nine rows: each of the three windows in each of the three modes, named for instance
    // "TForm_Rech dialog accepted".
    void printsThroughTheDialogOrStraightToTheDefaultPrinter_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<PrintMode>("mode");
        for (int w = 0; w < static_cast<int>(printingWindows().size()); ++w) {
            // addRow takes a printf-style format, so the class name goes in through %s as bytes
            // kept alive in `name`.
            const QByteArray name = printingWindows()[static_cast<std::size_t>(w)].windowClass.toLatin1();
            QTest::addRow("%s dialog accepted", name.data()) << w << PrintMode::DialogAccepted;
            QTest::addRow("%s dialog cancelled", name.data()) << w << PrintMode::DialogCancelled;
            QTest::addRow("%s without dialog", name.data()) << w << PrintMode::WithoutDialog;
        }
    }
    void printsThroughTheDialogOrStraightToTheDefaultPrinter() {
        QFETCH(int, window);
        QFETCH(PrintMode, mode);
        const PrintingWindow& printing = printingWindows()[static_cast<std::size_t>(window)];
        // The print dialog setting is on for both dialog modes and off only for WithoutDialog.
        PrintFixture f(mode != PrintMode::WithoutDialog);
        fillFor(f, printing.windowClass);
        const QString printed = f.pdf("gedruckt.pdf");
        // Only an accepted dialog gets a PDF file; the default printer's file is set in every
        // mode, so a cancelled dialog that fell back to it would create the file and fail below.
        if (mode == PrintMode::DialogAccepted) f.app.platform.acceptPrintingTo(printed);
        f.app.platform.setDefaultPrinterPdf(printed);
        f.open(printing.windowClass);
        QVERIFY(f.button(printing.printButton)->isEnabled());
        f.button(printing.printButton)->click();

        // Exactly one of the two print paths runs.
        QCOMPARE(f.app.platform.printDialogsShown(), mode == PrintMode::WithoutDialog ? 0 : 1);
        QCOMPARE(f.app.platform.directPrints(), mode == PrintMode::WithoutDialog ? 1 : 0);
        // On failure, every shown message text is listed, joined by "|".
        QVERIFY2(f.app.platform.messages().empty(), qPrintable(f.app.platform.messageTexts().join('|')));
        if (mode == PrintMode::DialogCancelled) {
            QVERIFY(!QFile::exists(printed));  // nothing printed
            return;
        }
        const auto pdf = readPdf(printed);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY2(pdf.pages[0].contains(QRegularExpression(printing.heading)), qPrintable(pdf.pages[0]));
        // Printing leaves the window open.
        QVERIFY(f.window->isVisible());  // the window stays open
    }

    // Three supplier invoices fit on one page, and each grid row must come out as one printed
    // line.
    void anInvoiceListPrintsTheGridAsShown() {
        PrintFixture f(false);
        f.writeInvoices(supplierInvoices(), 3);
        f.app.platform.setDefaultPrinterPdf(f.pdf("liste.pdf"));
        f.open(QStringLiteral("TForm_Lieferungen"));
        f.button("BitBtn_print")->click();
        const auto pdf = readPdf(f.pdf("liste.pdf"));
        QCOMPARE(pdf.pages.size(), 1);
        auto* grid = f.window->findChild<StringGrid*>(QStringLiteral("StringGrid_Rech"));
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            // The first ten columns are checked; empty cells print nothing and are skipped, and
            // escaping lets texts with "." or "(" match literally.
            for (int column = 0; column < 10; ++column)
                if (!grid->cell(row, column).isEmpty()) cells << QRegularExpression::escape(grid->cell(row, column));
            // One printed line holds the row's texts in grid order.
            const QRegularExpression line(QStringLiteral("(^|\\n)") + cells.join(QStringLiteral(" +")) +
                                          QStringLiteral(" *\\n"));
            // On failure, the expected cells and the whole page are shown.
            QVERIFY2(pdf.pages[0].contains(line), qPrintable(cells.join('|') + "\n" + pdf.pages[0]));
        }
        // The column headings are printed as well.
        QVERIFY(pdf.pages[0].contains(QStringLiteral("Lieferant")));
        QVERIFY(pdf.pages[0].contains(QStringLiteral("Zahlungsabg.")));
    }

    void withoutAPrinterThePdfIsOffered_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void withoutAPrinterThePdfIsOffered() {
        QFETCH(bool, accepted);
        PrintFixture f;
        f.writeCashBook(2);
        // Without a printer the window asks kNoPrinterQuestion instead of opening a print dialog;
        // Yes leads to the save dialog.
        f.app.platform.setPrinterInstalled(false);
        f.app.platform.queueAnswer(accepted ? MessageAnswer::Yes : MessageAnswer::No);
        // The queued name has no extension; the check below expects bericht.pdf, so the window is
        // expected to add ".pdf".
        f.app.platform.queueSaveFile(f.pdf("bericht"));
        f.open(QStringLiteral("TForm_Kasse_drucken"));
        f.button("BitBtn_Print")->click();

        // Exactly one message is shown: the question.
        QCOMPARE(f.app.platform.messageTexts(), QStringList{qt(printing::kNoPrinterQuestion)});
        QCOMPARE(f.app.platform.printDialogsShown(), 0);
        QCOMPARE(QFile::exists(f.pdf("bericht.pdf")), accepted);
        if (!accepted) {
            // After No, the save dialog never opens, so no name was suggested.
            QVERIFY(f.app.platform.suggestedSaveFiles().isEmpty());
            return;
        }
        // The suggested name carries the report's year and month, here 2024-06.
        QCOMPARE(f.app.platform.suggestedSaveFiles(), QStringList{QStringLiteral("Kassenbericht 2024-06.pdf")});
        const auto pdf = readPdf(f.pdf("bericht.pdf"));
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(pdf.pages[0].contains(QStringLiteral("Porto 2")));
    }

    void aCashBookWithNothingToPrintSaysSo() {
        PrintFixture f;
        // A PDF is scripted for an accepted dialog, so the final checks prove that printing never
        // started.
        f.app.platform.acceptPrintingTo(f.pdf("gedruckt.pdf"));
        f.open(QStringLiteral("TForm_Kasse_drucken"));
        f.button("BitBtn_Print")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.app.platform.lastMessage().text,
                 QString::fromStdString(printing::cashBookMissingMessage(f.dataFolder + "Kasse.dat")));

        // Zero movements create the file but leave it without movements, which gives the second
        // message.
        f.writeCashBook(0);
        f.button("BitBtn_Print")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Information);
        QCOMPARE(f.app.platform.lastMessage().text, qt(printing::kCashBookWithoutMovementsMessage));
        QCOMPARE(f.app.platform.printDialogsShown(), 0);
        QVERIFY(!QFile::exists(f.pdf("gedruckt.pdf")));
    }

    // One row per window, named after its class.
    void thePreviewAndThePdfShowTheSamePages_data() {
        QTest::addColumn<int>("window");
        for (int w = 0; w < static_cast<int>(printingWindows().size()); ++w)
            QTest::newRow(printingWindows()[static_cast<std::size_t>(w)].windowClass.toLatin1().data()) << w;
    }
    // Preview and Pdf both have to produce the same two pages; the Pdf button goes through the
    // save dialog, not the print dialog.
    void thePreviewAndThePdfShowTheSamePages() {
        QFETCH(int, window);
        const PrintingWindow& printing = printingWindows()[static_cast<std::size_t>(window)];
        PrintFixture f;
        fillFor(f, printing.windowClass);
        f.app.platform.setPreviewPdf(f.pdf("vorschau.pdf"));
        f.app.platform.queueSaveFile(f.pdf("gespeichert.pdf"));
        f.open(printing.windowClass);
        f.button("BitBtn_Preview")->click();
        f.button("BitBtn_Pdf")->click();
        QCOMPARE(f.app.platform.previewsShown(), 1);
        QCOMPARE(f.app.platform.printDialogsShown(), 0);
        QVERIFY(f.app.platform.messages().empty());
        const auto preview = readPdf(f.pdf("vorschau.pdf"));
        const auto saved = readPdf(f.pdf("gespeichert.pdf"));
        QCOMPARE(preview.pages.size(), 2);
        QCOMPARE(saved.pages.size(), 2);
        // Both lists of pages pass the same heading check.
        for (const auto& pages : {preview.pages, saved.pages})
            QVERIFY2(pages[0].contains(QRegularExpression(printing.heading)), qPrintable(pages[0]));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(PrintingWindowsTest)
#include "printing_windows_test.moc"
