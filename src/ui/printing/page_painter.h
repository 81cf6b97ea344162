#pragma once
// Draws printed pages (printing/printed_page.h) onto a printer, the print
// preview or a PDF file: landscape, the positions in tenths of a millimetre
// mapped to the device, "Arial" or the metric-compatible font installed in its
// place.

#include <QFont>
#include <QString>

#include "core/expected.h"
#include "printing/printed_page.h"

class QPagedPaintDevice;
class QPrinter;

namespace solvendix::ui {

// "Arial" when installed, otherwise a font with Arial's metrics (Liberation Sans).
QString printFontFamily();

// Draws every page in landscape onto a device whose page size is set; false
// when the device cannot be painted on (nothing drawn then).
bool paintDocument(QPagedPaintDevice& device, const printing::PrintedDocument& document);

// A print job on `printer`: the document title, landscape, the pages, and the
// printer set back to portrait afterwards.
bool printOnPrinter(QPrinter& printer, const printing::PrintedDocument& document);

// Writes the pages to a PDF file; the file appears only when it is complete.
Status writePdfFile(const QString& path, const printing::PrintedDocument& document);

}  // namespace solvendix::ui
