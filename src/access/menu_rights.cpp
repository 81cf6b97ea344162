/*
 * Fills MenuRights for both access levels, using the fixed positions the header describes.
 */
#include "access/menu_rights.h"

namespace solvendix {

MenuRights menuRightsFor(bool fullAccess) {
    MenuRights rights;
    if (fullAccess) {
        rights.topLevelEnabled.fill(true);
        return rights;
    }
    // Positions 4 and 5 are the two top-level menus closed to input rights.
    rights.topLevelEnabled = {true, true, true, true, false, false, true, true};
    rights.disabledEntries = {{2, 0}, {6, 0}, {6, 5}, {6, 6}};
    return rights;
}

}  // namespace solvendix
