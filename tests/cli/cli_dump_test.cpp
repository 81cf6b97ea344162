// dump FILE: the records of one file, field by field, in the three formats.

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"

namespace solvendix::testing {
namespace {

// Two cash-book records made byte by byte, then five bytes of a record cut off.
Bytes cashBookBytes() {
    // The opening record sets only the number, Datum, Beschreibung, Zahltag and Kassenstand. Every
    // other field stays zero, which dump shows as 0 or, for Art, as an empty string.
    Bytes opening(176, 0);
    putU16(opening, 0, 1);
    putDouble(opening, 8, 39149.941049);  // a date with a time of day
    putString(opening, 37, "Anfangs-Bestand");
    putDouble(opening, 160, 39148);
    putSingle(opening, 168, 100.5f);

    // Einlage at offset 140 is set to 0 below, because otherwise its bytes would read as filler
    // rather than as zero.
    Bytes movement(176, 0xAB);  // filler and the bytes after each text carry no meaning
    putU16(movement, 0, 2);
    putDouble(movement, 8, 39150.5);
    putString(movement, 16, "Abgang");
    // Dump must turn this byte into UTF-8 (C3 BC). The semicolon and quotes exercise CSV quoting
    // and JSON escaping.
    putString(movement, 37, "B\xFC" "robedarf; \"A4\"");  // Windows-1252 u-umlaut
    putSingle(movement, 140, 0);
    putSingle(movement, 144, 10);
    putSingle(movement, 148, 19);
    putSingle(movement, 152, 11.9f);
    putDouble(movement, 160, 39151);
    putSingle(movement, 168, 88.6f);
    // The five bytes after the last full record are not decoded. They are only counted, as
    // trailing_bytes in JSON and as a closing sentence in the table.
    return joined({opening, movement, Bytes(5, 0x11)});
}

// A date field carries both the raw double and its text, and the text drops the time of day:
// 39149.941049 becomes 08.03.2007. The single 88.6f, whose float value is about 88.5999985, is
// written as 88.6.
TEST(CliDump, JsonGivesEveryFieldOfEveryRecordAndTheBytesAfterTheLastOne) {
    const CliFolders folders;
    folders.writeDataFile("Kasse.dat", cashBookBytes());
    const CliResult result = folders.run({"--format", "json", "dump", "Kasse.dat"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "{\"file\": \"Kasse.dat\", \"record_size\": 176, \"records\": ["
              "{\"lfd_Nr\": 1, \"Datum\": {\"raw\": 39149.941049, \"text\": \"08.03.2007\"}, \"Art\": \"\", "
              "\"Beschreibung\": \"Anfangs-Bestand\", \"Einlage\": 0, \"Netto\": 0, \"MwSt\": 0, \"Brutto\": 0, "
              "\"Zahltag\": {\"raw\": 39148, \"text\": \"07.03.2007\"}, \"Kassenstand\": 100.5}, "
              "{\"lfd_Nr\": 2, \"Datum\": {\"raw\": 39150.5, \"text\": \"09.03.2007\"}, \"Art\": \"Abgang\", "
              "\"Beschreibung\": \"B\xC3\xBCrobedarf; \\\"A4\\\"\", \"Einlage\": 0, \"Netto\": 10, \"MwSt\": 19, "
              "\"Brutto\": 11.9, \"Zahltag\": {\"raw\": 39151, \"text\": \"10.03.2007\"}, \"Kassenstand\": 88.6}], "
              "\"trailing_bytes\": 5}\n");
}

// Columns are as wide as their longest cell. "Bürobedarf; "A4"" counts 16 characters although the
// ü takes two bytes, so the Beschreibung column is 16 wide and gets no padding after that cell.
// Numbers are right-aligned with a decimal comma.
TEST(CliDump, TableAndCsvGiveOneRowPerRecordAndOneColumnPerField) {
    const CliFolders folders;
    folders.writeDataFile("Kasse.dat", cashBookBytes());

    const CliResult table = folders.run({"dump", "Kasse.dat"});
    EXPECT_EQ(table.code, 0) << table.err;
    EXPECT_EQ(table.out,
              "lfd_Nr  Datum       Art     Beschreibung      Einlage  Netto  MwSt  Brutto  Zahltag     Kassenstand\n"
              "------  ----------  ------  ----------------  -------  -----  ----  ------  ----------  -----------\n"
              "     1  08.03.2007          Anfangs-Bestand         0      0     0       0  07.03.2007        100,5\n"
              "     2  09.03.2007  Abgang  B\xC3\xBCrobedarf; \"A4\"        0     10    19    11,9  10.03.2007         88,6\n"
              "Nach dem letzten vollständigen Datensatz folgen 5 Bytes.\n");

    // CSV separates fields with semicolons and writes decimal commas. A value holding ';' or '"'
    // is quoted, with inner quotes doubled. No line reports the trailing bytes.
    const CliResult csv = folders.run({"--format", "csv", "dump", "Kasse.dat"});
    EXPECT_EQ(csv.code, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "lfd_Nr;Datum;Art;Beschreibung;Einlage;Netto;MwSt;Brutto;Zahltag;Kassenstand\n"
              "1;08.03.2007;;Anfangs-Bestand;0;0;0;0;07.03.2007;100,5\n"
              "2;09.03.2007;Abgang;\"B\xC3\xBCrobedarf; \"\"A4\"\"\";0;10;19;11,9;10.03.2007;88,6\n");
}

// A path argument is opened as given, with no CliFolders and no settings record. Infinite and NaN
// values become null, and a date too large to show keeps its raw value with a null text.
TEST(CliDump, APathIsUsedAsGivenAndRawNumbersReadBackAsTheStoredDoubles) {
    const TempFolder elsewhere;  // no settings record needed for a path
    // The next double above the base value needs more decimal digits than the base value. Parsing
    // the printed raw value back with strtod checks that dump prints enough digits to return the
    // exact double.
    const double awkwardDate = std::nextafter(39149.941049, 1e9);
    Bytes invoice(152, 0);
    putI32(invoice, 0, 1);
    putDouble(invoice, 8, awkwardDate);
    // Byte 0x80 in Windows-1252 must come out as the UTF-8 euro sign E2 82 AC.
    putString(invoice, 16, "\x80 Euro GmbH");
    // 0.1 + 0.2 is not exactly 0.3, so the expected text 0.30000000000000004 shows that Netto is
    // printed at full precision.
    putDouble(invoice, 88, 0.1 + 0.2);
    putSingle(invoice, 96, 19);
    invoice[100] = 3;
    putDouble(invoice, 104, std::numeric_limits<double>::infinity());
    putDouble(invoice, 112, std::numeric_limits<double>::quiet_NaN());
    putString(invoice, 120, "offen");
    putDouble(invoice, 144, 1e9);  // no showable date
    elsewhere.write("Rechnung.dat", invoice);

    const CliResult result = runCli({"--format", "json", "dump", elsewhere.file("Rechnung.dat")});
    EXPECT_EQ(result.code, 0) << result.err;
    const std::string head = "{\"file\": \"" + elsewhere.file("Rechnung.dat") +
                             "\", \"record_size\": 152, \"records\": [{\"lfd_Nr\": 1, \"Datum\": {\"raw\": ";
    ASSERT_EQ(result.out.substr(0, head.size()), head) << result.out;
    const std::string rest = result.out.substr(head.size());
    EXPECT_EQ(std::strtod(rest.c_str(), nullptr), awkwardDate);
    // The comparison starts at the first comma after the raw date, because the digits of that
    // number were checked through strtod above.
    EXPECT_EQ(rest.substr(rest.find(',')),
              ", \"text\": \"08.03.2007\"}, \"Firma\": \"\xE2\x82\xAC Euro GmbH\", \"Netto\": 0.30000000000000004, "
              "\"MwStSatz\": 19, \"Skonto\": 3, \"Brutto\": null, \"Zahlungsziel\": {\"raw\": null, \"text\": null}, "
              "\"Status\": \"offen\", \"Zahlungsdatum\": {\"raw\": 1e+09, \"text\": null}}], "
              "\"trailing_bytes\": 0}\n");
}

// A bare Solvendix.ini is looked up in the program folder instead of the data folder. Its money
// field is printed as text with a decimal comma, and its flags are printed as JSON booleans.
TEST(CliDump, TheProgramFolderRecordsAreFoundThereByTheirBareName) {
    const CliFolders folders;
    const CliResult result = folders.run({"--format", "json", "dump", "Solvendix.ini"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("\"records\": [{\"Datenverzeichnis\": \"" + folders.dataFolder() +
                              "\", \"Bundesland\": 0, \"Dispositionskredit\": \"0,00\""),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\"UStMonatlich\": true, \"UStQuartal\": false"), std::string::npos) << result.out;
}

// Even with no records, JSON still gives the layout's record size of 8. The table format replaces
// its header with a sentence.
TEST(CliDump, AnEmptyFileHasNoRecords) {
    const CliFolders folders;
    folders.writeDataFile("GZD.dat", {});
    const CliResult json = folders.run({"--format", "json", "dump", "GZD.dat"});
    EXPECT_EQ(json.out, "{\"file\": \"GZD.dat\", \"record_size\": 8, \"records\": [], \"trailing_bytes\": 0}\n");
    const CliResult table = folders.run({"dump", "GZD.dat"});
    EXPECT_EQ(table.out, "Die Datei GZD.dat enthält keinen Datensatz.\n");
}

// A missing file gives exit 2, nothing on stdout and one error line naming the full path. The file
// must not be created as a side effect.
TEST(CliDump, AMissingFileIsOneLineNamingItWithExitTwoAndIsNotCreated) {
    const CliFolders folders;
    const CliResult result = folders.run({"dump", "Knt_Stand.dat"});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "solvendix-cli: Ein-/Ausgabefehler bei Datei " + folders.dataFile("Knt_Stand.dat") +
                              ": Datei oder Verzeichnis nicht gefunden\n");
    EXPECT_FALSE(std::filesystem::exists(folders.dataFile("Knt_Stand.dat")));
}

}  // namespace
}  // namespace solvendix::testing
