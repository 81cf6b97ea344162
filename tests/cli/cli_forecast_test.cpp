// solvendix-cli forecast on a fixture folder: the same rows, opening balance,
// warning and summary as the window, in every format, writing nothing.

#include <gtest/gtest.h>

#include <filesystem>

#include "bookings/register_records.h"
#include "cli/cli_test_support.h"
#include "core/date.h"
#include "evaluations/opening_balance_record.h"
#include "store/record_store.h"
#include "store/settings.h"

namespace solvendix::testing {
namespace {

// Builds a room-cost record dated in March 2024. The added 0.4 is a time of day that the forecast
// must drop, since the rows show plain dates. The gross amount is stored positive; the forecast
// shows it as an outflow of -250,00.
TKostenRec roomCost(const char* kind, int d, float gross) {
    TKostenRec r;
    r.Kostenart = kind;
    r.Tag_der_Zahlung = dayNumberOf(2024, 3, d) + 0.4;
    r.Brutto = gross;
    return r;
}

// The folders member is constructed before the constructor body runs, so the writes below go into
// an existing folder. The overdraft is set to 100,00, and two costs are placed before and after
// the test's "today".
struct ForecastFolders {
    ForecastFolders() {
        TIniRec settings = defaultSettings(folders.programFolder());
        settings.Dispositionskredit = "100,00";
        folders.writeProgramFile(std::string(kSettingsFileName), encodeRecord(settings));
        folders.writeDataFile("Raumkosten.dat", encodeRecords(std::vector{roomCost("Miete", 20, 250),
                                                                          roomCost("Strom", 5, 50)}));
    }
    CliFolders folders;
};

// With today at 15.03.2024, the cost on 05.03 is "bezahlt" and the one on 20.03 is "offen". No
// Knt_Stand.dat is written, and the opening amount is 0,00 dated today. The 20.03 row reaches
// -300,00, which is below zero and below the -100,00 overdraft, so the warning is set and both
// firsts fall on 20.03.
TEST(CliForecast, PrintsTheForecastAsTheWindowBuildsItAndWritesNothing) {
    const ForecastFolders f;
    const CliResult json = f.folders.run({"--today", "15.03.2024", "--format", "json", "forecast"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\"opening\": {\"amount\": \"0,00\", \"date\": \"15.03.2024\"}, \"overdraft\": \"100,00\", "
              "\"rows\": [[\"05.03.2024\", \"10\", \"Strom\", \"-50,00\", \"bezahlt\", \"50,00\", \"-50,00\", "
              "\"50,00\", \"-50,00\"], [\"20.03.2024\", \"12\", \"Miete\", \"-250,00\", \"offen\", \"50,00\", "
              "\"-50,00\", \"-200,00\", \"-300,00\"]], \"warning\": true, "
              "\"summary\": {\"lowest_planned\": {\"amount\": \"-300,00\", \"date\": \"20.03.2024\"}, "
              "\"first_below_zero\": \"20.03.2024\", \"first_overdraft_breach\": \"20.03.2024\"}}\n");
    EXPECT_FALSE(std::filesystem::exists(f.folders.dataFile("Knt_Stand.dat"))) << "the tool writes nothing";

    const CliResult csv = f.folders.run({"--today", "15.03.2024", "--format", "csv", "forecast"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The CSV output has one header line plus the two cost rows.
    EXPECT_EQ(lineCount(csv.out), 3u);
    EXPECT_EQ(csv.out.substr(0, 20), "Datum Kontobewegung;");

    const CliResult table = f.folders.run({"--today", "15.03.2024", "forecast"});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("Tiefster Soll-Stand ab heute: -300,00 Euro am 20.03.2024."), std::string::npos)
        << table.out;
    // Only the table output adds a sentence about the date of the opening balance.
    EXPECT_NE(table.out.find("Das Datum des Anfangsbestandes liegt"), std::string::npos);
}

// A directory in place of Kredit.dat cannot be read as a file. The command must end with exit 2,
// and its error line must name that file.
TEST(CliForecast, AnUnreadableSourceIsADataProblem) {
    const ForecastFolders f;
    std::filesystem::create_directory(f.folders.dataFile("Kredit.dat"));
    const CliResult result = f.folders.run({"forecast"});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("Kredit.dat"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace solvendix::testing
