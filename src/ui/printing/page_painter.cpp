/*
 * Renders a PrintedDocument onto any paged device. paintDocument sets landscape, opens one
 * QPainter, takes the scale from the device's logical DPI and hands each page to paintPage, which
 * draws the rules first and then the texts. Text fonts come from FontsByHeight, which keeps one
 * font per device-pixel height for the whole document. printOnPrinter wraps paintDocument for a
 * printer job, and writePdfFile wraps it for a PDF written through a QSaveFile.
 */
#include "ui/printing/page_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <array>
#include <map>

#include "printing/print_texts.h"

namespace solvendix::ui {
namespace {

constexpr double kUnitsPerInch = 254.0;  // tenths of a millimetre

// A font whose line (ascent + descent) is `height` device pixels, as a
// printer font of that height is on the desktop the layout was made for.
struct SizedFont {
    QFont font;
    double ascent = 0;
};

class FontsByHeight {
public:
    explicit FontsByHeight(QString family) : family_(std::move(family)) {}

    // Scales a 1000-pixel probe font so its line height matches the request. If the probe's line
    // is 1150 pixels, a request for 40 pixels gives round(40 * 1000 / 1150) = 35. Each height is
    // measured only once and then served from the cache.
    const SizedFont& forHeight(int devicePixels) {
        auto found = fonts_.find(devicePixels);
        if (found != fonts_.end()) return found->second;
        QFont font(family_);
        font.setStyleHint(QFont::SansSerif);
        constexpr int kProbe = 1000;
        font.setPixelSize(kProbe);
        const double lineOfProbe = QFontMetricsF(font).height();
        // At least one pixel, so a zero or tiny height still gets a usable font.
        font.setPixelSize(std::max(1, qRound(devicePixels * kProbe / lineOfProbe)));
        return fonts_.emplace(devicePixels, SizedFont{font, QFontMetricsF(font).ascent()}).first->second;
    }

private:
    QString family_;
    std::map<int, SizedFont> fonts_;
};

void paintPage(QPainter& painter, const printing::PrintedPage& page, double scaleX, double scaleY,
               FontsByHeight& fonts) {
    // At 600 dpi the 2 units come to about 4.7 pixels; the pen is never thinner than one pixel.
    painter.setPen(QPen(Qt::black, std::max(1.0, 2 * scaleY)));  // a 0.2 mm rule
    for (const printing::PrintedLine& line : page.lines)
        painter.drawLine(QPointF(line.x1 * scaleX, line.y1 * scaleY), QPointF(line.x2 * scaleX, line.y2 * scaleY));
    // The font is switched only when the rounded height differs from the previous text's, so a run
    // of texts with equal height reuses the font.
    int currentHeight = -1;
    double ascent = 0;
    for (const printing::PrintedText& text : page.texts) {
        const int height = qRound(text.height * scaleY);
        if (height != currentHeight) {
            const SizedFont& sized = fonts.forHeight(height);
            painter.setFont(sized.font);
            ascent = sized.ascent;
            currentHeight = height;
        }
        // The position is the top of the text line; Qt draws at the baseline.
        painter.drawText(QPointF(text.x * scaleX, text.y * scaleY + ascent), QString::fromStdString(text.text));
    }
}

}  // namespace

// Returns the first of the two families the font database knows. When neither is installed, the
// first name is still returned.
QString printFontFamily() {
    static const std::array<QString, 2> kFamilies = {QString::fromLatin1(printing::kPrintFontFamily),
                                                     QStringLiteral("Liberation Sans")};
    for (const QString& family : kFamilies)
        if (QFontDatabase::hasFamily(family)) return family;
    return kFamilies[0];  // whatever the system substitutes
}

bool paintDocument(QPagedPaintDevice& device, const printing::PrintedDocument& document) {
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Example: at 600 dpi one unit is 600 / 254 ≈ 2.36 device pixels, so x = 2540 lands at pixel
    // 6000.
    const double scaleX = device.logicalDpiX() / kUnitsPerInch;
    const double scaleY = device.logicalDpiY() / kUnitsPerInch;
    FontsByHeight fonts(printFontFamily());
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // A page break comes before every page but the first. A failed break ends the painter and
        // reports failure without drawing the remaining pages.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, document.pages[p], scaleX, scaleY, fonts);
    }
    // The result of end() is the result of the whole document.
    return painter.end();
}

bool printOnPrinter(QPrinter& printer, const printing::PrintedDocument& document) {
    printer.setDocName(QString::fromStdString(document.title));
    const bool printed = paintDocument(printer, document);
    // The printer is set back to portrait even when painting failed, because paintDocument
    // switched this same printer to landscape before trying to paint.
    printer.setPageOrientation(QPageLayout::Portrait);
    return printed;
}

Status writePdfFile(const QString& path, const printing::PrintedDocument& document) {
    // The message is built once; every failure path returns the same message naming the path.
    const Error failed{printing::pdfNotWrittenMessage(path.toStdString())};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed;
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(QString::fromStdString(document.title));
        pdf.setCreator(QStringLiteral("Solvendix"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // The printable area starts where a printer's usually does.
        pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        if (!paintDocument(pdf, document)) {
            // cancelWriting discards the temporary data. A failed document leaves no new file, and
            // any earlier file at the path stays unchanged.
            file.cancelWriting();
            return failed;
        }
    }
    if (!file.commit()) return failed;
    return {};
}

}  // namespace solvendix::ui
