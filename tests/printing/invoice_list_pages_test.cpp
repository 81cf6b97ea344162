/*
 * Tests the invoice list pages, which lay out a shown grid (column titles, a row count and a
 * function that gives each row's cell texts) as pages of 25 rows. Each page carries a heading with
 * "Seite: n von m" and the printing day, the column titles, and a rule under them. The customer
 * and supplier lists differ only in their InvoiceListTexts, and an empty cell prints no text at
 * all.
 */
#include "printing/invoice_list_pages.h"

#include <gtest/gtest.h>

#include "core/date.h"
#include "printing/page_text_lookup.h"

namespace solvendix::printing {
namespace {

using testing::linePositions;
using testing::lineAt;
using testing::textAt;
using Texts = std::vector<std::string>;

const double kToday = dayNumberOf(2024, 6, 14);
// The document title, the heading text before the page number, and a file name that these tests do
// not check.
const InvoiceListTexts kCustomers{"Solvendix-Kd.-Rechnungen", "Kunden-Rechnungen   Seite: ", "Kunden.pdf"};
const InvoiceListTexts kSuppliers{"Solvendix-Lf.-Rechnungen", "Lieferanten-Rechnungen   Seite: ", "L.pdf"};
const Texts kTitles = {"lfd. Nr.",     "Datum",        "Kunde",  "Netto-Betr.",  "MwSt.%",
                       "Skonto %",     "Brutto-Betr.", "Zahlungsziel", "Status", "Zahlungseing."};

// Row r shows the running number r + 1; odd rows are paid and show a payment
// date, even rows leave the last column empty as the grid does.
ShownGrid grid(int rows) {
    // Column 0 is the running number, columns 1 to 8 are "r<row>c<column>", and column 9 is the
    // payment date or empty.
    return {kTitles, rows, [](int row) {
                Texts texts = {std::to_string(row + 1)};
                for (int column = 1; column < 9; ++column)
                    texts.push_back("r" + std::to_string(row + 1) + "c" + std::to_string(column));
                texts.push_back(row % 2 == 1 ? "02.05.2024" : "");
                return texts;
            }};
}

struct PagingCase {
    int invoices;
    std::vector<int> linesPerPage;
};

class InvoiceListPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(InvoiceListPaging, TwentyFiveLinesAPageUnderAHeadingWithThePageCount) {
    const PagingCase c = GetParam();
    const PrintedDocument document = invoiceListPages(kCustomers, grid(c.invoices), kToday);
    EXPECT_EQ(document.title, "Solvendix-Kd.-Rechnungen");
    ASSERT_EQ(document.pages.size(), c.linesPerPage.size());
    const std::string count = std::to_string(c.linesPerPage.size());
    int number = 1;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const PrintedPage& page = document.pages[p];
        EXPECT_EQ(lineAt(page, 200), Texts{"100:Kunden-Rechnungen   Seite: " + std::to_string(p + 1) + " von " +
                                           count + "    vom: 14.06.2024"});
        // The heading is printed larger than every other text, which is 40 high.
        EXPECT_EQ(textAt(page, 100, 200)->height, 55);
        EXPECT_EQ(lineAt(page, 300), (Texts{"50:lfd. Nr.", "200:Datum", "450:Kunde", "1100:Netto-Betr.",
                                            "1330:MwSt.%", "1500:Skonto %", "1700:Brutto-Betr.",
                                            "1940:Zahlungsziel", "2170:Status", "2450:Zahlungseing."}));
        EXPECT_EQ(page.lines, (std::vector<PrintedLine>{{50, 350, 2700, 350}}));
        std::vector<int> expected = {200, 300};
        for (int k = 1; k <= c.linesPerPage[p]; ++k) {
            // Row k of a page is at 320 + 60k, so the first row of every page is at 380.
            expected.push_back(320 + 60 * k);
            // Rows run on in grid order across the pages.
            EXPECT_EQ(textAt(page, 50, 320 + 60 * k)->text, std::to_string(number)) << "page " << p + 1;
            ++number;
        }
        EXPECT_EQ(linePositions(page), expected) << "page " << p + 1;
    }
    // Every invoice is printed exactly once across all pages.
    EXPECT_EQ(number - 1, c.invoices);
}

INSTANTIATE_TEST_SUITE_P(Counts, InvoiceListPaging,
                         ::testing::Values(PagingCase{1, {1}}, PagingCase{25, {25}}, PagingCase{26, {25, 1}},
                                           PagingCase{50, {25, 25}}, PagingCase{51, {25, 25, 1}}));

TEST(InvoiceListPages, EveryCellAtItsColumnAsShownAndAnEmptyCellDrawsNothing) {
    const PrintedDocument document = invoiceListPages(kCustomers, grid(2), kToday);
    const PrintedPage& page = document.pages.at(0);
    // The first grid row (row 0) has an empty payment cell, so nothing is printed at 2450.
    EXPECT_EQ(lineAt(page, 380), (Texts{"50:1", "200:r1c1", "450:r1c2", "1100:r1c3", "1330:r1c4", "1500:r1c5",
                                        "1700:r1c6", "1940:r1c7", "2170:r1c8"}));
    // The second row is paid and shows its date in the last column.
    EXPECT_EQ(lineAt(page, 440).back(), "2450:02.05.2024");
    for (const PrintedText& t : page.texts) EXPECT_EQ(t.height, t.y == 200 ? 55 : 40) << t.text;
}

TEST(InvoiceListPages, TheSupplierListDiffersOnlyInTitleAndHeading) {
    ShownGrid shown = grid(3);
    shown.titles[2] = "Lieferant";
    // Both lists use the same grid and the same day.
    const PrintedDocument suppliers = invoiceListPages(kSuppliers, shown, dayNumberOf(2025, 1, 2));
    const PrintedDocument customers = invoiceListPages(kCustomers, shown, dayNumberOf(2025, 1, 2));
    EXPECT_EQ(suppliers.title, "Solvendix-Lf.-Rechnungen");
    EXPECT_EQ(lineAt(suppliers.pages.at(0), 200),
              Texts{"100:Lieferanten-Rechnungen   Seite: 1 von 1    vom: 02.01.2025"});
    ASSERT_EQ(suppliers.pages.at(0).texts.size(), customers.pages.at(0).texts.size());
    // The first text is skipped as the heading, so this expects the heading to be printed first
    // and every other text to be identical.
    for (std::size_t i = 1; i < suppliers.pages[0].texts.size(); ++i)
        EXPECT_EQ(suppliers.pages[0].texts[i], customers.pages[0].texts[i]);
}

}  // namespace
}  // namespace solvendix::printing
