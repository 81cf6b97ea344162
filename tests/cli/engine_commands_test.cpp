// holidays, due-date, vat and payroll: the engine's results in the three formats.

#include <gtest/gtest.h>

#include <chrono>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "cli/cli_test_support.h"
#include "cli/json_validator.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "masterdata/staff_records.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

// Takes the day first and returns dayNumberOf's whole-day number with no time of day.
double day(int d, int m, int y) { return dayNumberOf(y, m, d); }

bool endsWith(const std::string& text, std::string_view end) {
    // False when the text is shorter than the ending; otherwise compares the last end.size()
    // characters.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Monthly VAT without the extension, accrual basis, Saxony.
void writeSettings(const CliFolders& folders, std::uint8_t state = 12, bool extension = false) {
    TIniRec settings = defaultSettings(folders.programFolder());
    // Stores the state on the settings record. The due-date table below shows state 12 as Sachsen.
    settings.Bundesland = state;
    settings.Dauerfrist = extension;
    folders.writeProgramFile(std::string(kSettingsFileName), encodeRecord(settings));
}

// Builds one paid invoice in which every record gets lfd_Nr 1. The discount value 2 takes 2 % off
// the net, as the June row of the VAT test shows.
TRechnungRec invoice(double date, double net, float rate, std::uint8_t discount, double paid) {
    TRechnungRec r;
    r.lfd_Nr = 1;
    r.Datum = date;
    r.Firma = "Muster GmbH";
    r.Netto = net;
    r.MwStSatz = rate;
    r.Skonto = discount;
    r.Status = "bezahlt";
    r.Zahlungsdatum = paid;
    return r;
}

// A room cost paid on its own date. The vat command subtracts its VAT from the invoice VAT of the
// same month, as the March and August rows show.
TKostenRec roomCost(double date, float net, float rate) {
    TKostenRec r;
    r.lfd_Nr = 1;
    r.Datum = date;
    r.Kostenart = "Miete";
    r.Netto = net;
    r.MwSt = rate;
    r.Tag_der_Zahlung = date;
    return r;
}

TEST(CliEngineCommands, HolidaysOfAYearForTheStateGivenOrStored) {
    const CliFolders folders;
    writeSettings(folders, 12);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* begins;
        bool repentanceDay;
    };
    // The stored state 12 lists the 21.11.2007 entry with code 19, while --state 3 after the year
    // overrides it and drops that entry. The Reformationstag entry on 31.10.2007 appears in both.
    const std::vector<Case> cases = {
        {"state of the settings", {"--format", "json", "holidays", "2007"},
         "{\"year\": 2007, \"state\": 12, \"days\": [{\"date\": \"01.01.2007\", \"code\": 1, \"name\": \"Neujahr\"}, "
         "{\"date\": \"02.02.2007\", \"code\": -1, \"name\": \"Mari\xC3\xA4 Lichtme\xC3\x9F\"}, ",
         true},
        {"state given", {"--format", "json", "holidays", "2007", "--state", "3"},
         "{\"year\": 2007, \"state\": 3, \"days\": [", false},
    };
    for (const Case& c : cases) {
        const CliResult result = folders.run(c.args);
        ASSERT_EQ(result.code, 0) << c.what << ": " << result.err;
        EXPECT_EQ(jsonFault(result.out), "") << c.what;
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(result.out.rfind(c.begins, 0), 0u) << c.what << ": " << result.out;
        const bool hasRepentanceDay =
            result.out.find("{\"date\": \"21.11.2007\", \"code\": 19, \"name\": \"Bu\xC3\x9F- und Bettag\"}") !=
            std::string::npos;
        EXPECT_EQ(hasRepentanceDay, c.repentanceDay) << c.what;
        EXPECT_NE(result.out.find("{\"date\": \"31.10.2007\", \"code\": 18, \"name\": \"Reformationstag\"}"),
                  std::string::npos)
            << c.what;
        // Both listings end with the 31.12 entry and then close the array and the object.
        EXPECT_TRUE(endsWith(result.out, ", {\"date\": \"31.12.2007\", \"code\": -15, \"name\": \"Silvester\"}]}\n"))
            << c.what;
    }

    // Without a settings record the state is 0; a leap year lists its 31 December.
    const TempFolder bare;
    // Without any settings file, holidays still runs with exit 0 and state 0.
    const CliResult csv = runCli({"--program-folder", bare.path(), "--format", "csv", "holidays", "2008"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The 2008 list starts 01.01, 06.01 and 31.01, so entries come in date order with positive and
    // negative codes mixed.
    EXPECT_EQ(csv.out.rfind("Datum;Code;Name\n01.01.2008;1;Neujahr\n06.01.2008;16;Heilige 3 K\xC3\xB6nige\n"
                            "31.01.2008;-3;Weiberfastnacht\n",
                            0),
              0u)
        << csv.out;
    EXPECT_NE(csv.out.find("\n04.05.2008;-10;Muttertag\n"), std::string::npos);
    EXPECT_TRUE(endsWith(csv.out, "\n31.12.2008;-15;Silvester\n"));
}

TEST(CliEngineCommands, DueDate) {
    const TempFolder bare;
    struct Case {
        std::vector<std::string> args;
        const char* json;
    };
    // 24.12.2007, a Monday, is moved to 27.12. 21.11.2007 moves to 22.11 only with state 12, where
    // that day is listed with code 19. 10.02.2007, a Saturday, moves to Monday 12.02, and its
    // single-digit month is written back as 02. The --state=0 case shows the equals form for
    // command options.
    const std::vector<Case> cases = {
        {{"due-date", "24.12.2007"}, "{\"date\": \"24.12.2007\", \"state\": 0, \"due\": \"27.12.2007\"}\n"},
        {{"due-date", "21.11.2007", "--state", "12"}, "{\"date\": \"21.11.2007\", \"state\": 12, \"due\": \"22.11.2007\"}\n"},
        {{"due-date", "21.11.2007", "--state=0"}, "{\"date\": \"21.11.2007\", \"state\": 0, \"due\": \"21.11.2007\"}\n"},
        {{"due-date", "10.2.2007"}, "{\"date\": \"10.02.2007\", \"state\": 0, \"due\": \"12.02.2007\"}\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--program-folder", bare.path(), "--format", "json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = runCli(args);
        EXPECT_EQ(result.code, 0) << result.err;
        // The JSON echoes the normalised date and the state actually used.
        EXPECT_EQ(result.out, c.json);
    }
    const CliResult table = runCli({"--program-folder", bare.path(), "due-date", "24.12.2007", "--state", "12"});
    // The table shows the state by name and gives every column a fixed width.
    EXPECT_EQ(table.out,
              "Datum       Bundesland  Zahltag\n"
              "----------  ----------  ----------\n"
              "24.12.2007  Sachsen     27.12.2007\n");
}

TEST(CliEngineCommands, WrongArgumentsAreUsageErrors) {
    const TempFolder bare;
    // 16 is rejected as a state, while 0, 3 and 12 pass elsewhere in this file. Year 0 and a word
    // are no years, and payroll, unlike holidays, takes no --state.
    const std::vector<std::vector<std::string>> cases = {
        {"holidays"},
        {"holidays", "2007", "--state", "16"},
        {"holidays", "zweitausend"},
        {"holidays", "0"},
        {"holidays", "2007", "2008"},
        {"due-date", "31.02.2007"},
        {"due-date", "24.12.2007", "--state", "-1"},
        {"vat", "extra"},
        {"payroll", "--state", "3"},
    };
    for (const auto& words : cases) {
        std::vector<std::string> args = {"--program-folder", bare.path()};
        args.insert(args.end(), words.begin(), words.end());
        const CliResult result = runCli(args);
        // Each ends with exit 1 even though no settings exist, while vat without settings gives
        // exit 2 further down. So the arguments are checked before the settings.
        EXPECT_EQ(result.code, 1) << words.front() << " " << (words.size() > 1 ? words[1] : "");
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Aufruf: solvendix-cli"), std::string::npos);
    }
}

TEST(CliEngineCommands, VatRowsInListOrderWithZeroRowsAndRawAmounts) {
    const CliFolders folders;
    writeSettings(folders);
    // Accrual basis: each invoice counts in the month of its date, so the March invoice paid on
    // 01.04 stays in 03/2007.
    folders.writeDataFile("Rechnung.dat",
                          encodeRecords(std::vector{invoice(day(15, 3, 2007), 100, 19, 0, day(1, 4, 2007)),
                                                    invoice(day(15, 6, 2007), 1000, 19, 2, day(20, 6, 2007)),
                                                    invoice(day(15, 8, 2007), 100, 19, 0, day(1, 9, 2007))}));
    folders.writeDataFile("Raumkosten.dat", encodeRecords(std::vector{roomCost(day(20, 3, 2007), 50, 19),
                                                                      roomCost(day(31, 8, 2007), 100, 19)}));

    const CliResult json = folders.run({"--format", "json", "vat"});
    ASSERT_EQ(json.code, 0) << json.err;
    // March: 100 × 19 % = 19, minus room VAT 50 × 19 % = 9.5, gives 9,50. June: 1000 less 2 % is
    // 980, and × 19 % = 186.2, printed raw as 186.19999999999999. August: 19 minus 100 × 19 % = 19
    // gives 0, and the row is still listed. Months without bookings get no row, and the three
    // shown are due on the 10th of the following month.
    EXPECT_EQ(json.out,
              "{\"rows\": ["
              "{\"art\": \"Umsatzsteuer\", \"zeitraum\": \"03/2007\", \"betrag\": \"9,50\", \"betrag_raw\": 9.5, "
              "\"zahltag\": \"10.04.2007\"}, "
              "{\"art\": \"Umsatzsteuer\", \"zeitraum\": \"06/2007\", \"betrag\": \"186,20\", "
              "\"betrag_raw\": 186.19999999999999, \"zahltag\": \"10.07.2007\"}, "
              "{\"art\": \"Umsatzsteuer\", \"zeitraum\": \"08/2007\", \"betrag\": \"0,00\", \"betrag_raw\": 0, "
              "\"zahltag\": \"10.09.2007\"}]}\n");
    // The raw amounts keep full double precision and must still form valid JSON.
    EXPECT_EQ(jsonFault(json.out), "");

    const CliResult csv = folders.run({"--format", "csv", "vat"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // CSV drops betrag_raw and keeps only the formatted amount.
    EXPECT_EQ(csv.out,
              "Art;Zeitraum;Betrag €;Zahltag\n"
              "Umsatzsteuer;03/2007;9,50;10.04.2007\n"
              "Umsatzsteuer;06/2007;186,20;10.07.2007\n"
              "Umsatzsteuer;08/2007;0,00;10.09.2007\n");
}

TEST(CliEngineCommands, PayrollListsPayrollTaxesThenSocialContributions) {
    const CliFolders folders;
    writeSettings(folders);
    TGehaltRec period;
    period.P_Nr = 1;
    // The period runs from 01.01 to 28.02, so each list gets one row per month.
    period.Gueltig_von = day(1, 1, 2007) + *dateFieldTimeOfDay("TForm_Personal", "DTP_von");
    period.Gueltig_bis = day(28, 2, 2007) + *dateFieldTimeOfDay("TForm_Personal", "DTP_bis");
    // Wage taxes 200 + 11 + 18 = 229 and social contributions 300 + 250.25 = 550.25 repeat for
    // both months.
    period.LSt = 200;
    period.SolZ = 11;
    period.KiSt = 18;
    period.SozVers_AG = 300;
    period.SozVers_AN = 250.25f;
    folders.writeDataFile("Personal2.dat", encodeRecords(std::vector{period}));

    const CliResult json = folders.run({"--format", "json", "payroll"});
    ASSERT_EQ(json.code, 0) << json.err;
    const std::string lst = "{\"art\": \"Lohn-, Pauschal-, Kirchensteuer, Solidarit\xC3\xA4tszuschlag\", ";
    const std::string sv = "{\"art\": \"Sozial-Abgaben\", ";
    // The lst list comes before the sv list. Its rows fall on 12.02 and 12.03, while the sv rows
    // fall on 23.01 and 22.02.
    EXPECT_EQ(json.out,
              "{\"lst\": [" + lst +
                  "\"zeitraum\": \"01 / 2007\", \"betrag\": \"229,00\", \"betrag_raw\": 229, \"zahltag\": \"12.02.2007\"}, " +
                  lst +
                  "\"zeitraum\": \"02 / 2007\", \"betrag\": \"229,00\", \"betrag_raw\": 229, \"zahltag\": \"12.03.2007\"}], "
                  "\"sv\": [" +
                  sv +
                  "\"zeitraum\": \"01 / 2007\", \"betrag\": \"550,25\", \"betrag_raw\": 550.25, \"zahltag\": \"23.01.2007\"}, " +
                  sv +
                  "\"zeitraum\": \"02 / 2007\", \"betrag\": \"550,25\", \"betrag_raw\": 550.25, \"zahltag\": \"22.02.2007\"}]}\n");
    EXPECT_EQ(jsonFault(json.out), "");

    const CliResult table = folders.run({"payroll"});
    ASSERT_EQ(table.code, 0) << table.err;
    // The table form of the same four rows takes six lines.
    EXPECT_EQ(lineCount(table.out), 6u) << table.out;

    const CliFolders empty;
    // A data folder without Personal2.dat gives two empty lists, not an error.
    const CliResult none = empty.run({"--format", "json", "payroll"});
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(none.out, "{\"lst\": [], \"sv\": []}\n");
}

TEST(CliEngineCommands, DataProblemsEndWithExitTwoNamingTheFile) {
    const TempFolder bare;
    for (const char* command : {"vat", "payroll"}) {
        // With no settings file, both commands stop with exit 2 and name Solvendix.ini on one
        // line.
        const CliResult result = runCli({"--program-folder", bare.path(), command});
        EXPECT_EQ(result.code, 2) << command;
        EXPECT_NE(result.err.find("Solvendix.ini"), std::string::npos) << result.err;
        EXPECT_EQ(lineCount(result.err), 1u);
    }

    struct Case {
        const char* what;
        const char* command;
        // A plain function pointer, which the captureless lambdas below convert to.
        void (*change)(TIniRec&);
        const char* named;  // inside the program folder
        const char* problem;
    };
    // Appending "Fehlt" to the default data folder name points at a folder that does not exist.
    // The message then names that folder under the program folder.
    const std::vector<Case> cases = {
        {"no payment mode", "vat", [](TIniRec& s) { s.UStMonatlich = false; }, "Solvendix.ini", "Zahlungsweise"},
        {"no accounting basis", "vat", [](TIniRec& s) { s.Bilanzrecht = false; }, "Solvendix.ini", "Bilanzrecht"},
        {"data folder missing, vat", "vat", [](TIniRec& s) { s.Datenverzeichnis += "Fehlt"; }, "SolvendixDatenFehlt",
         "fehlt"},
        {"data folder missing, payroll", "payroll", [](TIniRec& s) { s.Datenverzeichnis += "Fehlt"; },
         "SolvendixDatenFehlt", "fehlt"},
    };
    for (const Case& c : cases) {
        const CliFolders folders;
        TIniRec settings = defaultSettings(folders.programFolder());
        c.change(settings);
        folders.writeProgramFile(std::string(kSettingsFileName), encodeRecord(settings));
        const CliResult result = folders.run({c.command});
        EXPECT_EQ(result.code, 2) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        // The named file or folder is matched by its full path.
        EXPECT_NE(result.err.find(folders.programFolder() + "/" + c.named), std::string::npos) << c.what << ": "
                                                                                                << result.err;
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(lineCount(result.err), 1u) << c.what;
    }

    const CliFolders folders;
    writeSettings(folders);
    // A Kasse.dat made of two default records, so the file exists with whole records.
    folders.writeDataFile("Kasse.dat", encodeRecords(std::vector<TKasseRec>(2)));
    BoundedWait wait(std::chrono::seconds(1));
    // Opened for writing through RecordFile itself and kept open for the rest of the test. The
    // 1-second wait only bounds this open.
    const auto holder = RecordFile::open(folders.dataFile("Kasse.dat"), TKasseRec::kSize, FileAccess::Write, wait);
    ASSERT_TRUE(holder.hasValue());
    // vat reads Kasse.dat, finds it held, waits 50 ms and stops with exit 2 naming the file.
    const CliResult busy = folders.run({"vat"}, std::chrono::milliseconds(50));
    EXPECT_EQ(busy.code, 2);
    EXPECT_NE(busy.err.find(folders.dataFile("Kasse.dat")), std::string::npos) << busy.err;
    EXPECT_EQ(lineCount(busy.err), 1u);
}

}  // namespace
}  // namespace solvendix::testing
