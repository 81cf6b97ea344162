/*
 * Lays out a monthly cash report as positioned texts and rules on pages, without drawing anything.
 * cashReportPages picks the records whose payment day falls in the month and prints the balance of
 * the record before the first of them as the carried-forward line. It then prints one line per
 * movement, while ReportWriter keeps the page and line counters and opens a new page after each
 * full one. readCashReport first handles a missing or empty cash book with a message in place of
 * pages.
 */
#include "printing/cash_report_pages.h"

#include <array>
#include <utility>

#include "core/amount.h"
#include "core/date.h"
#include "store/record_file.h"

namespace solvendix::printing {
namespace {

// Page coordinates: each movement line sits kLineStep below the previous one, starting from the
// carried-forward line.
constexpr int kTitleX = 100;
constexpr int kTitleY = 200;
constexpr int kTitleHeight = 55;
constexpr int kTitlesY = 300;
constexpr int kTextHeight = 40;
constexpr int kRuleY = 350;
constexpr int kRuleFrom = 50;
constexpr int kRuleTo = 2800;
constexpr int kCarriedForwardY = 360;
constexpr int kLineStep = 60;

enum Column { Number, DocumentDate, Kind, Description, Deposit, Net, Vat, Gross, PayDay, Balance };
constexpr std::array<int, 10> kColumnX = {50, 130, 410, 640, 1600, 1800, 1980, 2150, 2350, 2590};
constexpr std::array<const char*, 10> kColumnTitles = {
    "Nr.",     "Rech.-Datum", "Art",    "Ausgabe/Einlage/Beschreibung", "Einlage",
    "Netto €", "MwSt %",      "Brutto €", "Datum",                        "Kassenstand"};

class ReportWriter {
public:
    ReportWriter(PrintedDocument& document, int month, int year, double today)
        : document_(document),
          titleStart_("Kassenbericht für Monat " + std::to_string(month) + " / " + std::to_string(year) +
                      "    Seite: "),
          date_(formatDate(today)) {}

    void startPage() {
        ++pageNumber_;
        line_ = 0;
        PrintedPage& page = document_.pages.emplace_back();
        page.texts.push_back({kTitleX, kTitleY, kTitleHeight,
                              titleStart_ + std::to_string(pageNumber_) + "    vom: " + date_});
        for (std::size_t c = 0; c < kColumnX.size(); ++c)
            page.texts.push_back({kColumnX[c], kTitlesY, kTextHeight, kColumnTitles[c]});
        page.lines.push_back({kRuleFrom, kRuleY, kRuleTo, kRuleY});
    }

    void carriedForward(float balance) {
        text(Number, kCarriedForwardY, "1");
        text(Description, kCarriedForwardY, std::string(kOpeningDescription));
        text(Balance, kCarriedForwardY, formatAmount(balance));
    }

    void movement(const TKasseRec& r) {
        ++line_;
        const int y = kLineStep * line_ + kCarriedForwardY;
        // Numbering runs on across pages after the "1" of the carried-forward line.
        text(Number, y, std::to_string(kCashLinesPerPage * pageNumber_ + line_ - (kCashLinesPerPage - 1)));
        text(DocumentDate, y, formatDate(r.Datum));
        text(Kind, y, r.Art);
        text(Description, y, r.Beschreibung);
        // A zero or negative deposit or net leaves those columns empty.
        if (r.Einlage > 0) text(Deposit, y, formatAmount(r.Einlage));
        if (r.Netto > 0) {
            text(Net, y, formatAmount(r.Netto));
            text(Vat, y, formatAmount(r.MwSt));
            text(Gross, y, formatAmount(r.Brutto));
        }
        text(PayDay, y, formatDate(r.Zahltag));
        text(Balance, y, formatAmount(r.Kassenstand));
        // The next page opens as soon as one fills, even when no movement follows; later pages
        // carry no carried-forward line.
        if (line_ == kCashLinesPerPage) startPage();
    }

private:
    void text(Column column, int y, std::string value) {
        if (value.empty()) return;
        document_.pages.back().texts.push_back({kColumnX[column], y, kTextHeight, std::move(value)});
    }

    PrintedDocument& document_;
    std::string titleStart_;
    std::string date_;
    int pageNumber_ = 0;
    int line_ = 0;
};

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

PrintedDocument cashReportPages(std::span<const TKasseRec> records, int month, int year, double today) {
    PrintedDocument document{std::string(kCashReportTitle),
                             "Kassenbericht " + std::to_string(year) + "-" + twoDigits(month) + ".pdf", {}};
    ReportWriter writer(document, month, year, today);
    writer.startPage();
    bool carried = false;
    // Starting at 1 means records[i - 1] always exists; record 0 is never printed as a movement.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CivilDate payDay = civilDateOf(records[i].Zahltag);
        // Selection is by Zahltag alone, in file order, so the carried-forward balance is whatever
        // record precedes the first match.
        if (payDay.month != month || payDay.year != year) continue;
        if (!carried) {
            writer.carriedForward(records[i - 1].Kassenstand);
            carried = true;
        }
        writer.movement(records[i]);
    }
    return document;
}

std::string cashBookMissingMessage(const std::string& path) {
    return "Das Kassenbuch ist nicht vorhanden:\r" + path + "\rEs wird nichts gedruckt.";
}

Expected<CashReport> readCashReport(const CashBook& book, int month, int year, double today, FileWait& wait) {
    if (!fileExists(book.path())) return CashReport{{}, cashBookMissingMessage(book.path())};
    auto records = book.read(wait);
    if (!records) return records.error();
    // One record or none counts as no movements, since the loop never prints record 0.
    if (records->size() <= 1) return CashReport{{}, std::string(kCashBookWithoutMovementsMessage)};
    return CashReport{cashReportPages(*records, month, year, today), {}};
}

}  // namespace solvendix::printing
