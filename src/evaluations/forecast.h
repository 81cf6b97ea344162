#pragma once
// The liquidity forecast: every dated payment of the registers, the salary
// payment dates and the generated tax rows, sorted by date, with four running
// balances of the bank account. One build is one call; the window shows its
// result and the command-line tool prints it.
//
//     auto forecast = buildForecast(settings, dataFolder, today, OpeningBalanceFile::CreateIfMissing, wait);
//     for (std::size_t row = 0; row < forecast->rows.size(); ++row)
//         text = forecastCellText(*forecast, row, ForecastColumn::Balance);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "evaluations/opening_balance_record.h"
#include "store/file_wait.h"
#include "store/settings.h"

namespace solvendix {

// The nine columns of the grid, in grid order.
enum class ForecastColumn {
    Date,                     // "Datum Kontobewegung"
    Week,                     // "KW"
    Text,                     // "Buchungstext"
    Amount,                   // "Zugang Abgang\rEuro"
    Status,                   // "Status"
    ActualWithOverdraft,      // Ist-Stand mit Kontokorrent
    Actual,                   // Ist-Stand ohne Kontokorrent
    PlannedWithOverdraft,     // Soll-Stand mit Kontokorrent
    Planned,                  // Soll-Stand ohne Kontokorrent
};
inline constexpr int kForecastColumns = 9;

struct ForecastRow {
    int day = 0;          // the calendar day of the account movement
    std::string text;     // booking text
    double amount = 0;    // signed, as the amount cell shows it (two decimals)
    // "bezahlt", "offen", "überfällig", "voraussichtlich" or "eingegangen"; the
    // registers' own status texts as stored.
    std::string status;
    // The running balances after this row, in single precision.
    float actualWithOverdraft = 0;
    float actual = 0;
    float plannedWithOverdraft = 0;
    float planned = 0;
};

struct ForecastSummary {
    // From today on (calendar days), by the displayed cells: the lowest planned
    // balance (the first on ties), the first day below zero, and the first day
    // on which the planned balance with the overdraft facility is below zero.
    struct Lowest {
        float amount = 0;
        int day = 0;
    };
    std::optional<Lowest> lowestPlanned;
    std::optional<int> firstBelowZero;
    std::optional<int> firstOverdraftBreach;
};

struct Forecast {
    TKntStandRec opening;  // the opening balance record as read (or as assumed)
    float overdraft = 0;   // the overdraft limit as the balances use it
    std::vector<ForecastRow> rows;  // in grid order after the sort
    // The row the window selects, and the row to show at the top before it (the
    // selected row with the five rows before it); none for an empty forecast.
    std::optional<std::size_t> selectedRow;
    std::size_t topRow = 0;
    // The first row lies before the opening balance's date.
    bool warning = false;
    ForecastSummary summary;
};

// The window creates a missing opening balance record (amount 0, date today);
// the command-line tool writes nothing and assumes those values.
enum class OpeningBalanceFile { CreateIfMissing, AssumeIfMissing };

// Builds the forecast from the data folder. A source that cannot be read ends
// the build with a message naming its file (never a forecast missing rows).
Expected<Forecast> buildForecast(const TIniRec& settings, const std::string& dataFolder, double today,
                                 OpeningBalanceFile openingFile, FileWait& wait);

// The text of a cell as the grid shows it.
std::string forecastCellText(const Forecast& forecast, std::size_t row, ForecastColumn column);
// The column titles as the grid's header shows them ("\r" is a line break).
std::string_view forecastColumnTitle(ForecastColumn column);

// The opening balance: reading it (or the values assumed without a file), and
// the dialog's change, which must lie before the first movement of the forecast.
Expected<TKntStandRec> readOpeningBalance(const std::string& dataFolder, double today, OpeningBalanceFile openingFile,
                                          FileWait& wait);
inline constexpr std::string_view kOpeningBalanceAfterFirstRow = "Datum muss vor der ersten Buchung liegen!";
inline constexpr std::string_view kOpeningBalanceWarning =
    "Das Datum des Anfangsbestandes liegt\rnach dem Datum der ersten Buchung!\r\rBitte überprüfen Sie das Datum "
    "des Anfangsbestandes!";
// `firstRowDay` is the calendar day of the forecast's first row, if any. A date
// on that day or later is refused (the stored date carries the field's time of
// day, so it lies after the first row's midnight).
bool openingBalanceDateAllowed(double date, std::optional<int> firstRowDay);
Status writeOpeningBalance(const std::string& dataFolder, const TKntStandRec& record, FileWait& wait);

}  // namespace solvendix
