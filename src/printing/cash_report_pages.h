#pragma once
// The monthly cash report: the cash-book movements whose payment day lies in
// the chosen month, after the balance carried forward from before them, 25
// movements a page in landscape.

#include <span>
#include <string>
#include <string_view>

#include "bookings/cash_book.h"
#include "core/expected.h"
#include "printing/printed_page.h"
#include "store/file_wait.h"

namespace solvendix::printing {

inline constexpr std::string_view kCashReportTitle = "Solvendix-Kassenbericht";
inline constexpr int kCashLinesPerPage = 25;

// The pages of the report over the cash book's records in file order (record 0
// is the opening record); `today` is the print date in every heading.
PrintedDocument cashReportPages(std::span<const TKasseRec> records, int month, int year, double today);

// The report read from the cash book, or why there is nothing to print.
struct CashReport {
    PrintedDocument document;
    std::string nothingToPrint;  // set when there is nothing to print; the document is empty then
};

// Reads "Kasse.dat" (waiting while it is in use) and builds the report. A
// missing file or one that holds only the opening record prints nothing and
// says why; a file that cannot be read is an error.
Expected<CashReport> readCashReport(const CashBook& book, int month, int year, double today, FileWait& wait);

std::string cashBookMissingMessage(const std::string& path);
inline constexpr std::string_view kCashBookWithoutMovementsMessage =
    "Das Kassenbuch enthält nur den Anfangs-Bestand und noch keine Kassenbewegung.\rEs wird nichts gedruckt.";

}  // namespace solvendix::printing
