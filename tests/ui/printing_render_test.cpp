// The printed pages drawn onto a PDF printer offscreen and read back with
// poppler's tools: page count, texts, landscape, the 0.1 mm mapping, the font.

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "core/date.h"
#include "printing/invoice_list_pages.h"
#include "printing/print_texts.h"
#include "support/temp_folder.h"
#include "ui/printing/page_painter.h"
#include "ui/support/pdf_text.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::readPdf;

namespace {

// Builds a ten-column invoice list whose rows are numbered from 1. The customer cell carries the
// row number, the status cell reads offen and every other cell holds the same amount. The list is
// printed for a fixed day.
printing::PrintedDocument invoiceList(int rows) {
    printing::ShownGrid grid;
    grid.titles = {"lfd. Nr.", "Datum",        "Kunde",        "Netto-Betr.", "MwSt.%",
                   "Skonto %", "Brutto-Betr.", "Zahlungsziel", "Status",      "Zahlungseing."};
    grid.rows = rows;
    grid.rowTexts = [](int row) {
        // Every cell starts with the amount text; columns 0, 2 and 8 are then overwritten.
        std::vector<std::string> texts(10, "1.234,50");
        texts[0] = std::to_string(row + 1);
        texts[2] = "Müller & Söhne " + std::to_string(row + 1);
        texts[8] = "offen";
        return texts;
    };
    // The first text comes back as the PDF title and the second as the start of the page heading,
    // as checked below.
    return printing::invoiceListPages(
        {"Solvendix-Kd.-Rechnungen", "Kunden-Rechnungen   Seite: ", "Kunden-Rechnungen.pdf"}, grid,
        dayNumberOf(2024, 6, 14));
}

// xMin and yMin of the first word with this text, in points.
QPointF wordAt(const QString& path, const QString& word) {
    // pdftotext -bbox writes each word as an HTML element with its box in points. The match takes
    // the first word whose text is exactly this one.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A missing tool, or a run longer than 30 s, aborts the whole test run.
    if (!process.waitForFinished(30000)) qFatal("pdftotext -bbox failed");
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The word is HTML-escaped as pdftotext writes it, then regex-escaped, so & and . match
    // literally.
    const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                                     QRegularExpression::escape(word.toHtmlEscaped()) + QStringLiteral("</word>"));
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch()) qFatal("no word %s", qPrintable(word));
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// A point is 1/72 inch and an inch is 254 tenths of a millimetre, so a tenth is about 0.2835 pt.
// That makes 150 tenths about 42.5 pt and 80 tenths about 22.7 pt.
constexpr double kPointsPerTenthMillimetre = 72.0 / 254.0;

}  // namespace

class PrintingRenderTest : public QObject {
    Q_OBJECT

private slots:
    void anInvoiceListPrintsItsPagesInLandscapeAndTheTitleOnAPdfPrinter() {
        solvendix::testing::TempFolder folder;
        const QString path = QString::fromStdString(folder.file("liste.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // 26 rows put 25 on page 1 and the 26th on page 2, as the page checks below show.
        QVERIFY(printOnPrinter(printer, invoiceList(26)));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);  // set back afterwards

        const auto pdf = readPdf(path);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY2(pdf.info.contains(QRegularExpression(QStringLiteral("Title: +Solvendix-Kd.-Rechnungen\n"))),
                 qPrintable(pdf.info));
        // The info text is expected to hold a line of the form "Page size: W x H pts".
        const QRegularExpression size(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"));
        const auto match = size.match(pdf.info);
        QVERIFY(match.hasMatch());
        QVERIFY2(match.captured(1).toDouble() > match.captured(2).toDouble(), qPrintable(pdf.info));  // landscape
        // Accepts Arial or its metric-compatible substitute LiberationSans, whichever the system
        // provides.
        QVERIFY(pdf.fonts.contains(QStringLiteral("Arial")) || pdf.fonts.contains(QStringLiteral("LiberationSans")));

        // pdftotext keeps the words of a line but not the width of the gaps.
        const QRegularExpression heading(QStringLiteral("Kunden-Rechnungen +Seite: 1 von 2 +vom: 14.06.2024"));
        QVERIFY2(pdf.pages[0].contains(heading), qPrintable(pdf.pages[0]));
        QVERIFY(pdf.pages[0].contains(QStringLiteral("Müller & Söhne 25")));
        // Row 26 must not spill onto page 1.
        QVERIFY(!pdf.pages[0].contains(QStringLiteral("Müller & Söhne 26")));
        QVERIFY(pdf.pages[1].contains(QStringLiteral("Seite: 2 von 2")));
        // The column titles are repeated at the top of page 2.
        QVERIFY(pdf.pages[1].contains(QStringLiteral("Zahlungseing.")));
        QVERIFY(pdf.pages[1].contains(QStringLiteral("Müller & Söhne 26")));

        // Positions in tenths of a millimetre: "Datum" stands 150 right of "lfd.",
        // the first data line 80 below the column titles.
        const QPointF number = wordAt(path, QStringLiteral("lfd."));
        const QPointF date = wordAt(path, QStringLiteral("Datum"));
        // The tolerance of 0.5 pt is under 0.2 mm.
        QVERIFY(qAbs(date.x() - number.x() - 150 * kPointsPerTenthMillimetre) < 0.5);
        const QPointF status = wordAt(path, QStringLiteral("Status"));
        const QPointF open = wordAt(path, QStringLiteral("offen"));
        QVERIFY(qAbs(open.y() - status.y() - 80 * kPointsPerTenthMillimetre) < 0.5);
    }

    // A three-row list fits on one page. Writing into a folder that does not exist must fail with
    // the German message for that path.
    void aPdfFileIsWrittenWholeOrNotAtAll() {
        solvendix::testing::TempFolder folder;
        const QString path = QString::fromStdString(folder.file("liste.pdf"));
        QVERIFY(writePdfFile(path, invoiceList(3)));
        const auto pdf = readPdf(path);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(pdf.pages[0].contains(QStringLiteral("Seite: 1 von 1")));

        const QString unreachable = QString::fromStdString(folder.file("fehlt/liste.pdf"));
        const Status failed = writePdfFile(unreachable, invoiceList(3));
        QVERIFY(!failed);
        QCOMPARE(QString::fromStdString(failed.error().message),
                 QString::fromStdString(printing::pdfNotWrittenMessage(unreachable.toStdString())));
        // The failed write must not have created the missing folder along the way.
        QVERIFY(!std::filesystem::exists(folder.file("fehlt")));
    }
};

QTEST_MAIN(PrintingRenderTest)
#include "printing_render_test.moc"
