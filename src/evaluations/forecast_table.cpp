/*
 * Turns a built forecast into texts exactly as its grid formats them. Headings come from the
 * grid's column titles with their line breaks flattened, and each row's texts come from the grid's
 * own cell formatting. The CSV writer emits the headings and then every row in forecast order
 * through the shared line writer. The summary line reads only the forecast's precomputed summary.
 */
#include "evaluations/forecast_table.h"

#include <algorithm>

#include "core/amount.h"
#include "core/csv.h"
#include "core/date.h"

namespace solvendix {

std::vector<std::string> forecastHeadings() {
    std::vector<std::string> headings;
    for (int c = 0; c < kForecastColumns; ++c) {
        std::string title(forecastColumnTitle(static_cast<ForecastColumn>(c)));
        // Grid titles use "\r" as a line break, and a CSV heading must stay on one line, so
        // "Zugang Abgang\rEuro" becomes "Zugang Abgang Euro".
        std::replace(title.begin(), title.end(), '\r', ' ');
        headings.push_back(std::move(title));
    }
    return headings;
}

std::vector<std::string> forecastRowTexts(const Forecast& forecast, std::size_t row) {
    std::vector<std::string> texts;
    texts.reserve(kForecastColumns);
    for (int c = 0; c < kForecastColumns; ++c) texts.push_back(forecastCellText(forecast, row, static_cast<ForecastColumn>(c)));
    return texts;
}

void writeForecastCsv(std::ostream& out, const Forecast& forecast, bool byteOrderMark) {
    if (byteOrderMark) out << "\xEF\xBB\xBF";
    writeCsvLine(out, forecastHeadings());
    for (std::size_t row = 0; row < forecast.rows.size(); ++row) writeCsvLine(out, forecastRowTexts(forecast, row));
}

std::string forecastSummaryText(const Forecast& forecast) {
    const ForecastSummary& summary = forecast.summary;
    // An absent lowest planned balance ends the text here, so the below-zero and overdraft parts
    // are left out even if they are set.
    if (!summary.lowestPlanned) return "Ab heute sind keine Kontobewegungen geplant.";
    std::string text = "Tiefster Soll-Stand ab heute: " + formatAmount(summary.lowestPlanned->amount) + " Euro am " +
                       formatDate(summary.lowestPlanned->day) + ".  ";
    text += summary.firstBelowZero ? "Unter null ab " + formatDate(*summary.firstBelowZero) + "."
                                   : "Der Soll-Stand bleibt im Plus.";
    text += "  ";
    text += summary.firstOverdraftBreach
                ? "Kontokorrent überschritten ab " + formatDate(*summary.firstOverdraftBreach) + "."
                : "Der Kontokorrent reicht aus.";
    return text;
}

}  // namespace solvendix
