// taxes: the tax register's rows as its window lists them, in the three formats.

#include <gtest/gtest.h>

#include <filesystem>

#include "bookings/invoice_record.h"
#include "bookings/tax_record.h"
#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/staff_records.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

// Takes the day first and returns dayNumberOf's whole-day number with no time part, so day(15, 3,
// 2007) is midnight of the invoice date below.
double day(int d, int m, int y) { return dayNumberOf(y, m, d); }

// Monthly VAT without the extension, accrual basis, state 0.
void writeSettings(const CliFolders& folders) {
    TIniRec settings = defaultSettings(folders.programFolder());
    // With the extension off, March's VAT falls due on 10.04.2007. That is the same payment day as
    // the trade tax record, which gives the sort two rows on one day.
    settings.Dauerfrist = false;
    folders.writeProgramFile(std::string(kSettingsFileName), encodeRecord(settings));
}

// A VAT row due 10.04.2007, payroll rows of January 2007 and two recorded taxes,
// one of them on the VAT row's day: listed after it, the exchange sort leaves
// the recorded row in front of it.
void writeTaxSources(const CliFolders& folders) {
    TRechnungRec invoice;
    invoice.lfd_Nr = 1;
    // Dated in March, so this invoice produces the Umsatzsteuer row for 03/2007.
    invoice.Datum = day(15, 3, 2007);
    invoice.Firma = "Muster GmbH";
    invoice.Netto = 100;
    // Net 100 at 19 % gives the 19,00 of the Umsatzsteuer row. No other bookings are written, so
    // nothing is subtracted from it.
    invoice.MwStSatz = 19;
    invoice.Status = "bezahlt";
    invoice.Zahlungsdatum = day(20, 3, 2007);
    folders.writeDataFile("Rechnung.dat", encodeRecords(std::vector{invoice}));

    TGehaltRec period;
    period.P_Nr = 1;
    // Adds the time of day that dateFieldTimeOfDay gives for TForm_Personal's DTP_von, so the
    // stored value matches what that form would store. The dereference needs the lookup to find
    // the field.
    period.Gueltig_von = day(1, 1, 2007) + *dateFieldTimeOfDay("TForm_Personal", "DTP_von");
    period.Gueltig_bis = day(31, 1, 2007) + *dateFieldTimeOfDay("TForm_Personal", "DTP_bis");
    // The period covers January only, so payroll yields one month. LSt 200 + SolZ 11 + KiSt 18 =
    // 229,00 goes in the wage-tax row, and SozVers_AG 300 + SozVers_AN 250.25 = 550,25 goes in the
    // Sozial-Abgaben row.
    period.LSt = 200;
    period.SolZ = 11;
    period.KiSt = 18;
    period.SozVers_AG = 300;
    period.SozVers_AN = 250.25f;
    folders.writeDataFile("Personal2.dat", encodeRecords(std::vector{period}));

    // Recorded taxes carry the time of day of TForm_Steuern's DTP_Zahltag, as that form would
    // store them.
    const double payTime = *dateFieldTimeOfDay("TForm_Steuern", "DTP_Zahltag");
    // 1234.5f and 99.99f come out rounded to two places with a decimal comma, as 1234,50 and
    // 99,99.
    const std::vector<TSteuernRec> taxes = {
        {"Gewerbesteuer", "II / 2007; Vorauszahlung", 1234.5f, day(10, 4, 2007) + payTime},
        {"Körperschaftssteuer", "", 99.99f, day(5, 1, 2007) + payTime},
    };
    folders.writeDataFile("Steuern.dat", encodeRecords(taxes));
}

TEST(CliTaxes, RowsOfTheTaxRegisterAfterItsSort) {
    const CliFolders folders;
    writeSettings(folders);
    writeTaxSources(folders);

    // Rows are ordered by payment day (05.01, 23.01, 12.02, 10.04, 10.04) and numbered 1 to 5
    // after sorting. Recorded and generated rows are mixed in one list.
    const CliResult json = folders.run({"--format", "json", "taxes"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"rows\": [[\"1\", \"K\xC3\xB6rperschaftssteuer\", \"\", \"99,99\", \"05.01.2007\"], "
              "[\"2\", \"Sozial-Abgaben\", \"01 / 2007\", \"550,25\", \"23.01.2007\"], "
              "[\"3\", \"Lohn-, Pauschal-, Kirchensteuer, Solidarit\xC3\xA4tszuschlag\", \"01 / 2007\", \"229,00\", "
              "\"12.02.2007\"], "
              "[\"4\", \"Gewerbesteuer\", \"II / 2007; Vorauszahlung\", \"1234,50\", \"10.04.2007\"], "
              "[\"5\", \"Umsatzsteuer\", \"03/2007\", \"19,00\", \"10.04.2007\"]]}\n");
    EXPECT_EQ(jsonFault(json.out), "");

    const CliResult table = folders.run({"taxes"});
    ASSERT_EQ(table.code, 0) << table.err;
    // Each column is padded to its widest entry, header included. The number and amount columns
    // are right-aligned, and an empty Zeitraum is left as blanks, so the whole text is compared
    // byte for byte.
    EXPECT_EQ(table.out,
              "lfd. Nr.  Steuerart                                              Zeitraum / Bemerkung      Betrag €  "
              "Tag der Zahlung\n"
              "--------  -----------------------------------------------------  ------------------------  --------  "
              "---------------\n"
              "       1  Körperschaftssteuer                                                                 99,99  "
              "05.01.2007\n"
              "       2  Sozial-Abgaben                                         01 / 2007                   550,25  "
              "23.01.2007\n"
              "       3  Lohn-, Pauschal-, Kirchensteuer, Solidaritätszuschlag  01 / 2007                   229,00  "
              "12.02.2007\n"
              "       4  Gewerbesteuer                                          II / 2007; Vorauszahlung   1234,50  "
              "10.04.2007\n"
              "       5  Umsatzsteuer                                           03/2007                      19,00  "
              "10.04.2007\n");

    const CliResult csv = folders.run({"--format", "csv", "taxes"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The CSV header uses ';' as separator and the same labels as the table.
    EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "lfd. Nr.;Steuerart;Zeitraum / Bemerkung;Betrag €;Tag der Zahlung");
    // A field holding the separator is quoted; the other fields of the same row are not.
    EXPECT_NE(csv.out.find("\n4;Gewerbesteuer;\"II / 2007; Vorauszahlung\";1234,50;10.04.2007\n"), std::string::npos)
        << csv.out;
}

TEST(CliTaxes, WithoutTaxFileOrRowsAndOnDataProblems) {
    {
        // The tool creates no tax file; without one only the generated rows are listed.
        const CliFolders folders;
        writeSettings(folders);
        writeTaxSources(folders);
        // Only the tax file goes; the settings, invoice and salary period stay, so just the rows
        // generated from them are left.
        std::filesystem::remove(folders.dataFile("Steuern.dat"));
        const CliResult json = folders.run({"--format", "json", "taxes"});
        ASSERT_EQ(json.code, 0) << json.err;
        // Without recorded taxes the social row comes first, and the VAT row becomes number 3 of
        // three.
        EXPECT_EQ(json.out.rfind("{\"rows\": [[\"1\", \"Sozial-Abgaben\", ", 0), 0u) << json.out;
        EXPECT_NE(json.out.find("[\"3\", \"Umsatzsteuer\", \"03/2007\", \"19,00\", \"10.04.2007\"]]}"),
                  std::string::npos)
            << json.out;
        // Listing must not create the missing tax file.
        EXPECT_FALSE(std::filesystem::exists(folders.dataFile("Steuern.dat")));
    }
    {
        const CliFolders folders;
        // Only the settings exist. JSON gives an empty array, and the table prints a single line
        // instead of a header.
        writeSettings(folders);
        const CliResult json = folders.run({"--format", "json", "taxes"});
        EXPECT_EQ(json.code, 0) << json.err;
        EXPECT_EQ(json.out, "{\"rows\": []}\n");
        const CliResult table = folders.run({"taxes"});
        EXPECT_EQ(table.code, 0) << table.err;
        EXPECT_EQ(table.out, "Keine Steuern.\n");
    }
    for (const char* unreadable : {"Steuern.dat", "Personal2.dat"}) {
        const CliFolders folders;
        writeSettings(folders);
        // A folder where the record file should be is a read failure, not an empty file.
        std::filesystem::create_directory(folders.dataFile(unreadable));
        const CliResult result = folders.run({"taxes"});
        EXPECT_EQ(result.code, 2) << unreadable;
        // Nothing reaches stdout before the failure, and the single error line names the full
        // path.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(folders.dataFile(unreadable)), std::string::npos) << result.err;
        EXPECT_EQ(lineCount(result.err), 1u) << result.err;
    }
    {
        const CliFolders folders;
        TIniRec settings = defaultSettings(folders.programFolder());
        // With monthly VAT switched off the settings are unusable for taxes, and the error names
        // the settings file with exit 2.
        settings.UStMonatlich = false;
        folders.writeProgramFile(std::string(kSettingsFileName), encodeRecord(settings));
        const CliResult result = folders.run({"taxes"});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find("Solvendix.ini"), std::string::npos) << result.err;
    }
    const CliFolders folders;
    writeSettings(folders);
    // taxes takes no argument, so an extra word is wrong usage with exit 1.
    EXPECT_EQ(folders.run({"taxes", "extra"}).code, 1);
}

}  // namespace
}  // namespace solvendix::testing
