/*
 * Tests the data checker, which reads the records of each known data file and reports every fault
 * as a DataProblem holding the file name, an optional record number and a German message. Each
 * case builds raw record bytes with the encoders, then damages one field in place with `with` or
 * `withByte` at the offset of that field. `checkRecords` is given the catalog entry, the whole
 * records and the count of bytes left after the last complete record. `checkSettingsRecord` and
 * `checkDataFolder` are tested on their own. Results are compared as whole ordered lists, so the
 * order of the problems matters as well as their text.
 */
#include "evaluations/data_check.h"

#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/date.h"
#include "evaluations/opening_balance_record.h"
#include "masterdata/staff_records.h"
#include "store/settings.h"
#include "support/temp_folder.h"

namespace solvendix {

// Lets GoogleTest print a DataProblem in failure output, showing the record number, or "-" when
// the problem belongs to the whole file.
void PrintTo(const DataProblem& p, std::ostream* out) {
    *out << "{" << p.file << ", " << (p.record ? std::to_string(*p.record) : "-") << ", " << p.problem << "}";
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Builds a valid invoice record in its fixed-length byte form, with only the running number set by
// the caller; the other fields are fixed values that pass every check.
Bytes invoice(std::int32_t number) {
    TRechnungRec r;
    r.lfd_Nr = number;
    r.Datum = 39142.5;
    r.Firma = "Muster GmbH";
    r.Netto = 100;
    r.MwStSatz = 19;
    r.Brutto = 119;
    r.Zahlungsziel = 39156;
    r.Status = "offen";
    return encodeRecord(r);
}

// The first record of the cash book gets an empty Art and every later one "Zugang", and each pay
// day is the base day plus the number, so record 2 is one day after record 1.
Bytes cashRecord(std::uint16_t number, const std::string& description) {
    TKasseRec r;
    r.lfd_Nr = number;
    r.Art = number == 1 ? "" : "Zugang";
    r.Beschreibung = description;
    r.Zahltag = 39142 + number;
    return encodeRecord(r);
}

// Concatenates whole records back to back, as they lie in a data file.
Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Overwrites the scalar of type T at a byte offset in a copy of the record, so a test can put a
// value there, such as NaN, that the record type would not be built with.
template <class T>
Bytes with(Bytes record, std::size_t offset, T value) {
    storeScalar<T>(record, offset, value);
    return record;
}

// Sets one raw byte, which the tests use to put an out-of-range length byte in front of a text
// field.
Bytes withByte(Bytes record, std::size_t offset, std::uint8_t value) {
    record[offset] = value;
    return record;
}

// Each case pairs record bytes with the problems expected in order. Offsets come from the expected
// messages: byte 16 of an invoice is the length byte of Firma, byte 100 of a room cost is Netto,
// and bytes 80 and 88 of a loan are Betrag and Zahlungs_Datum. In the out-of-step case, invoices
// numbered 1, 5, 3 give one problem only, at record 2, because record 3 again carries its own
// position.
TEST(DataCheck, FindsEachKindOfFaultInTheRecordsOfAFile) {
    const struct {
        const char* name;
        std::string_view file;
        Bytes records;
        std::size_t trailingBytes;
        std::vector<DataProblem> expected;
    } cases[] = {
        {"clean invoices", kCustomerInvoiceFileName, joined({invoice(1), invoice(2)}), 0, {}},
        {"running number out of step", kCustomerInvoiceFileName, joined({invoice(1), invoice(5), invoice(3)}), 0,
         {{"Rechnung.dat", 2, "Laufende Nummer 5 statt 2."}}},
        {"length byte past its field", kCustomerInvoiceFileName, withByte(invoice(1), 16, 71), 0,
         {{"Rechnung.dat", 1, "Feld Firma: Längenbyte 71 ist größer als die Feldlänge 70."}}},
        {"length byte filling its field", kCustomerInvoiceFileName, withByte(invoice(1), 16, 70), 0, {}},
        {"bytes after the last record", kCustomerInvoiceFileName, invoice(1), 7,
         {{"Rechnung.dat", std::nullopt,
           "Die Dateigröße ist kein Vielfaches der Satzlänge 152: 7 Bytes nach dem letzten vollständigen Datensatz."}}},
        {"single not a number", kRoomCostFileName,
         with(encodeRecord(TKostenRec{1, 39142, "Miete", 500, 19, 595, 39142}), 100,
              std::numeric_limits<float>::quiet_NaN()),
         0, {{"Raumkosten.dat", 1, "Feld Netto: keine endliche Zahl (NaN)."}}},
        {"double and date infinite", kLoanFileName,
         with(with(encodeRecord(TZahlungRec{1, "Bank", 1000, 39142}), 80, -kInfinity), 88, kInfinity), 0,
         {{"Kredit.dat", 1, "Feld Betrag: keine endliche Zahl (-unendlich)."},
          {"Kredit.dat", 1, "Feld Zahlungs_Datum: kein Datum (unendlich)."}}},
        {"date not a number", kLoanFileName, with(encodeRecord(TZahlungRec{1, "Bank", 1000, 39142}), 88, kNaN), 0,
         {{"Kredit.dat", 1, "Feld Zahlungs_Datum: kein Datum (NaN)."}}},
        {"date past the year 9999", kLoanFileName, with(encodeRecord(TZahlungRec{1, "Bank", 1000, 39142}), 88, 3e6 + 0.25),
         0,
         {{"Kredit.dat", 1,
           "Feld Zahlungs_Datum: die Tageszahl 3000000,25 liegt außerhalb der Jahre 1900 bis 2099, die der "
           "Feiertagskalender abdeckt; Steuern werden nur für diese Jahre berechnet."}}},
        {"date far before the year 1", kLoanFileName, with(encodeRecord(TZahlungRec{1, "Bank", 1000, 39142}), 88, -1e300),
         0,
         {{"Kredit.dat", 1,
           "Feld Zahlungs_Datum: die Tageszahl -1e+300 liegt außerhalb der Jahre 1900 bis 2099, die der "
           "Feiertagskalender abdeckt; Steuern werden nur für diese Jahre berechnet."}}},
        {"dates just outside the calendar's years", kSalaryPeriodFileName,
         with(with(encodeRecord(TGehaltRec{}), 8, dayNumberOf(1899, 12, 31) + 0.97), 16, static_cast<double>(dayNumberOf(2100, 1, 1))), 0,
         {{"Personal2.dat", 1,
           "Feld Gueltig_von: das Datum 31.12.1899 liegt außerhalb der Jahre 1900 bis 2099, die der "
           "Feiertagskalender abdeckt; Steuern werden nur für diese Jahre berechnet."},
          {"Personal2.dat", 1,
           "Feld Gueltig_bis: das Datum 01.01.2100 liegt außerhalb der Jahre 1900 bis 2099, die der "
           "Feiertagskalender abdeckt; Steuern werden nur für diese Jahre berechnet."}}},
        {"first and last day of the calendar's years", kSalaryPeriodFileName,
         with(with(encodeRecord(TGehaltRec{}), 8, static_cast<double>(dayNumberOf(1900, 1, 1))), 16, dayNumberOf(2099, 12, 31) + 0.97), 0,
         {}},
        {"file without running numbers", kTaxFileName,
         joined({encodeRecord(TSteuernRec{"Gewerbesteuer", "", 80, 39142}), encodeRecord(TSteuernRec{})}), 0, {}},
        {"cash book in order", kCashBookFileName,
         joined({cashRecord(1, "Anfangs-Bestand"), cashRecord(2, "Einnahme")}), 0, {}},
        {"cash book empty", kCashBookFileName, {}, 0,
         {{"Kasse.dat", std::nullopt, "Der Anfangsbestand fehlt: die Datei enthält keinen Datensatz."}}},
        {"cash book empty but for a cut record", kCashBookFileName, {}, 100,
         {{"Kasse.dat", std::nullopt, "Der Anfangsbestand fehlt: die Datei enthält keinen Datensatz."},
          {"Kasse.dat", std::nullopt,
           "Die Dateigröße ist kein Vielfaches der Satzlänge 176: 100 Bytes nach dem letzten vollständigen Datensatz."}}},
        {"cash book opening record replaced", kCashBookFileName, joined({cashRecord(1, "Einnahme")}), 0,
         {{"Kasse.dat", 1,
           "Der erste Datensatz ist nicht der Anfangsbestand: Beschreibung \"Einnahme\" statt \"Anfangs-Bestand\"."}}},
        {"opening balance in order", kOpeningBalanceFileName, encodeRecord(TKntStandRec{100, 39142}), 0, {}},
        {"opening balance empty", kOpeningBalanceFileName, {}, 0,
         {{"Knt_Stand.dat", std::nullopt, "Die Datei enthält 0 Datensätze statt genau einem."}}},
        {"opening balance twice", kOpeningBalanceFileName,
         joined({encodeRecord(TKntStandRec{}), encodeRecord(TKntStandRec{})}), 0,
         {{"Knt_Stand.dat", std::nullopt, "Die Datei enthält 2 Datensätze statt genau einem."}}},
    };
    // The date cases show that the calendar check goes by the whole day: 31.12.1899 plus 0.97 is
    // outside, but 31.12.2099 plus 0.97 is inside. The empty cash book with 100 cut bytes gives
    // the missing-opening problem before the size problem. The tax file has no running numbers, so
    // its records are not checked for them.
    for (const auto& c : cases) {
        const CatalogEntry* entry = findCatalogEntry(c.file);
        ASSERT_NE(entry, nullptr) << c.name;
        // The trailing byte count is passed apart from the records, so the size message comes from
        // that count and the record length of the entry: 152 for invoices and 176 for the cash
        // book.
        EXPECT_EQ(checkRecords(*entry, c.records, c.trailingBytes), c.expected) << c.name;
    }
}

// Showable dates run from 1 January of year 1 to the end of 31 December 9999, and day number 0
// falls in that range. Half a day before the first day is outside, and any fraction of the last
// day is still inside.
TEST(DataCheck, ShowableDatesAreTheYearsOneTo9999) {
    const double first = dayNumberOf(1, 1, 1);
    const double last = dayNumberOf(9999, 12, 31);
    EXPECT_TRUE(isShowableDate(first));
    EXPECT_FALSE(isShowableDate(first - 0.5));
    EXPECT_TRUE(isShowableDate(last + 0.99));
    EXPECT_FALSE(isShowableDate(last + 1));
    EXPECT_TRUE(isShowableDate(0));
    EXPECT_FALSE(isShowableDate(kNaN));
    EXPECT_FALSE(isShowableDate(-kInfinity));
}

// Checks the single settings record, which must be exactly 288 bytes long. Each case changes one
// field of the defaults, so every problem found comes from that change alone.
TEST(DataCheck, FindsTheFaultsOfTheSettingsRecord) {
    // Starts each case from the default settings, applies one change and encodes the result, so
    // unrelated fields stay valid.
    const auto settingsWith = [](auto change) {
        TIniRec settings = defaultSettings("/prog");
        change(settings);
        return encodeRecord(settings);
    };
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> problems;
    } cases[] = {
        {"defaults", settingsWith([](TIniRec&) {}), {}},
        {"one byte short", Bytes(287, 0), {"Die Datei ist 287 Bytes groß statt 288 Bytes."}},
        {"two records", Bytes(576, 0), {"Die Datei ist 576 Bytes groß statt 288 Bytes."}},
        {"state index past the list", settingsWith([](TIniRec& s) { s.Bundesland = 16; }),
         {"Feld Bundesland: 16 ist kein Bundesland (0 bis 15)."}},
        {"weekday past the list", settingsWith([](TIniRec& s) { s.Wochenbeginn = 7; }),
         {"Feld Wochenbeginn: 7 ist kein Wochentag (0 bis 6)."}},
        {"amount texts that are no number", settingsWith([](TIniRec& s) {
             // An empty text and a text with a percent sign are both rejected as amounts, and each
             // gives its own problem, in field order.
             s.Dispositionskredit = "";
             s.MwStErmaessigt = "7%";
         }),
         {"Feld Dispositionskredit: \"\" ist keine Zahl.", "Feld MwStErmaessigt: \"7%\" ist keine Zahl."}},
        {"no data folder", settingsWith([](TIniRec& s) { s.Datenverzeichnis.clear(); }),
         {"Feld Datenverzeichnis: der Pfad ist leer."}},
        {"length byte past its field", withByte(settingsWith([](TIniRec& s) { s.MwStRegulaer = "19,00"; }), 268, 6),
         {"Feld MwStRegulaer: Längenbyte 6 ist größer als die Feldlänge 5."}},
    };
    // When the byte count is wrong, the field checks are not run: the 287 and 576 byte cases
    // expect only the size problem.
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const DataProblem& p : checkSettingsRecord(c.bytes)) {
            EXPECT_EQ(p.file, "Solvendix.ini") << c.name;
            // A problem carries record number 1 only when the file has exactly one record's size;
            // a size problem belongs to the whole file.
            EXPECT_EQ(p.record, c.bytes.size() == TIniRec::kSize ? std::optional<std::size_t>(1) : std::nullopt)
                << c.name;
            found.push_back(p.problem);
        }
        EXPECT_EQ(found, c.problems) << c.name;
    }
}

// The data folder check reads only the files that are present, so an empty folder gives no
// problems at all.
TEST(DataCheck, ChecksTheFilesThatExistInTheDataFolder) {
    const testing::TempFolder data;
    BoundedWait wait(std::chrono::milliseconds(50));
    EXPECT_EQ(checkDataFolder(data.path(), wait), std::vector<DataProblem>{});

    // A single invoice numbered 2 gives the message that the running number is 2 instead of 1.
    data.write("Rechnung.dat", joined({invoice(2)}));
    // A folder with a data file's name is reported as not being a regular file, with its full path
    // in the message.
    std::filesystem::create_directory(data.file("Kasse.dat"));
    EXPECT_EQ(checkDataFolder(data.path(), wait),
              (std::vector<DataProblem>{
                  {"Rechnung.dat", 1, "Laufende Nummer 2 statt 1."},
                  {"Kasse.dat", std::nullopt, "Die Datei " + data.file("Kasse.dat") + " ist keine gewöhnliche Datei."},
              }));

    // When the folder itself is missing, the problem is filed under the folder path with no record
    // number.
    EXPECT_EQ(checkDataFolder(data.file("fehlt"), wait),
              (std::vector<DataProblem>{
                  {data.file("fehlt"), std::nullopt, "Das Datenverzeichnis fehlt oder ist kein Ordner."}}));
}

}  // namespace
}  // namespace solvendix
