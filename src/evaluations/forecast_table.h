#pragma once
// The forecast as a table of texts, exactly as its grid shows it: the rows of
// `solvendix-cli forecast` and of the window's CSV export come from here.

#include <ostream>
#include <string>
#include <vector>

#include "evaluations/forecast.h"

namespace solvendix {

// The column titles on one line each ("Zugang Abgang Euro").
std::vector<std::string> forecastHeadings();
// The nine cell texts of a row.
std::vector<std::string> forecastRowTexts(const Forecast& forecast, std::size_t row);

// The export file: ';'-separated, a header line, one line per row with the
// texts as shown. With `byteOrderMark` the UTF-8 signature comes first, so a
// spreadsheet reads umlauts correctly.
void writeForecastCsv(std::ostream& out, const Forecast& forecast, bool byteOrderMark);

// The line under the grid: the lowest planned balance from today on with its
// date, and the first days below zero and below the overdraft facility.
std::string forecastSummaryText(const Forecast& forecast);

}  // namespace solvendix
