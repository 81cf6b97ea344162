/*
 * Tests the cash report pages: a header and column titles on every page, paging after 25 lines,
 * running numbers that continue across pages, the carried-forward line, which records belong to
 * the month, and how amounts are printed with a decimal comma. A further test covers
 * readCashReport's messages for a missing cash book and for one with only its opening record.
 * Pages are read back by position with lineAt, textAt and linePositions.
 */
#include "printing/cash_report_pages.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/date.h"
#include "printing/page_text_lookup.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix::printing {
namespace {

using testing::linePositions;
using testing::lineAt;
using testing::textAt;
using Texts = std::vector<std::string>;

// The printing day, shown after "vom" in every page header.
const double kToday = dayNumberOf(2024, 6, 14);

// The opening record always carries running number 1, its fixed description and a pay day at the
// start of the year.
TKasseRec opening(float balance) {
    TKasseRec r;
    r.lfd_Nr = 1;
    r.Beschreibung = std::string(kOpeningDescription);
    r.Zahltag = dayNumberOf(2024, 1, 1);
    r.Kassenstand = balance;
    return r;
}

// An "Abgang" of `net` plus 19 % on `payDay`; the balance is what the cash
// book would have stored after it.
TKasseRec paidOut(double payDay, float net, float balance) {
    // The invoice date is one day before the pay day, so a payment on the 3rd prints the 2nd in
    // the date column.
    TKasseRec r;
    r.Datum = payDay - 1;
    r.Art = std::string(kCashOut);
    r.Beschreibung = "Porto";
    r.Netto = net;
    r.MwSt = 19;
    // Gross is net plus 19 %: a net of 20 gives 23,80.
    r.Brutto = net * 1.19f;
    r.Zahltag = payDay;
    r.Kassenstand = balance;
    return r;
}

// `count` movements on days of June 2024 after the opening record.
std::vector<TKasseRec> juneBook(int count) {
    // Pay days run from the 1st to the 28th and then start again; each movement lowers the balance
    // by 1, and movement i prints running number i + 2 because the opening line is 1.
    std::vector<TKasseRec> records = {opening(1000)};
    for (int i = 0; i < count; ++i)
        records.push_back(paidOut(dayNumberOf(2024, 6, 1 + i % 28), 1, 1000.0f - static_cast<float>(i + 1)));
    return records;
}

// In the "x:text" form that lineAt returns.
const Texts kColumnTitles = {"50:Nr.",      "130:Rech.-Datum", "410:Art",     "640:Ausgabe/Einlage/Beschreibung",
                             "1600:Einlage", "1800:Netto €",    "1980:MwSt %", "2150:Brutto €",
                             "2350:Datum",   "2590:Kassenstand"};

struct PagingCase {
    const char* name;
    int movements;
    // The running numbers printed on each page, in order; carriedForward says whether the first
    // page shows the carried-forward line at y 360.
    std::vector<std::vector<int>> numbersPerPage;  // the running numbers each page prints
    bool carriedForward;
};

class CashReportPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(CashReportPaging, HeaderOnEveryPageAndNumbersRunningOn) {
    const PagingCase c = GetParam();
    const PrintedDocument document = cashReportPages(juneBook(c.movements), 6, 2024, kToday);
    EXPECT_EQ(document.title, "Solvendix-Kassenbericht");
    ASSERT_EQ(document.pages.size(), c.numbersPerPage.size());
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const PrintedPage& page = document.pages[p];
        EXPECT_EQ(lineAt(page, 200), Texts{"100:Kassenbericht für Monat 6 / 2024    Seite: " + std::to_string(p + 1) +
                                           "    vom: 14.06.2024"});
        EXPECT_EQ(lineAt(page, 300), kColumnTitles);
        // Each page draws a single rule under the column titles.
        EXPECT_EQ(page.lines, (std::vector<PrintedLine>{{50, 350, 2800, 350}}));
        std::vector<int> expected = {200, 300};
        // The carried-forward line appears on the first page only; later pages leave y 360 empty.
        if (p == 0 && c.carriedForward) expected.push_back(360);
        const auto& numbers = c.numbersPerPage[p];
        for (std::size_t k = 1; k <= numbers.size(); ++k) {
            // The k-th movement of a page sits at 360 + 60k, so the first movement of every page
            // is at 420.
            const int y = 60 * static_cast<int>(k) + 360;
            expected.push_back(y);
            EXPECT_EQ(textAt(page, 50, y)->text, std::to_string(numbers[k - 1]));
        }
        EXPECT_EQ(linePositions(page), expected) << "page " << p + 1;
    }
}

std::vector<int> numbersFrom(int first, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(first + i);
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(
    Months, CashReportPaging,
    ::testing::Values(
        // After the 25th line a new page is started, even when nothing follows.
        PagingCase{"twentyFive", 25, {numbersFrom(2, 25), {}}, true},
        PagingCase{"twentySix", 26, {numbersFrom(2, 25), {27}}, true},
        PagingCase{"noMovement", 0, {{}}, false},
        PagingCase{"fiftyOne", 51, {numbersFrom(2, 25), numbersFrom(27, 25), {52}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CashReportPages, CarriedForwardIsTheBalanceBeforeTheMonthAndOtherMonthsAreLeftOut) {
    // The records are not in date order; only those paid in June 2024 are printed, and they are
    // numbered 2 and 3 in file order.
    std::vector<TKasseRec> records = {opening(500),
                                      paidOut(dayNumberOf(2024, 5, 31), 10, 488.10f),
                                      paidOut(dayNumberOf(2024, 6, 3), 20, 464.30f),
                                      paidOut(dayNumberOf(2023, 6, 4), 1, 463.11f),  // June of another year
                                      paidOut(dayNumberOf(2024, 7, 1), 1, 461.92f),
                                      paidOut(dayNumberOf(2024, 6, 30), 5, 455.97f)};
    const PrintedPage page = cashReportPages(records, 6, 2024, kToday).pages.at(0);
    // The carried-forward line prints the number, the opening description and the balance only.
    // 488,10 belongs to the record before the first June movement, not to the 2023 one, although
    // that one is paid earlier.
    EXPECT_EQ(lineAt(page, 360), (Texts{"50:1", "640:Anfangs-Bestand", "2590:488,10"}));
    EXPECT_EQ(lineAt(page, 420), (Texts{"50:2", "130:02.06.2024", "410:Abgang", "640:Porto", "1800:20,00",
                                        "1980:19,00", "2150:23,80", "2350:03.06.2024", "2590:464,30"}));
    EXPECT_EQ(textAt(page, 50, 480)->text, "3");
    EXPECT_EQ(textAt(page, 2590, 480)->text, "455,97");
    EXPECT_EQ(linePositions(page), (std::vector<int>{200, 300, 360, 420, 480}));

    // With no earlier movement the opening balance is carried forward.
    const PrintedPage may = cashReportPages(records, 5, 2024, kToday).pages.at(0);
    EXPECT_EQ(lineAt(may, 360), (Texts{"50:1", "640:Anfangs-Bestand", "2590:500,00"}));
}

TEST(CashReportPages, FromBankPrintsOnlyTheDepositAndAPaymentWithoutNetPrintsNoAmounts) {
    // A deposit from the bank with a net and VAT rate of 0 prints its deposit in the 1600 column
    // and no net, VAT or gross.
    TKasseRec fromBank = paidOut(dayNumberOf(2024, 6, 5), 0, 1200);
    fromBank.Art = std::string(kCashFromBank);
    fromBank.Beschreibung = "von der Bank";
    fromBank.Einlage = 200;
    fromBank.MwSt = 0;
    // A net of 0 prints no amounts even though the VAT rate is 19.
    TKasseRec withoutNet = paidOut(dayNumberOf(2024, 6, 6), 0, 1200);
    const std::vector<TKasseRec> records = {opening(1000), fromBank, withoutNet};
    const PrintedPage page = cashReportPages(records, 6, 2024, kToday).pages.at(0);
    EXPECT_EQ(lineAt(page, 420), (Texts{"50:2", "130:04.06.2024", "410:Zugang Giro", "640:von der Bank",
                                        "1600:200,00", "2350:05.06.2024", "2590:1200,00"}));
    EXPECT_EQ(lineAt(page, 480), (Texts{"50:3", "130:05.06.2024", "410:Abgang", "640:Porto", "2350:06.06.2024",
                                        "2590:1200,00"}));
}

TEST(CashReport, AMissingCashBookOrOneWithoutMovementsPrintsNothingAndSaysWhy) {
    solvendix::testing::TempFolder folder;
    const CashBook book(folder.path() + "/");
    BoundedWait wait(std::chrono::milliseconds(200));
    // A missing file is not an error: the result holds a message with the book's path and no
    // pages.
    auto missing = readCashReport(book, 6, 2024, kToday, wait);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->nothingToPrint, cashBookMissingMessage(book.path()));
    EXPECT_TRUE(missing->document.pages.empty());

    ASSERT_TRUE(book.ensureFile(kToday, wait));
    auto onlyOpening = readCashReport(book, 6, 2024, kToday, wait);
    ASSERT_TRUE(onlyOpening);
    EXPECT_EQ(onlyOpening->nothingToPrint, kCashBookWithoutMovementsMessage);
    EXPECT_TRUE(onlyOpening->document.pages.empty());

    ASSERT_TRUE(book.save(std::nullopt, {}, paidOut(kToday, 10, 0), wait));
    auto report = readCashReport(book, 6, 2024, kToday, wait);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->nothingToPrint.empty());
    ASSERT_EQ(report->document.pages.size(), 1u);
    // The printed balance of −11,90 differs from the 0 passed to save and matches a zero balance
    // before it less the gross of 10 × 1.19.
    EXPECT_EQ(lineAt(report->document.pages[0], 420).back(), "2590:-11,90");
}

}  // namespace
}  // namespace solvendix::printing
