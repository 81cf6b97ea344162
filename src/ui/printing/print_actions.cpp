/*
 * Carries out the three print actions. printDocument checks the settings and whether any printer
 * exists, then prints through the print dialog or to the default printer. previewDocument hands a
 * painting callback to the platform's preview. saveDocumentAsPdf asks for a path and writes the
 * file. The drawing is done by page_painter, and errors are shown through Platform::showMessage.
 */
#include "ui/printing/print_actions.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "printing/print_texts.h"
#include "store/settings.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/printing/page_painter.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// A4, landscape and the document title are set before any dialog or preview opens, so those start
// from these values.
void preparePrinter(QPrinter& printer, const printing::PrintedDocument& document) {
    printer.setDocName(QString::fromStdString(document.title));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

void printDocument(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document) {
    Platform& platform = context.platform;
    const auto settings = readSettings(context.programFolder);
    // If the settings cannot be read, printing stops with their message before any printer is
    // touched.
    if (!settings) {
        platform.showMessage(parent, MessageKind::Error, QString::fromStdString(settings.error().message));
        return;
    }
    if (!platform.hasPrinter()) {
        // With no printer installed, Yes goes on to the PDF path and No does nothing more.
        if (platform.showMessage(parent, MessageKind::Confirmation, qt(printing::kNoPrinterQuestion),
                                 MessageButtons::YesNo) == MessageAnswer::Yes)
            saveDocumentAsPdf(context, parent, document);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    if (settings->DruckDialog) {
        // Cancelling the print dialog returns without a message.
        if (!platform.choosePrinter(parent, printer)) return;
    } else {
        platform.useDefaultPrinter(printer);
    }
    bool printed = false;
    {
        HourglassCursor hourglass;
        printed = printOnPrinter(printer, document);
    }
    if (!printed) platform.showMessage(parent, MessageKind::Error, qt(printing::kPrintNotStartedMessage));
}

void previewDocument(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    // The callback holds document by reference, so it may only run while the caller's document
    // still exists.
    context.platform.showPrintPreview(parent, printer, [&document](QPrinter& target) {
        target.setDocName(QString::fromStdString(document.title));
        paintDocument(target, document);
    });
}

void saveDocumentAsPdf(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document) {
    Platform& platform = context.platform;
    QString path = platform.chooseSaveFile(parent, qt(printing::kPdfSaveTitle),
                                           QString::fromStdString(document.fileName), qt(printing::kPdfFilter));
    if (path.isEmpty()) return;
    // A name typed without the extension gets ".pdf" added; "Rechnung.PDF" is kept as it is,
    // because the check ignores case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    Status written;
    {
        HourglassCursor hourglass;
        written = writePdfFile(path, document);
    }
    if (!written) platform.showMessage(parent, MessageKind::Error, QString::fromStdString(written.error().message));
}

}  // namespace solvendix::ui
