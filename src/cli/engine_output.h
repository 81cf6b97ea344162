#pragma once
// What the engine commands (holidays, due-date, vat, payroll) share: the federal
// state they work for and the printing of generated tax rows.

#include <optional>
#include <string>

#include "cli/command_args.h"
#include "cli/context.h"
#include "cli/output.h"
#include "engine/tax_row.h"
#include "engine/vat.h"
#include "store/settings.h"

namespace solvendix::cli {

// The value of --state, 0 to 15, if given.
Expected<std::optional<int>> stateOption(const CommandArgs& args);
// `Bundesland` of the settings record; 0 when there is no settings record.
Expected<int> settingsState(const Context& context);
// The VAT rules of the settings; a refusal names the settings file.
Expected<VatRules> settingsVatRules(const Context& context, const TIniRec& settings);
// The state's name, or its number when it names none.
std::string federalStateName(int state);

// {"art", "zeitraum", "betrag" ("#0.00"), "betrag_raw" (17 digits), "zahltag"} per row.
Json taxRowsJson(const TaxRows& rows);
// Columns "Art", "Zeitraum", "Betrag €", "Zahltag".
TextTable taxRowTable(const TaxRows& rows);

}  // namespace solvendix::cli
