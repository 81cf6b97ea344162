#pragma once
// Menu_Aufbau: enables the main menu from the access level of the password file.

#include <string_view>

#include "access/menu_rights.h"
#include "core/expected.h"

class QMenuBar;

namespace solvendix::ui {

// Top-level entries are enabled or disabled as `rights` says; the listed inner
// entries (positions counting separators) are disabled. Other inner entries keep
// their state, so an entry whose window does not exist stays disabled.
void applyMenuRights(QMenuBar& menu, const MenuRights& rights);

// Reads the password file and applies the rights of its access level.
Status Menu_Aufbau(QMenuBar& menu, std::string_view programFolder);

}  // namespace solvendix::ui
