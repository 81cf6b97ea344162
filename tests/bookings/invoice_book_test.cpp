// The invoice registers' rules: amounts, the exchange sort by every key of the
// display rules, delete with renumbering, the identity check and the limits.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "bookings/invoice_book.h"
#include "bookings/invoice_rules.h"
#include "core/amount.h"
#include "core/cp1252.h"
#include "core/date.h"
#include "core/exchange_sort.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

using namespace solvendix;
using solvendix::testing::TempFolder;

namespace {

// Builds an invoice at 19 % without discount, due 30 days and paid 10 days after its date.
TRechnungRec invoice(std::string firma, double netto, std::string status, double datum = 45000) {
    TRechnungRec r;
    r.Datum = datum;
    r.Firma = std::move(firma);
    r.Netto = netto;
    r.MwStSatz = 19;
    r.Brutto = invoiceGross(netto, 19, 0);
    r.Zahlungsziel = datum + 30;
    r.Status = std::move(status);
    r.Zahlungsdatum = datum + 10;
    return r;
}

// Sets lfd_Nr by position before encoding, as a register file is expected to hold it.
Bytes numbered(std::vector<TRechnungRec> records) {
    renumber(records);
    return encodeRecords(records);
}

struct InvoiceFolder {
    // Ties a customer invoice book to a temporary folder; the book works on files inside it.
    InvoiceFolder() : book(customerInvoices(), folder.path() + "/") {}
    void store(const std::vector<TRechnungRec>& records) const { folder.write("Rechnung.dat", numbered(records)); }
    std::vector<TRechnungRec> stored() const { return decodeRecords<TRechnungRec>(folder.read("Rechnung.dat")); }
    // Writes a rules record whose set sort flag is the one given; SortStatus is cleared
    // explicitly.
    void setSortKey(bool TRegelnRec::*flag) {
        TRegelnRec rules;
        rules.SortStatus = false;
        rules.*flag = true;
        ASSERT_TRUE(writeInvoiceRules(book.rulesPath(), rules, wait));
    }

    TempFolder folder;
    InvoiceBook book;
    BoundedWait wait{std::chrono::milliseconds(2000)};
};

std::vector<std::string> names(const std::vector<TRechnungRec>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.Firma);
    return out;
}

}  // namespace

TEST(InvoiceAmounts, GrossIsNetPlusVatLessDiscountInDouble) {
    struct Case {
        double net;
        float vat;
        int discount;
        const char* shown;
    };
    for (const Case& c : {Case{100, 19, 0, "119,00"}, Case{100, 19, 2, "116,62"}, Case{0, 19, 5, "0,00"},
                          Case{1234.567, 7, 3, "1281,36"}, Case{10, 0, 20, "8,00"}}) {
        // 100 with 2 % discount is 119 × 0.98 = 116.62; 1234.567 × 1.07 × 0.97 = 1281.357…, shown
        // as 1281,36; no VAT and 20 % off leaves 8 of 10.
        const double gross = invoiceGross(c.net, c.vat, c.discount);
        EXPECT_EQ(formatAmount(gross), c.shown) << c.net << " " << c.vat << " " << c.discount;
    }
    // Nothing is rounded to cents: three decimals of the net amount stay in the gross.
    EXPECT_DOUBLE_EQ(invoiceGross(100.005, 19, 0), 100.005 * 1.19);
}

TEST(InvoiceAmounts, EntryTextsThatAreNoNumberAreRefusedNamingTheField) {
    struct Case {
        const char* net;
        const char* vat;
        const char* field;  // named in the message; empty: accepted
    };
    for (const Case& c : {Case{",", "19,00", "Netto-Betrag"}, Case{"12,5", ",", "MwSt %"},
                          Case{"abc", "19", "Netto-Betrag"}, Case{"10", "1x", "MwSt %"},
                          Case{"99999999999999", "0", "Netto-Betrag"}, Case{"", "", ""}, Case{"12,5", "7", ""}}) {
        InvoiceEntry entry;
        entry.netText = c.net;
        entry.vatText = c.vat;
        // Empty texts are accepted; a fourteen-digit net amount is refused like letters, naming
        // the net field.
        const auto built = invoiceFromEntry(entry);
        if (std::string(c.field).empty()) {
            EXPECT_TRUE(built) << c.net << " / " << c.vat;
        } else {
            ASSERT_FALSE(built) << c.net << " / " << c.vat;
            EXPECT_NE(built.error().message.find("\"" + std::string(c.field) + "\""), std::string::npos)
                << built.error().message;
        }
    }
}

TEST(InvoiceSort, EveryKeyGivesTheOrderOfTheInFileExchangeSort) {
    // Equal keys, names differing only in case or umlauts, and every status.
    const std::vector<TRechnungRec> records = {
        invoice("b", 30, "offen", 45003),          invoice("B", 10, "bezahlt", 45001),
        invoice("Ärger AG", 20, "voraussichtlich", 45002), invoice("a", 10, "offen", 45001),
        invoice("ärger ag", 30, "bezahlt", 45003), invoice("A", 20, "offen", 45002),
        invoice("B", 10, "bezahlt", 45000),        invoice("", 5, "offen", 45004),
    };
    const Bytes content = numbered(records);
    struct Key {
        InvoiceSortKey key;
        std::function<bool(const TRechnungRec&, const TRechnungRec&)> less;
    };
    // Name and status compare their Windows-1252 bytes, not their UTF-8 bytes.
    const auto bytesOf = [](const std::string& text) { return utf8ToCp1252(text); };
    const std::vector<Key> keys = {
        {InvoiceSortKey::Datum, [](auto& a, auto& b) { return a.Datum < b.Datum; }},
        {InvoiceSortKey::Name, [&](auto& a, auto& b) { return bytesOf(a.Firma) < bytesOf(b.Firma); }},
        {InvoiceSortKey::Netto, [](auto& a, auto& b) { return a.Netto < b.Netto; }},
        {InvoiceSortKey::Ziel, [](auto& a, auto& b) { return a.Zahlungsziel < b.Zahlungsziel; }},
        {InvoiceSortKey::Zahlung, [](auto& a, auto& b) { return a.Zahlungsdatum < b.Zahlungsdatum; }},
        {InvoiceSortKey::Status, [&](auto& a, auto& b) { return bytesOf(a.Status) < bytesOf(b.Status); }},
    };
    for (const Key& k : keys) {
        // The expected order is what the naive exchange sort yields with the same comparison, so
        // the order among equal keys must match too.
        const auto expected = exchangeSortOrderNaive(
            records.size(), [&](std::size_t a, std::size_t b) { return k.less(records[a], records[b]); });
        EXPECT_EQ(invoiceSortOrder(content, k.key), expected) << static_cast<int>(k.key);
    }
    // Byte order of the Windows-1252 codes: capitals, small letters, then umlauts.
    std::vector<std::string> sorted;
    for (const std::size_t i : invoiceSortOrder(content, InvoiceSortKey::Name)) sorted.push_back(records[i].Firma);
    // An empty name sorts first.
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "A", "B", "B", "a", "b", "Ärger AG", "ärger ag"}));
}

TEST(InvoiceSort, SortsTheFileByTheRulesAndRenumbers) {
    InvoiceFolder f;
    f.store({invoice("W", 1, "offen"), invoice("X", 2, "bezahlt"), invoice("Y", 3, "voraussichtlich"),
             invoice("Z", 4, "bezahlt")});
    // The rules file must exist before sorting; the default record sorts by status.
    ASSERT_TRUE(ensureInvoiceRules(f.book.rulesPath(), f.wait));  // the default sorts by status
    auto update = f.book.sort(3, f.wait);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->rowToSelect, 3u);
    const auto stored = f.stored();
    // Status in byte order puts bezahlt (X, Z) before offen (W) and voraussichtlich (Y); the
    // requested row 3 comes back as the row to select.
    EXPECT_EQ(names(stored), (std::vector<std::string>{"X", "Z", "W", "Y"}));
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].lfd_Nr, static_cast<int>(i + 1));

    // Sorting by net alone gives W, X, Y, Z for nets 1, 2, 3, 4.
    f.setSortKey(&TRegelnRec::SortNetto);
    ASSERT_TRUE(f.book.sort(1, f.wait));
    EXPECT_EQ(names(f.stored()), (std::vector<std::string>{"W", "X", "Y", "Z"}));
}

TEST(InvoiceSort, AFileOfOneInvoiceStaysAndSelectsRowOne) {
    InvoiceFolder f;
    f.store({invoice("W", 1, "offen")});
    ASSERT_TRUE(ensureInvoiceRules(f.book.rulesPath(), f.wait));
    const Bytes before = f.folder.read("Rechnung.dat");
    // With one invoice, row 5 is handed back as row 1 and the file is not rewritten.
    auto update = f.book.sort(5, f.wait);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->rowToSelect, 1u);
    EXPECT_EQ(f.folder.read("Rechnung.dat"), before);
}

TEST(InvoiceSort, AMissingRulesFileChangesNothingAndIsReported) {
    InvoiceFolder f;
    f.store({invoice("Z", 1, "offen"), invoice("A", 2, "bezahlt")});
    const Bytes before = f.folder.read("Rechnung.dat");
    // Without RRegeln.dat the sort fails with a message naming the rules and writes nothing.
    auto update = f.book.sort(1, f.wait);
    ASSERT_FALSE(update);
    EXPECT_NE(update.error().message.find("Regeln"), std::string::npos);
    EXPECT_EQ(f.folder.read("Rechnung.dat"), before);
}

TEST(InvoiceFile, DeleteInTheMiddleRenumbersAndSelectsTheSameRow) {
    InvoiceFolder f;
    f.store({invoice("A", 1, "offen"), invoice("B", 2, "offen"), invoice("C", 3, "offen"), invoice("D", 4, "offen"),
             invoice("E", 5, "offen")});
    const Bytes content = f.folder.read("Rechnung.dat");
    // The third record's bytes as shown are the identity the book checks before deleting.
    const ByteView third = ByteView(content).subspan(2 * TRechnungRec::kSize, TRechnungRec::kSize);
    auto update = f.book.erase(3, third, f.wait);
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->changedElsewhere);
    EXPECT_EQ(update->rowToSelect, 3u);
    const auto stored = f.stored();
    EXPECT_EQ(names(stored), (std::vector<std::string>{"A", "B", "D", "E"}));
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].lfd_Nr, static_cast<int>(i + 1));

    // The last one: the row before it is selected.
    const Bytes now = f.folder.read("Rechnung.dat");
    // Deleting the last of four selects row 3, the new last row.
    update = f.book.erase(4, ByteView(now).subspan(3 * TRechnungRec::kSize, TRechnungRec::kSize), f.wait);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->rowToSelect, 3u);
}

TEST(InvoiceFile, ChangesOfAnInvoiceMovedElsewhereWriteNothing) {
    InvoiceFolder f;
    f.store({invoice("A", 1, "offen"), invoice("B", 2, "offen")});
    const Bytes shown = f.folder.read("Rechnung.dat");
    const ByteView second = ByteView(shown).subspan(TRechnungRec::kSize, TRechnungRec::kSize);
    // Another workstation deletes the first invoice: B moves to number 1.
    ASSERT_TRUE(f.book.erase(1, ByteView(shown).first(TRechnungRec::kSize), f.wait));
    const Bytes after = f.folder.read("Rechnung.dat");

    // Record 2 no longer holds the shown bytes of B, so nothing is written and row 1 is selected.
    auto changed = f.book.saveChanged(2, second, invoice("B2", 9, "bezahlt"), f.wait);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->changedElsewhere);
    EXPECT_EQ(changed->rowToSelect, 1u);
    auto erased = f.book.erase(2, second, f.wait);
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->changedElsewhere);
    EXPECT_EQ(f.folder.read("Rechnung.dat"), after);
}

TEST(InvoiceFile, ANewInvoiceBeyondTheRunningNumbersIsRefused) {
    InvoiceFolder f;
    const Bytes one = encodeRecord(invoice("A", 1, "offen"));
    Bytes full;
    full.reserve(one.size() * kRegisterCapacity);
    // Fills the register with kRegisterCapacity copies of one invoice, so no running number is
    // left for a new one.
    for (std::size_t i = 0; i < kRegisterCapacity; ++i) full.insert(full.end(), one.begin(), one.end());
    f.folder.write("Rechnung.dat", full);
    auto update = f.book.saveNew(invoice("B", 2, "offen"), f.wait);
    ASSERT_FALSE(update);
    EXPECT_NE(update.error().message.find("voll"), std::string::npos);
    EXPECT_EQ(f.folder.read("Rechnung.dat").size(), full.size());
}

TEST(InvoiceRules, TheDefaultRecordAndTheRatesAsShown) {
    InvoiceFolder f;
    ASSERT_TRUE(ensureInvoiceRules(f.book.rulesPath(), f.wait));
    // A new rules file holds this nine-byte default record.
    EXPECT_EQ(f.folder.read("RRegeln.dat"), (Bytes{0, 0, 0, 0, 0, 1, 1, 0, 0}));
    // An existing file is left as it is.
    f.setSortKey(&TRegelnRec::SortName);
    // The file rewritten by setSortKey is found and kept.
    ASSERT_TRUE(ensureInvoiceRules(f.book.rulesPath(), f.wait));
    EXPECT_EQ(f.folder.read("RRegeln.dat"), (Bytes{0, 1, 0, 0, 0, 0, 1, 0, 0}));
    // Rates are shown with two decimals in parentheses, and the field text gets two decimals as
    // well.
    EXPECT_EQ(rateLabel("19,00"), "( 19,00 % )");
    EXPECT_EQ(rateLabel("7"), "( 7,00 % )");
    EXPECT_EQ(rateFieldText("16,5"), "16,50");
}
