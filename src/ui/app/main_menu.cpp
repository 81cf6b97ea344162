/*
 * Builds the main menu bar from a static table of captions and command strings. menuTable lists
 * the entries in their designed order. Builder walks the table recursively and turns separators,
 * submenus and leaf commands into Qt menu objects. For each leaf it asks the available callback
 * whether to enable it and wires its trigger to the triggered callback with its command string.
 * buildMainMenu adds the top level to a new QMenuBar.
 */
#include "ui/app/main_menu.h"

#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace solvendix::ui {
namespace {

// A menu table node: an item with children becomes a submenu, and one without children becomes an
// action that carries command.
struct MenuItem {
    QString caption;  // empty for a separator
    QString command;
    std::vector<MenuItem> children;
    bool hidden = false;
};

MenuItem entry(const char* caption, const char* command) { return {QString::fromUtf8(caption), QString::fromUtf8(command), {}}; }
MenuItem entry(const char* caption, const QString& command) { return {QString::fromUtf8(caption), command, {}}; }
// Value-initialised, so caption, command and children are all empty.
MenuItem separator() { return {}; }
MenuItem submenu(const char* caption, std::vector<MenuItem> children) {
    return {QString::fromUtf8(caption), {}, std::move(children)};
}

// The menu in its designed order; the positions are what the access rights address.
std::vector<MenuItem> menuTable() {
    // BWA stays in the table, so the later positions stay as they are, but its action is made
    // invisible.
    MenuItem bwa = entry("BWA", menu_command::kBwa);
    bwa.hidden = true;
    return {
        entry("Exit", menu_command::kExit),
        submenu("Umsatzerlöse", {entry("Kd.-Rechnungen", "TForm_Rech"), entry("Zinserträge", "TForm_Zinsertrag"),
                                 entry("sonstige Erlöse", "TForm_sonst_Erlos")}),
        submenu("Kostenarten",
                {entry("Gehälter", "TForm_Gehalt"), entry("Lieferanten-Rechnungen", "TForm_Lieferungen"),
                 entry("Raumkosten", "TForm_Raumkosten"), entry("betriebliche Steuern", "TForm_Steuern"),
                 entry("Versicherungen / Beiträge", "TForm_Versicherung"), entry("Kfz-Kosten", "TForm_Kfz"),
                 entry("Werbe- / Reisekosten", "TForm_WerbeReise"), entry("Reparaturen / Instandhaltung", "TForm_Rep"),
                 entry("Darlehen / Kredite", "TForm_Kredit"), entry("Zinsaufwand", "TForm_Zinsaufwand"),
                 entry("sonstige Kosten", "TForm_sonst_Kosten")}),
        submenu("Kasse", {entry("Kassenbuch", "TForm_Kasse")}),
        submenu("Stammdaten",
                {submenu("Kunden", {entry("neu", "TForm_Kunde_neu"), entry("anzeigen / ändern", "TForm_Kunde_anz")}),
                 submenu("Lieferanten",
                         {entry("neu", "TForm_Lieferant_neu"), entry("anzeigen / ändern", "TForm_Lieferanten_anz")}),
                 entry("Personal", "TForm_Personal")}),
        submenu("Auswertungen", {entry("Liquiditätsvorschau", "TForm_Liqui"), bwa, separator(),
                                 entry("Datenstand", "TForm_Datenstand"), separator(),
                                 entry("überfällige Rechnungen", "TForm_ue_Rech")}),
        submenu("Optionen", {entry("Parameter", "TForm_Param"), entry("Datenverzeichnis", "TForm_DatenDir"),
                             entry("Zugriffsrechte", menu_command::kAccessRights),
                             entry("Programm-Passwort ändern", "TForm_Prog_Passw"), separator(),
                             entry("alte Daten löschen", "TForm_alte_Daten"),
                             entry("Korrekturwerte / Gutschriften", "TForm_K_Werte")}),
        submenu("Hilfe", {entry("Info", "TForm_Info"), entry("Programm-Hilfe", menu_command::kProgramHelp),
                          entry("Hilfe über Hilfe", menu_command::kHelpOnHelp)}),
    };
}

struct Builder {
    // Both callbacks are held by reference, so a Builder must not outlive the callbacks passed to
    // buildMainMenu.
    const std::function<bool(const QString&)>& available;
    const std::function<void(const QString&)>& triggered;

    QAction* leaf(const MenuItem& item, QObject* owner) const {
        auto* action = new QAction(item.caption, owner);
        // The command is also stored in the action's data, so code holding the action can read it
        // back.
        action->setData(item.command);
        action->setEnabled(available(item.command));
        action->setVisible(!item.hidden);
        const QString command = item.command;
        const auto& onTrigger = triggered;
        // The lambda captures onTrigger by value, which copies the std::function, so the
        // connection keeps working after buildMainMenu returns.
        QObject::connect(action, &QAction::triggered, owner, [command, onTrigger] { onTrigger(command); });
        return action;
    }

    void fill(QMenu* menu, const std::vector<MenuItem>& items) const {
        for (const MenuItem& item : items) {
            // The caption is tested first, so an item with an empty caption counts as a separator
            // even if it has children.
            if (item.caption.isEmpty()) {
                menu->addSeparator();
            } else if (!item.children.empty()) {
                // The recursion nests submenus to any depth, and submenus themselves never go
                // through available.
                fill(menu->addMenu(item.caption), item.children);
            } else {
                menu->addAction(leaf(item, menu));
            }
        }
    }
};

}  // namespace

QMenuBar* buildMainMenu(QWidget* parent, const std::function<bool(const QString&)>& available,
                        const std::function<void(const QString&)>& triggered) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const Builder builder{available, triggered};
    for (const MenuItem& item : menuTable()) {
        QAction* topLevel = nullptr;
        if (item.children.empty()) {
            topLevel = builder.leaf(item, bar);
            bar->addAction(topLevel);
        } else {
            QMenu* menu = bar->addMenu(item.caption);
            builder.fill(menu, item.children);
            topLevel = menu->menuAction();
        }
        // Every top-level entry, Exit and each submenu included, starts disabled whatever
        // available returns; only the inner actions carry the result of available.
        topLevel->setEnabled(false);
    }
    return bar;
}

}  // namespace solvendix::ui
