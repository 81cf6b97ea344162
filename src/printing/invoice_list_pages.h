#pragma once
// The printed invoice list: the invoice window's grid as shown (title row and
// data rows, the cell texts as displayed) on landscape pages of 25 lines, each
// page headed with its number, the page count and the print date.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/printed_page.h"

namespace solvendix::printing {

// What differs between the customer and the supplier list.
struct InvoiceListTexts {
    std::string_view documentTitle;  // "Solvendix-Kd.-Rechnungen"
    std::string_view heading;        // "Kunden-Rechnungen   Seite: "
    std::string_view fileName;       // suggested PDF file name
};

// The grid as the window shows it: the column titles and `rows` data rows whose
// cell texts, column by column, come from `rowTexts(row)` (row 0 = first data row).
struct ShownGrid {
    std::vector<std::string> titles;
    int rows = 0;
    std::function<std::vector<std::string>(int row)> rowTexts;
};

inline constexpr int kInvoiceLinesPerPage = 25;

// The pages; `today` is the print date shown in every heading.
PrintedDocument invoiceListPages(const InvoiceListTexts& texts, const ShownGrid& grid, double today);

}  // namespace solvendix::printing
