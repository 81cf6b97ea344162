/*
 * Picks the federal state from --state or the settings record, prefixes VAT-rule errors with the
 * settings file path, and renders tax rows as JSON objects or as table rows built from the same
 * four fields.
 */
#include "cli/engine_output.h"

#include "core/amount.h"
#include "core/date.h"
#include "store/record_file.h"

namespace solvendix::cli {

// An absent --state is an empty optional, not an error, so the caller can fall back to
// settingsState; a value outside 0 to 15 is refused.
Expected<std::optional<int>> stateOption(const CommandArgs& args) {
    const auto given = args.option("--state");
    if (!given) return std::optional<int>{};
    auto state = parseIntegerArgument(*given, 0, 15, "Das Bundesland (--state)");
    if (!state) return state.error();
    return std::optional<int>{*state};
}

Expected<int> settingsState(const Context& context) {
    // Only a settings file that is not there at all gives the default state.
    if (nothingAt(pathIn(context.programFolder, kSettingsFileName))) return 0;
    // Any other state of the file, a damaged one included, reaches settings() and its error is
    // passed on instead of the default.
    auto settings = context.settings();
    if (!settings) return settings.error();
    return static_cast<int>(settings->Bundesland);
}

Expected<VatRules> settingsVatRules(const Context& context, const TIniRec& settings) {
    auto rules = vatRulesOf(settings);
    // The prefix tells the user which file holds the refused VAT rules.
    if (!rules) return Error{"Einstellungsdatei " + pathIn(context.programFolder, kSettingsFileName) + ": " +
                             rules.error().message};
    return rules;
}

// Numbers outside kFederalStates fall back to their decimal text, so a record holding 99 prints
// "99".
std::string federalStateName(int state) {
    return state >= 0 && state < static_cast<int>(kFederalStates.size())
               ? std::string(kFederalStates[static_cast<std::size_t>(state)])
               : std::to_string(state);
}

// betrag is the display text, while betrag_raw keeps 17 significant digits so the exact double can
// be read back; a non-finite Betrag gives null there.
Json taxRowsJson(const TaxRows& rows) {
    Json items = Json::array();
    for (const TSteuerZeile& row : rows)
        items.push(Json::object({{"art", Json(row.Art)},
                                 {"zeitraum", Json(row.Zeitraum)},
                                 {"betrag", Json(formatAmount(row.Betrag))},
                                 {"betrag_raw", Json::digits17(row.Betrag)},
                                 {"zahltag", Json(formatDate(row.Zahltag))}}));
    return items;
}

// formatAmount always writes two decimals, so right-aligning the amount column lines up the
// commas.
TextTable taxRowTable(const TaxRows& rows) {
    TextTable table;
    table.headers = {"Art", "Zeitraum", "Betrag €", "Zahltag"};
    table.align = {Align::Left, Align::Left, Align::Right, Align::Left};
    for (const TSteuerZeile& row : rows)
        table.rows.push_back({row.Art, row.Zeitraum, formatAmount(row.Betrag), formatDate(row.Zahltag)});
    return table;
}

}  // namespace solvendix::cli
