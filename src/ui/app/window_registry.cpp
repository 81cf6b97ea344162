/*
 * Maps window class names to the functions that construct them. The table is built on the first
 * call and reused afterwards. Any name it does not list returns nullptr, which the main menu uses
 * to disable entries and TMainform::window uses to create nothing. Each factory returns a new
 * dialog whose parent is the widget passed in.
 */
#include "ui/app/window_registry.h"

#include <map>

#include "ui/access/form_prog_passw.h"
#include "ui/access/form_voll_passw.h"
#include "ui/access/form_zugriff.h"
#include "ui/access/password_dlg.h"
#include "ui/app/form_alte_daten.h"
#include "ui/app/form_bwa.h"
#include "ui/app/form_daten_dir.h"
#include "ui/app/form_datenstand.h"
#include "ui/app/form_info.h"
#include "ui/app/form_param.h"
#include "ui/bookings/kasse_drucken_window.h"
#include "ui/bookings/kasse_window.h"
#include "ui/bookings/register_windows.h"
#include "ui/bookings/steuern_window.h"
#include "ui/evaluations/liqui_window.h"
#include "ui/masterdata/gehalt_window.h"
#include "ui/masterdata/partner_windows.h"
#include "ui/masterdata/personal_window.h"
#include "ui/invoices/invoice_rules_window.h"
#include "ui/invoices/invoice_window.h"
#include "ui/invoices/overdue_window.h"

namespace solvendix::ui {

WindowFactory windowFactory(const QString& className) {
    // Initialised once on first use; since C++11 this initialisation is thread-safe. std::map's
    // initializer-list constructor keeps only the first of two equal names, so an entry listed
    // twice would silently use the earlier factory. Entries are kept in QString order, not in the
    // order written, and the order of listing has no effect on lookup. Adding a window means
    // adding one line here plus its header include above; the class must offer the constructor
    // createWindow calls.
    static const std::map<QString, WindowFactory> kWindows = {
        {QStringLiteral("TForm_Info"), createWindow<TForm_Info>},
        {QStringLiteral("TForm_BWA"), createWindow<TForm_BWA>},
        {QStringLiteral("TForm_Param"), createWindow<TForm_Param>},
        {QStringLiteral("TForm_Datenstand"), createWindow<TForm_Datenstand>},
        {QStringLiteral("TForm_DatenDir"), createWindow<TForm_DatenDir>},
        {QStringLiteral("TForm_alte_Daten"), createWindow<TForm_alte_Daten>},
        {QStringLiteral("TForm_Prog_Passw"), createWindow<TForm_Prog_Passw>},
        {QStringLiteral("TForm_Voll_Passw"), createWindow<TForm_Voll_Passw>},
        {QStringLiteral("TPasswordDlg"), createWindow<TPasswordDlg>},
        {QStringLiteral("TForm_Zugriff"), createWindow<TForm_Zugriff>},
        {QStringLiteral("TForm_Liqui"), createWindow<TForm_Liqui>},
        {QStringLiteral("TForm_Raumkosten"), createWindow<TForm_Raumkosten>},
        {QStringLiteral("TForm_Versicherung"), createWindow<TForm_Versicherung>},
        {QStringLiteral("TForm_Kfz"), createWindow<TForm_Kfz>},
        {QStringLiteral("TForm_WerbeReise"), createWindow<TForm_WerbeReise>},
        {QStringLiteral("TForm_Rep"), createWindow<TForm_Rep>},
        {QStringLiteral("TForm_sonst_Kosten"), createWindow<TForm_sonst_Kosten>},
        {QStringLiteral("TForm_sonst_Erlos"), createWindow<TForm_sonst_Erlos>},
        {QStringLiteral("TForm_Zinsertrag"), createWindow<TForm_Zinsertrag>},
        {QStringLiteral("TForm_Zinsaufwand"), createWindow<TForm_Zinsaufwand>},
        {QStringLiteral("TForm_Kredit"), createWindow<TForm_Kredit>},
        {QStringLiteral("TForm_K_Werte"), createWindow<TForm_K_Werte>},
        {QStringLiteral("TForm_Kasse"), createWindow<TForm_Kasse>},
        {QStringLiteral("TForm_Kasse_drucken"), createWindow<TForm_Kasse_drucken>},
        {QStringLiteral("TForm_Kunde_neu"), createWindow<TForm_Kunde_neu>},
        {QStringLiteral("TForm_Kunde_anz"), createWindow<TForm_Kunde_anz>},
        {QStringLiteral("TForm_Lieferant_neu"), createWindow<TForm_Lieferant_neu>},
        {QStringLiteral("TForm_Lieferanten_anz"), createWindow<TForm_Lieferanten_anz>},
        {QStringLiteral("TForm_Personal"), createWindow<TForm_Personal>},
        {QStringLiteral("TForm_Gehalt"), createWindow<TForm_Gehalt>},
        {QStringLiteral("TForm_Steuern"), createWindow<TForm_Steuern>},
        {QStringLiteral("TForm_Rech"), createWindow<TForm_Rech>},
        {QStringLiteral("TForm_Lieferungen"), createWindow<TForm_Lieferungen>},
        {QStringLiteral("TForm_R_Regeln"), createWindow<TForm_R_Regeln>},
        {QStringLiteral("TForm_L_Regeln"), createWindow<TForm_L_Regeln>},
        {QStringLiteral("TForm_ue_Rech"), createWindow<TForm_ue_Rech>},
    };
    // The match is exact and case-sensitive, so a menu command must spell the class name exactly
    // as listed.
    const auto found = kWindows.find(className);
    return found == kWindows.end() ? nullptr : found->second;
}

}  // namespace solvendix::ui
