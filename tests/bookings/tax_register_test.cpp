/*
 * Tests TaxRegister, which lists tax payments by day of payment: rows generated from invoices,
 * room costs and payroll periods (VAT, payroll taxes and social contributions) merged with the
 * recorded rows of Steuern.dat. Further tests cover turning an entry into a TSteuernRec, the
 * messages refusing changes to generated rows, and saveChanged and erase acting only where the
 * record bytes the window showed are still found. Each case writes its sources into a fresh
 * temporary folder, reads the list through SG_anzeigen and compares rows as the cell texts of
 * taxRegisterCells.
 */
#include "bookings/tax_register.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "engine/engine_fixture.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

using engine_test::day;
using engine_test::periodEnd;
using engine_test::periodStart;
using engine_test::settingsWith;
using engine_test::VatChoice;
using engine_test::writeFile;
using testing::TempFolder;
using Cells = std::array<std::string, kTaxRegisterColumns>;

// The time of day that dateFieldTimeOfDay gives for the payment-day field of TForm_Steuern; some
// recorded days carry it, as rows saved through that field would.
const double kPayTime = *dateFieldTimeOfDay("TForm_Steuern", "DTP_Zahltag");

// Fields in the order kind, remark, amount, payment day.
TSteuernRec recorded(const char* kind, const char* remark, float amount, double payDay) {
    return TSteuernRec{kind, remark, amount, payDay};
}

// A paid invoice at 19 % VAT, paid on its own date.
TRechnungRec invoice(double date, double net) {
    TRechnungRec r;
    r.Datum = date;
    r.Firma = "Muster GmbH";
    r.Netto = net;
    r.MwStSatz = 19;
    r.Status = "bezahlt";
    r.Zahlungsdatum = date;
    return r;
}

// A room cost at 19 % VAT; its VAT is set against the invoices' VAT of the same month.
TKostenRec roomCost(double date, float net) {
    TKostenRec r;
    r.Datum = date;
    r.Kostenart = "Miete";
    r.Netto = net;
    r.MwSt = 19;
    r.Tag_der_Zahlung = date;
    return r;
}

// A period of 200 + 11 + 18 = 229 in payroll taxes and 300 + 250 = 550 in social contributions,
// giving one row of each per month.
TGehaltRec taxedPeriod(int fromMonth, int toMonth) {
    TGehaltRec p = engine_test::period(1, periodStart(fromMonth, 2007), periodEnd(toMonth, 2007));
    p.LSt = 200;
    p.SolZ = 11;
    p.KiSt = 18;
    p.SozVers_AG = 300;
    p.SozVers_AN = 250;
    return p;
}

struct Fixture {
    std::vector<TRechnungRec> invoices;
    std::vector<TKostenRec> roomCosts;
    std::vector<TGehaltRec> periods;
    std::vector<TSteuernRec> taxes;
};

// Only non-empty sources are written, so an empty fixture leaves the folder empty; each file
// access may wait up to five seconds.
Expected<TaxRegisterRows> listOf(const TempFolder& folder, const Fixture& data) {
    if (!data.invoices.empty()) writeFile(folder, "Rechnung.dat", data.invoices);
    if (!data.roomCosts.empty()) writeFile(folder, "Raumkosten.dat", data.roomCosts);
    if (!data.periods.empty()) writeFile(folder, "Personal2.dat", data.periods);
    if (!data.taxes.empty()) writeFile(folder, "Steuern.dat", data.taxes);
    BoundedWait wait(std::chrono::seconds(5));
    return TaxRegister(folder.path()).SG_anzeigen(settingsWith(VatChoice{}), wait);
}

// The row index is passed so that the first cell shows it as the running number.
std::vector<Cells> cellsOf(const TaxRegisterRows& rows) {
    std::vector<Cells> cells;
    for (std::size_t i = 0; i < rows.size(); ++i) cells.push_back(taxRegisterCells(rows[i], i));
    return cells;
}

constexpr const char* kVat = "Umsatzsteuer";
constexpr const char* kPayroll = "Lohn-, Pauschal-, Kirchensteuer, Solidaritätszuschlag";
constexpr const char* kSocial = "Sozial-Abgaben";

TEST(TaxRegister, ListsGeneratedAndRecordedRowsByDayOfPayment) {
    struct Case {
        const char* what;
        Fixture data;
        std::vector<Cells> rows;
    };
    // In the second case March has 19 of invoice VAT against 19 of room-cost VAT, so its row
    // amount is 0 and left out; May has 200 at 19 %, which gives 38,00. In the third case the
    // period covers two months, so each month has one social and one payroll row.
    const std::vector<Case> cases = {
        {"an empty data folder lists nothing", {}, {}},
        {"a VAT row of amount 0 is left out, the others are listed",
         {{invoice(day(15, 3, 2007), 100), invoice(day(15, 5, 2007), 200)}, {roomCost(day(20, 3, 2007), 100)}, {}, {}},
         {{"1", kVat, "05/2007", "38,00", "11.06.2007"}}},
        {"payroll-tax and social-contribution rows are always listed, in day order with the rest",
         {{}, {}, {taxedPeriod(1, 2)}, {recorded("Gewerbesteuer", "Q1", 500, day(15, 2, 2007) + kPayTime)}},
         {{"1", kSocial, "01 / 2007", "550,00", "23.01.2007"},
          {"2", kPayroll, "01 / 2007", "229,00", "12.02.2007"},
          {"3", "Gewerbesteuer", "Q1", "500,00", "15.02.2007"},
          // 20 and 21 February 2007 are Shrove Tuesday and Ash Wednesday.
          {"4", kSocial, "02 / 2007", "550,00", "22.02.2007"},
          {"5", kPayroll, "02 / 2007", "229,00", "12.03.2007"}}},
        // The exchange sort swaps only on a strictly later day: A(2) B(1) C(2) D(1)
        // ends as B D C A, where a stable sort would give B D A C.
        {"equal days keep the exchange order",
         {{}, {}, {},
          {recorded("Gewerbesteuer", "A", 1, day(2, 1, 2008)), recorded("Gewerbesteuer", "B", 2, day(1, 1, 2008)),
           recorded("Gewerbesteuer", "C", 3, day(2, 1, 2008)), recorded("Gewerbesteuer", "D", 4, day(1, 1, 2008))}},
         {{"1", "Gewerbesteuer", "B", "2,00", "01.01.2008"},
          {"2", "Gewerbesteuer", "D", "4,00", "01.01.2008"},
          {"3", "Gewerbesteuer", "C", "3,00", "02.01.2008"},
          {"4", "Gewerbesteuer", "A", "1,00", "02.01.2008"}}},
        // The VAT row is listed first; the earlier record swaps with it, and the
        // record of the VAT row's day then stays in front of it.
        {"a recorded row of a generated row's day",
         {{invoice(day(15, 3, 2007), 100)}, {}, {},
          {recorded("Körperschaftssteuer", "R", 7, day(10, 4, 2007) + kPayTime),
           recorded("Kapitalertragssteuer", "S", 8, day(2, 4, 2007) + kPayTime)}},
         {{"1", "Kapitalertragssteuer", "S", "8,00", "02.04.2007"},
          {"2", "Körperschaftssteuer", "R", "7,00", "10.04.2007"},
          {"3", kVat, "03/2007", "19,00", "10.04.2007"}}},
        {"the day decides, not the time of day",
         {{}, {}, {},
          {recorded("Gewerbesteuer", "spät", 1, day(5, 1, 2008) + 0.9),
           recorded("Gewerbesteuer", "früh", 2, day(5, 1, 2008) + 0.1)}},
         {{"1", "Gewerbesteuer", "spät", "1,00", "05.01.2008"},
          {"2", "Gewerbesteuer", "früh", "2,00", "05.01.2008"}}},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        // Each case gets its own folder, so no source carries over from the case before.
        const auto rows = listOf(folder, c.data);
        ASSERT_TRUE(rows.hasValue()) << c.what << ": " << rows.error().message;
        EXPECT_EQ(cellsOf(*rows), c.rows) << c.what;
    }
}

// "später" has the later day and is listed last, "früher" first; the generated rows fall between
// them.
TEST(TaxRegister, RecordedRowsKnowTheirRecordAndGeneratedRowsTheirOrigin) {
    const TempFolder folder;
    const std::vector<TSteuernRec> taxes = {recorded("Gewerbesteuer", "später", 1, day(1, 6, 2007)),
                                            recorded("Gewerbesteuer", "früher", 2, day(1, 1, 2007))};
    const auto rows = listOf(folder, {{invoice(day(15, 3, 2007), 100)}, {}, {taxedPeriod(1, 1)}, taxes});
    ASSERT_TRUE(rows.hasValue()) << rows.error().message;
    std::vector<TaxRowOrigin> origins;
    for (const TaxRegisterRow& row : *rows) origins.push_back(row.origin);
    EXPECT_EQ(origins, (std::vector<TaxRowOrigin>{TaxRowOrigin::Recorded, TaxRowOrigin::SocialContribution,
                                                  TaxRowOrigin::PayrollTax, TaxRowOrigin::Vat,
                                                  TaxRowOrigin::Recorded}));
    // recordIndex is the record's position in Steuern.dat, not its row: "früher" is record 1 but
    // row 0.
    EXPECT_EQ((*rows)[0].recordIndex, 1u);
    EXPECT_EQ((*rows)[0].record, encodeRecord(taxes[1]));
    EXPECT_EQ((*rows)[4].recordIndex, 0u);
    EXPECT_EQ((*rows)[4].record, encodeRecord(taxes[0]));
    // rowOfRecord finds a row by its stored bytes and gives -1 where no row holds them.
    EXPECT_EQ(rowOfRecord(*rows, encodeRecord(taxes[0])), 4);
    EXPECT_EQ(rowOfRecord(*rows, encodeRecord(recorded("Gewerbesteuer", "fehlt", 1, 0))), -1);
}

// A remark is cut to 120 characters, the amount is read with a comma as separator, and a failure
// names the field "Betrag €".
TEST(TaxRegister, EntryBecomesTheRecordOrIsRefusedNamingTheField) {
    const std::string remark130 = std::string(100, 'x') + std::string(30, 'y');
    struct Case {
        const char* what;
        TaxEntry entry;
        std::string remark;  // stored
        float amount;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a remark longer than 120 characters is cut", {"Gewerbesteuer", remark130, "12,5", 1}, remark130.substr(0, 120),
         12.5f, ""},
        {"umlauts count as one character each",
         {"Gewerbesteuer", "ä" + std::string(119, 'x') + "ü", "1", 1}, "ä" + std::string(119, 'x'), 1, ""},
        {"an empty amount is 0", {"Gewerbesteuer", "", "", 1}, "", 0, ""},
        {"a lone comma is no number", {"Gewerbesteuer", "", ",", 1}, "", 0,
         "Das Feld \"Betrag €\" enthält keine gültige Zahl:\r',' ist kein gültiger Gleitkommawert"},
        {"an amount beyond the display is refused", {"Gewerbesteuer", "", std::string(40, '9'), 1}, "", 0,
         "Das Feld \"Betrag €\" enthält einen zu großen Betrag:\r'" + std::string(40, '9') +
             "' kann nicht gespeichert werden."},
    };
    for (const Case& c : cases) {
        // A refused entry yields the message alone; the other fields are checked only on success.
        const auto record = taxRecordFromEntry(c.entry);
        if (!c.error.empty()) {
            ASSERT_FALSE(record.hasValue()) << c.what;
            EXPECT_EQ(record.error().message, c.error) << c.what;
            continue;
        }
        ASSERT_TRUE(record.hasValue()) << c.what << ": " << record.error().message;
        EXPECT_EQ(record->Bemerkung, c.remark) << c.what;
        EXPECT_EQ(record->Betrag, c.amount) << c.what;
        EXPECT_EQ(record->Steuerart, "Gewerbesteuer") << c.what;
        // What is stored reads back as the record itself.
        EXPECT_EQ(decodeRecord<TSteuernRec>(encodeRecord(*record)).Bemerkung, c.remark) << c.what;
    }
}

// Each generated origin has one message for change and one for delete; recorded rows give an empty
// text, meaning nothing is refused.
TEST(TaxRegister, RefusalsNameWhereGeneratedRowsComeFrom) {
    struct Case {
        TaxRowOrigin origin;
        TaxAction action;
        std::string_view text;
    };
    const std::vector<Case> cases = {
        {TaxRowOrigin::Vat, TaxAction::Change,
         "Umsatz-Steuer kann nur über Umsatzerlöse oder\rKostenrechnungen geändert werden!"},
        {TaxRowOrigin::Vat, TaxAction::Erase,
         "Umsatz-Steuer kann nur über Umsatzerlöse oder\rKostenrechnungen gelöscht werden!"},
        {TaxRowOrigin::PayrollTax, TaxAction::Change,
         "Lohn-, Pauschal-, Kirchensteuer und Solidaritätsbeitrag können\rnur über die Personal-Daten geändert werden!"},
        {TaxRowOrigin::PayrollTax, TaxAction::Erase,
         "Lohn-, Pauschal-, Kirchensteuer und Solidaritätsbeitrag können\rnur über die Personal-Daten gelöscht werden!"},
        {TaxRowOrigin::SocialContribution, TaxAction::Change,
         "Sozialabgaben können nur über die Personal-Daten geändert werden!"},
        {TaxRowOrigin::SocialContribution, TaxAction::Erase,
         "Sozialabgaben können nur über die Personal-Daten gelöscht werden!"},
        {TaxRowOrigin::Recorded, TaxAction::Change, ""},
        {TaxRowOrigin::Recorded, TaxAction::Erase, ""},
    };
    // Changing and deleting refuse each origin in the same words apart from the verb.
    for (const Case& c : cases) EXPECT_EQ(generatedRowRefusal(c.origin, c.action), c.text);
}

// The index counts records from 0; a change or deletion acts only where the record at that index
// still has the bytes shown, otherwise it is reported as changed elsewhere and the file stays as
// it was.
TEST(TaxRegister, ChangesActOnlyOnTheRecordTheWindowShowed) {
    const TempFolder folder;
    const TaxRegister taxes(folder.path());
    BoundedWait wait(std::chrono::seconds(5));
    // ensureFile creates the file empty.
    ASSERT_TRUE(taxes.ensureFile());
    EXPECT_EQ(folder.read("Steuern.dat"), Bytes{});

    const TSteuernRec a = recorded("Gewerbesteuer", "a", 1, day(1, 1, 2008));
    const TSteuernRec b = recorded("Gewerbesteuer", "b", 2, day(1, 1, 2008));
    const TSteuernRec c = recorded("Kapitalertragssteuer", "c", 3, day(3, 1, 2008));
    for (const TSteuernRec& r : {a, b, c}) ASSERT_TRUE(taxes.saveNew(r, wait));
    // The three saves leave the records in the order they were saved.
    EXPECT_EQ(folder.read("Steuern.dat"), encodeRecords(std::vector{a, b, c}));

    const TSteuernRec b2 = recorded("Körperschaftssteuer", "b2", 20, day(2, 1, 2008));
    struct Step {
        const char* what;
        std::function<Expected<TaxUpdate>()> action;
        bool changedElsewhere;
        std::vector<TSteuernRec> after;
    };
    // Index 0 holds "a", not "b", so the first change is refused; later "b" is gone from index 1,
    // index 3 lies past three records, and after "b2" is deleted "c" moves up to index 1.
    const std::vector<Step> steps = {
        {"a change where the shown record no longer is", [&] { return taxes.saveChanged(0, encodeRecord(b), b2, wait); },
         true, {a, b, c}},
        {"a change of the record shown", [&] { return taxes.saveChanged(1, encodeRecord(b), b2, wait); }, false,
         {a, b2, c}},
        {"a deletion of a record already changed", [&] { return taxes.erase(1, encodeRecord(b), wait); }, true,
         {a, b2, c}},
        {"a deletion past the end", [&] { return taxes.erase(3, encodeRecord(c), wait); }, true, {a, b2, c}},
        {"a deletion in the middle", [&] { return taxes.erase(1, encodeRecord(b2), wait); }, false, {a, c}},
        {"a deletion of the last record", [&] { return taxes.erase(1, encodeRecord(c), wait); }, false, {a}},
        {"a deletion of the only record", [&] { return taxes.erase(0, encodeRecord(a), wait); }, false, {}},
    };
    for (const Step& step : steps) {
        const auto update = step.action();
        ASSERT_TRUE(update.hasValue()) << step.what << ": " << update.error().message;
        EXPECT_EQ(update->changedElsewhere, step.changedElsewhere) << step.what;
        EXPECT_EQ(folder.read("Steuern.dat"), encodeRecords(step.after)) << step.what;
    }
    // Deleting the only record empties the file but keeps it.
    EXPECT_TRUE(std::filesystem::exists(taxes.path()));  // the empty file stays
}

// A folder under the source's name cannot be read as a file, so the list fails and the message
// names the full path.
TEST(TaxRegister, ASourceThatCannotBeReadIsNamed) {
    for (const char* name : {"Steuern.dat", "Personal2.dat", "Rechnung.dat"}) {
        const TempFolder folder;
        std::filesystem::create_directory(folder.file(name));
        const auto rows = listOf(folder, {});
        ASSERT_FALSE(rows.hasValue()) << name;
        EXPECT_NE(rows.error().message.find(folder.file(name)), std::string::npos) << rows.error().message;
    }
}

}  // namespace
}  // namespace solvendix
