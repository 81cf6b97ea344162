#pragma once
// A printout as data: pages of texts and lines in tenths of a millimetre,
// measured from the top left corner of the printable area with y growing
// downwards. The windows hand such a document to a printer, a preview or a
// PDF file; what stands where is decided here, not while drawing.

#include <string>
#include <vector>

namespace solvendix::printing {

// Text drawn left-aligned with the top of its line at (x, y); `height` is the
// line height of the font.
struct PrintedText {
    int x = 0;
    int y = 0;
    int height = 0;
    std::string text;
    friend bool operator==(const PrintedText&, const PrintedText&) = default;
};

struct PrintedLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
    std::vector<PrintedLine> lines;
};

struct PrintedDocument {
    std::string title;         // the print job's name in the print queue
    std::string fileName;      // suggested when the pages are saved as PDF
    std::vector<PrintedPage> pages;
};

// Every printout is in landscape, in "Arial".
inline constexpr const char* kPrintFontFamily = "Arial";

}  // namespace solvendix::printing
