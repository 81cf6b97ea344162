#pragma once
// Which entries of the main menu an access level allows. Positions count from 0
// in menu order, separators included.

#include <array>
#include <utility>
#include <vector>

namespace solvendix {

inline constexpr int kTopLevelMenuCount = 8;

struct MenuRights {
    std::array<bool, kTopLevelMenuCount> topLevelEnabled{};
    // (top-level position, entry position) of entries disabled inside enabled menus.
    std::vector<std::pair<int, int>> disabledEntries;
};

// Full access enables everything; input rights only disable "Stammdaten" and
// "Auswertungen" and, inside the others, "Gehälter", "Parameter", "alte Daten
// löschen" and "Korrekturwerte / Gutschriften".
MenuRights menuRightsFor(bool fullAccess);

}  // namespace solvendix
