// check: the problems of a damaged folder, one per line, and a clean folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

// Builds one 152-byte invoice record whose running number at offset 0 is the only part that varies
// between calls. The dump test later names the fields at these offsets (lfd_Nr, Datum, Firma,
// Netto, MwStSatz, Brutto, Zahlungsziel, Status), so two records from here differ only in lfd_Nr.
Bytes invoiceRecord(std::int32_t number) {
    Bytes r(152, 0);
    putI32(r, 0, number);
    putDouble(r, 8, 39142.5);
    putString(r, 16, "Muster GmbH");
    putDouble(r, 88, 100);
    putSingle(r, 96, 19);
    putDouble(r, 104, 119);
    putDouble(r, 112, 39156);
    putString(r, 120, "offen");
    return r;
}

// Builds a 176-byte cash-book record with the number at offset 0, the text at 37 that dump shows
// as Beschreibung, and the value at 160 that dump shows as Zahltag. Check reads the first record's
// description to decide whether the opening record is present.
Bytes cashRecord(std::uint16_t number, std::string_view description) {
    Bytes r(176, 0);
    putU16(r, 0, number);
    putString(r, 37, description);
    putDouble(r, 160, 39142);
    return r;
}

// Builds the single 16-byte record for Knt_Stand.dat. Check accepts only a file with exactly one
// record, so the clean folder writes this once.
Bytes openingBalance() {
    Bytes r(16, 0);
    putSingle(r, 0, 1500);
    putDouble(r, 8, 39142);
    return r;
}

// Every file of a folder with its bytes.
std::map<std::string, Bytes> snapshot(const std::string& folder) {
    // Keys are full path strings, so two snapshots compare equal only if no entry was added,
    // removed or changed.
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        Bytes bytes;
        // Directories and other non-regular entries keep an empty byte vector, so a newly created
        // folder still shows up as a new key.
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        files[entry.path().string()] = bytes;
    }
    return files;
}

// Each damaged file is built to hold exactly one fault, except Rechnung.dat, which holds two. The
// run must report eight problems and end with exit code 2.
TEST(CliCheck, ListsOneProblemPerFaultAndEndsWithExitTwo) {
    const CliFolders folders;
    TIniRec settings = defaultSettings(folders.programFolder());
    // Any value above 15 falls outside the range named in the expected message, "0 bis 15".
    settings.Bundesland = 20;
    folders.writeProgramFile("Solvendix.ini", encodeRecord(settings));

    // A name at offset 0 keeps the record otherwise valid, so the length byte at 71 is its only
    // fault.
    Bytes customer(530, 0);
    putString(customer, 0, "Kunde");
    customer[71] = 200;  // Ansprech holds at most 60 characters
    folders.writeDataFile("Kunden.dat", customer);
    // The records numbered 1 and 5 give "5 statt 2" for record 2. The seven extra bytes give a
    // second, file-wide problem whose record is null, so one file can yield two lines.
    folders.writeDataFile("Rechnung.dat", joined({invoiceRecord(1), invoiceRecord(5), Bytes(7, 0)}));
    Bytes roomCost(120, 0);
    putU16(roomCost, 0, 1);
    // The NaN at offset 100 is reported under the field name Netto with the text "(NaN)".
    putSingle(roomCost, 100, std::numeric_limits<float>::quiet_NaN());
    folders.writeDataFile("Raumkosten.dat", roomCost);
    Bytes loan(96, 0);
    putU16(loan, 0, 1);
    // Negative infinity is reported as "(-unendlich)", not as NaN, so the message tells the two
    // cases apart.
    putDouble(loan, 80, -std::numeric_limits<double>::infinity());
    folders.writeDataFile("Kredit.dat", loan);
    folders.writeDataFile("Kasse.dat", cashRecord(1, "Kasse"));
    // An empty Knt_Stand.dat counts as zero records instead of one. An empty Kasse.dat gets a
    // different message in the next test.
    folders.writeDataFile("Knt_Stand.dat", {});

    // Problems appear in the order of the expected string: the settings file first, then the data
    // files. A file-wide problem carries a record of null.
    const CliResult json = folders.run({"--format", "json", "check"});
    EXPECT_EQ(json.code, 2);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out,
              "{\"problems\": ["
              "{\"file\": \"Solvendix.ini\", \"record\": 1, \"problem\": \"Feld Bundesland: 20 ist kein Bundesland (0 "
              "bis 15).\"}, "
              "{\"file\": \"Kunden.dat\", \"record\": 1, \"problem\": \"Feld Ansprech: Längenbyte 200 ist größer als "
              "die Feldlänge 60.\"}, "
              "{\"file\": \"Rechnung.dat\", \"record\": 2, \"problem\": \"Laufende Nummer 5 statt 2.\"}, "
              "{\"file\": \"Rechnung.dat\", \"record\": null, \"problem\": \"Die Dateigröße ist kein Vielfaches der "
              "Satzlänge 152: 7 Bytes nach dem letzten vollständigen Datensatz.\"}, "
              "{\"file\": \"Raumkosten.dat\", \"record\": 1, \"problem\": \"Feld Netto: keine endliche Zahl (NaN).\"}, "
              "{\"file\": \"Kredit.dat\", \"record\": 1, \"problem\": \"Feld Betrag: keine endliche Zahl "
              "(-unendlich).\"}, "
              "{\"file\": \"Kasse.dat\", \"record\": 1, \"problem\": \"Der erste Datensatz ist nicht der "
              "Anfangsbestand: Beschreibung \\\"Kasse\\\" statt \\\"Anfangs-Bestand\\\".\"}, "
              "{\"file\": \"Knt_Stand.dat\", \"record\": null, \"problem\": \"Die Datei enthält 0 Datensätze statt "
              "genau einem.\"}]}\n");

    const CliResult table = folders.run({"check"});
    EXPECT_EQ(table.code, 2);
    ASSERT_EQ(lineCount(table.out), 2u + 8u) << table.out;  // header, rule, one line per problem
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "Datei           Datensatz  Problem");
    // The record number is right-aligned under the 9-character "Datensatz" header. "Rechnung.dat"
    // fills the 16-wide Datei column with 4 spaces, then "2" follows after 8 more spaces, then two
    // spaces separate the Problem text.
    EXPECT_NE(table.out.find("\nRechnung.dat            2  Laufende Nummer 5 statt 2.\n"), std::string::npos)
        << table.out;
}

// An empty Kasse.dat is reported as a missing opening record rather than as a record count. In
// CSV, the empty second column stands for "no record".
TEST(CliCheck, AnEmptyCashBookLacksItsOpeningRecordAndAMissingDataFolderIsNamed) {
    const CliFolders folders;
    folders.writeDataFile("Kasse.dat", {});
    const CliResult emptyCashBook = folders.run({"--format", "csv", "check"});
    EXPECT_EQ(emptyCashBook.code, 2);
    EXPECT_EQ(emptyCashBook.out,
              "Datei;Datensatz;Problem\n"
              "Kasse.dat;;Der Anfangsbestand fehlt: die Datei enthält keinen Datensatz.\n");

    // Once the data folder is removed, the only problem names the folder's full path in the file
    // column. The exit code is still 2.
    std::filesystem::remove_all(folders.dataFolder());
    const CliResult noFolder = folders.run({"--format", "csv", "check"});
    EXPECT_EQ(noFolder.code, 2);
    EXPECT_EQ(noFolder.out, "Datei;Datensatz;Problem\n" + folders.dataFolder() +
                                ";;Das Datenverzeichnis fehlt oder ist kein Ordner.\n");
}

// The clean folder must yield exit 0 and the sentence "Keine Probleme gefunden." Neither check nor
// dump may change anything under the program folder.
TEST(CliCheck, ACleanFolderGivesExitZeroAndNothingIsWrittenOrCreated) {
    const CliFolders folders;
    folders.writeDataFile("Rechnung.dat", joined({invoiceRecord(1), invoiceRecord(2)}));
    folders.writeDataFile("Kasse.dat", joined({cashRecord(1, "Anfangs-Bestand"), cashRecord(2, "Einnahme")}));
    folders.writeDataFile("Knt_Stand.dat", openingBalance());
    // The snapshot covers every entry below the program folder, recursively.
    const auto before = snapshot(folders.programFolder());

    const CliResult table = folders.run({"check"});
    EXPECT_EQ(table.code, 0) << table.out << table.err;
    EXPECT_EQ(table.out, "Keine Probleme gefunden.\n");
    EXPECT_EQ(table.err, "");
    const CliResult json = folders.run({"--format", "json", "check"});
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(json.out, "{\"problems\": []}\n");
    // The results of these dumps are ignored; only the unchanged snapshot afterwards matters. A
    // dump of a file not written here, such as Lieferung.dat, must therefore not create it.
    for (const char* file : {"Rechnung.dat", "Kasse.dat", "Knt_Stand.dat", "Lieferung.dat", "Solvendix.ini"})
        folders.run({"dump", file});

    EXPECT_EQ(snapshot(folders.programFolder()), before);
}

}  // namespace
}  // namespace solvendix::testing
