/*
 * Turns the invoice window's grid into a PrintedDocument. invoiceListPages splits the rows into
 * pages of kInvoiceLinesPerPage, and addHeader gives each page a heading with its number, the page
 * count and the print date, the column titles and a rule beneath them. Each row's non-empty cells
 * are then placed at fixed column positions below the rule. At most ten columns are printed;
 * titles and cells past them are dropped.
 */
#include "printing/invoice_list_pages.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/date.h"

namespace solvendix::printing {
namespace {

constexpr int kHeadingX = 100;
constexpr int kHeadingY = 200;
constexpr int kHeadingHeight = 55;
constexpr int kTitlesY = 300;
constexpr int kTextHeight = 40;
constexpr int kRuleY = 350;
constexpr int kRuleFrom = 50;
constexpr int kRuleTo = 2700;
constexpr int kFirstLineY = 320;
constexpr int kLineStep = 60;
constexpr std::array<int, 10> kColumnX = {50, 200, 450, 1100, 1330, 1500, 1700, 1940, 2170, 2450};

// An empty grid still yields one page, with heading and titles only; 25 rows give 1 page and 26
// give 2.
int pageCount(int rows) { return rows <= 0 ? 1 : (rows - 1) / kInvoiceLinesPerPage + 1; }

void addHeader(PrintedPage& page, const InvoiceListTexts& texts, const ShownGrid& grid, int number, int count,
               const std::string& date) {
    page.texts.push_back({kHeadingX, kHeadingY, kHeadingHeight,
                          std::string(texts.heading) + std::to_string(number) + " von " + std::to_string(count) +
                              "    vom: " + date});
    // Stops at the shorter of the titles and the ten column positions.
    for (std::size_t column = 0; column < grid.titles.size() && column < kColumnX.size(); ++column)
        page.texts.push_back({kColumnX[column], kTitlesY, kTextHeight, grid.titles[column]});
    page.lines.push_back({kRuleFrom, kRuleY, kRuleTo, kRuleY});
}

}  // namespace

PrintedDocument invoiceListPages(const InvoiceListTexts& texts, const ShownGrid& grid, double today) {
    PrintedDocument document{std::string(texts.documentTitle), std::string(texts.fileName), {}};
    const int count = pageCount(grid.rows);
    const std::string date = formatDate(today);
    const int columns = static_cast<int>(std::min(grid.titles.size(), kColumnX.size()));
    document.pages.resize(static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
        PrintedPage& page = document.pages[static_cast<std::size_t>(p)];
        addHeader(page, texts, grid, p + 1, count, date);
        const int first = p * kInvoiceLinesPerPage;
        const int last = std::min(grid.rows, first + kInvoiceLinesPerPage);
        // Reserves room for a full row of cells per line; empty cells that are skipped only leave
        // this room unused.
        page.texts.reserve(page.texts.size() + static_cast<std::size_t>((last - first) * columns));
        for (int row = first; row < last; ++row) {
            // The first row of a page lands at 320 + 60 = 380, just below the rule at 350; the
            // 25th lands at 320 + 60 × 25 = 1820.
            const int y = kFirstLineY + kLineStep * (row - first + 1);
            // This local `texts` hides the parameter of the same name for the rest of the loop;
            // its cells are moved into the page because the vector is dropped afterwards.
            std::vector<std::string> texts = grid.rowTexts(row);
            const std::size_t shown = std::min(texts.size(), static_cast<std::size_t>(columns));
            for (std::size_t column = 0; column < shown; ++column) {
                if (texts[column].empty()) continue;  // an empty cell draws nothing
                page.texts.push_back({kColumnX[column], y, kTextHeight, std::move(texts[column])});
            }
        }
    }
    return document;
}

}  // namespace solvendix::printing
