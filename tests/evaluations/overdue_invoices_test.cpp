// The overdue rule and the rows the overdue list and `solvendix-cli overdue` show.

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "evaluations/overdue_invoices.h"
#include "store/record_store.h"

using namespace solvendix;
using namespace solvendix::testing;

namespace {

// Today is 14 June 2024 in all cases, so a target of 13 June is one day past.
const double kToday = dayNumberOf(2024, 6, 14);
// Target dates carry the time of day the invoice form stores for that field, so the rule is
// checked on values as the program saves them.
const double kTargetTime = *dateFieldTimeOfDay("TForm_Rech", "DTP_ZZ");

// Builds an invoice due on the given day, with fixed amounts and an invoice date of 2 May.
TRechnungRec dueOn(double day, std::string status, std::string firma = "Muster GmbH") {
    TRechnungRec r;
    r.Datum = dayNumberOf(2024, 5, 2) + *dateFieldTimeOfDay("TForm_Rech", "DTP_RD");
    r.Firma = std::move(firma);
    r.Netto = 100;
    r.MwStSatz = 19;
    r.Brutto = 119;
    r.Zahlungsziel = day + kTargetTime;
    r.Status = std::move(status);
    // The payment date lies long in the past even for open invoices, so the cases show that the
    // rule goes by the status and the target, not by this date.
    r.Zahlungsdatum = kToday - 100 + 0.5;
    return r;
}

}  // namespace

// An invoice is overdue when its target day is before today and its status is not exactly
// "bezahlt". A target of today is not yet overdue, and "Bezahlt" with a capital letter does not
// count as paid.
TEST(Overdue, UnpaidInvoicesPastTheirTargetDay) {
    struct Case {
        double target;
        const char* status;
        bool overdue;
    };
    for (const Case& c : {Case{kToday - 1, "offen", true}, Case{kToday, "offen", false},
                          Case{kToday + 1, "offen", false}, Case{kToday - 30, "voraussichtlich", true},
                          Case{kToday - 1, "bezahlt", false}, Case{kToday - 400, "bezahlt", false},
                          Case{kToday - 1, "Bezahlt", true}}) {
        const TRechnungRec invoice = dueOn(c.target, c.status);
        EXPECT_EQ(isOverdue(invoice, kToday), c.overdue) << formatDate(c.target) << " " << c.status;
        // The check on the encoded record bytes must agree with the check on the decoded record.
        EXPECT_EQ(isOverdueRecord(encodeRecord(invoice), kToday), c.overdue) << formatDate(c.target) << " " << c.status;
    }
}

TEST(Overdue, RowsInFileOrderAndAMissingFileHasNone) {
    TempFolder folder;
    std::vector<TRechnungRec> records = {dueOn(kToday - 5, "offen", "Zeta"), dueOn(kToday - 5, "bezahlt", "Paid"),
                                         dueOn(kToday, "offen", "Heute"), dueOn(kToday - 1, "voraussichtlich", "Ähm")};
    // Gives the records running numbers 1 to 4 in list order; these numbers appear as the first
    // cell of each row.
    renumber(records);
    folder.write("Rechnung.dat", encodeRecords(records));
    BoundedWait wait(std::chrono::milliseconds(2000));
    // Of the four, only Zeta (5 days past, open) and Ähm (1 day past, expected) are overdue: Paid
    // is paid and Heute is due today.
    auto rows = readOverdueInvoices(folder.file("Rechnung.dat"), kToday, wait);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // A row holds the running number, the invoice date, the firm, the gross amount and the target
    // date, all as shown texts.
    EXPECT_EQ((*rows)[0], (OverdueRow{"1", "02.05.2024", "Zeta", "119,00", "09.06.2024"}));
    EXPECT_EQ((*rows)[1], (OverdueRow{"4", "02.05.2024", "Ähm", "119,00", "13.06.2024"}));

    // A missing invoice file is not an error; it gives an empty list.
    auto none = readOverdueInvoices(folder.file("Lieferung.dat"), kToday, wait);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// The command prints the overdue supplier and customer invoices, in JSON with suppliers first, or
// in CSV with one line per row.
TEST(CliOverdue, PrintsBothListsCellForCell) {
    CliFolders folders;
    std::vector<TRechnungRec> customers = {dueOn(kToday - 1, "offen", "Kunde \"A\""), dueOn(kToday, "offen", "B")};
    std::vector<TRechnungRec> suppliers = {dueOn(kToday - 2, "bezahlt", "L1"), dueOn(kToday - 2, "voraussichtlich", "L2"),
                                           dueOn(kToday - 3, "offen", "Lüder")};
    renumber(customers);
    renumber(suppliers);
    folders.writeDataFile("Rechnung.dat", encodeRecords(customers));
    folders.writeDataFile("Lieferung.dat", encodeRecords(suppliers));

    // L1 is paid and B is due today, so JSON shows two suppliers and one customer; the quotes in
    // "Kunde \"A\"" are escaped with backslashes.
    const CliResult json = folders.run({"--today", "14.06.2024", "--format", "json", "overdue"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"suppliers\": [[\"2\", \"02.05.2024\", \"L2\", \"119,00\", \"12.06.2024\"], "
              "[\"3\", \"02.05.2024\", \"Lüder\", \"119,00\", \"11.06.2024\"]], "
              "\"customers\": [[\"1\", \"02.05.2024\", \"Kunde \\\"A\\\"\", \"119,00\", \"13.06.2024\"]]}\n");

    const CliResult csv = folders.run({"--today", "14.06.2024", "--format", "csv", "overdue"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(lineCount(csv.out), 4u);
    // In CSV each line starts with the list name, and quotes inside a cell are doubled.
    EXPECT_NE(csv.out.find("Kunde;1;02.05.2024;\"Kunde \"\"A\"\"\";119,00;13.06.2024"), std::string::npos) << csv.out;

    // Without invoice files both lists are empty.
    CliFolders empty;
    const CliResult none = empty.run({"--today", "14.06.2024", "--format", "json", "overdue"});
    ASSERT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(none.out, "{\"suppliers\": [], \"customers\": []}\n");
}
