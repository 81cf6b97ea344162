/*
 * Builds the full-access password window on PasswordChangeForm; its empty help keyword makes the
 * base install no help key, and OK rewrites VollPasswort.
 */
#include "ui/access/form_voll_passw.h"

namespace solvendix::ui {

TForm_Voll_Passw::TForm_Voll_Passw(const AppContext& context, QWidget* parent)
    : PasswordChangeForm(context,
                         {QStringLiteral("Vollzugriff-Passwort"), QStringLiteral("Vollzugriff Passwort ändern"), {},
                          QStringLiteral("Edit_VollP_alt"), QStringLiteral("Edit_VollP1"),
                          QStringLiteral("Edit_VollP2"), &TPasswortRec::VollPasswort},
                         parent) {
    setObjectName(QStringLiteral("TForm_Voll_Passw"));
}

}  // namespace solvendix::ui
