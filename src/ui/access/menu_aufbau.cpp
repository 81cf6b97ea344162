/*
 * Turns the access level of the password record into enabled and disabled menu entries.
 * Menu_Aufbau reads the record, picks the MenuRights for its Vollzugriff flag and passes them to
 * applyMenuRights, which changes the menu bar in place.
 */
#include "ui/access/menu_aufbau.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "access/password.h"

namespace solvendix::ui {

void applyMenuRights(QMenuBar& menu, const MenuRights& rights) {
    const QList<QAction*> topLevel = menu.actions();
    // Stops at the shorter of the menu bar and kTopLevelMenuCount, so neither list is indexed past
    // its end.
    for (int position = 0; position < topLevel.size() && position < kTopLevelMenuCount; ++position)
        topLevel[position]->setEnabled(rights.topLevelEnabled[static_cast<std::size_t>(position)]);
    for (const auto& [top, inner] : rights.disabledEntries) {
        // Positions with no such top-level entry or no submenu are skipped without notice.
        if (top >= topLevel.size() || topLevel[top]->menu() == nullptr) continue;
        const QList<QAction*> entries = topLevel[top]->menu()->actions();
        if (inner < entries.size()) entries[inner]->setEnabled(false);
    }
}

Status Menu_Aufbau(QMenuBar& menu, std::string_view programFolder) {
    const auto passwords = readPasswordRecord(programFolder);
    if (!passwords) return passwords.error();
    applyMenuRights(menu, menuRightsFor(passwords->Vollzugriff));
    return {};
}

}  // namespace solvendix::ui
