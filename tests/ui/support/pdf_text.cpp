/*
 * Runs poppler's pdftotext, pdfinfo and pdffonts on one file and collects their output, splitting
 * the layout text into pages at its form feeds. A tool that fails, exits nonzero or runs past 30
 * seconds aborts the run with its error output.
 */
#include "ui/support/pdf_text.h"

#include <QProcess>
#include <QTest>

namespace solvendix::ui::testing {
namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed on %s: %s", qPrintable(program), qPrintable(arguments.join(' ')),
               qPrintable(QString::fromUtf8(process.readAllStandardError())));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PdfText readPdf(const QString& path) {
    PdfText pdf;
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, so three pages split into four pieces; the blank
    // fourth one is dropped.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();  // after the last page break
    pdf.pages = pages;
    pdf.info = run(QStringLiteral("pdfinfo"), {path});
    pdf.fonts = run(QStringLiteral("pdffonts"), {path});
    return pdf;
}

}  // namespace solvendix::ui::testing
