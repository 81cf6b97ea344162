#pragma once
// The three ways a window hands over a printed document: "drucken" (with the
// print dialog when the settings ask for it, else straight to the default
// printer), the print preview, and "als PDF speichern". Every failure is
// told in German; nothing is printed or written half.
//
//     printDocument(context_, this, invoiceListPages(...));

#include "printing/printed_page.h"
#include "ui/app/app_context.h"

class QWidget;

namespace solvendix::ui {

// Reads the settings: with `DruckDialog` on the print dialog comes first and a
// cancel prints nothing. Without any printer installed it says so and offers
// to save the pages as PDF instead.
void printDocument(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document);

// Qt's print preview of the pages, from which the user may print.
void previewDocument(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document);

// Asks for a file name and writes the pages to it as PDF.
void saveDocumentAsPdf(const AppContext& context, QWidget* parent, const printing::PrintedDocument& document);

}  // namespace solvendix::ui
