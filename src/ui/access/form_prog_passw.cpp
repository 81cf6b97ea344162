/*
 * Builds the program-password window by handing PasswordChangeForm its captions, help topic, field
 * names and the ProgPasswort member of the password record, which OK rewrites.
 */
#include "ui/access/form_prog_passw.h"

namespace solvendix::ui {

TForm_Prog_Passw::TForm_Prog_Passw(const AppContext& context, QWidget* parent)
    : PasswordChangeForm(context,
                         {QStringLiteral("Programm-Passwort"), QStringLiteral("Programm Passwort ändern"),
                          QStringLiteral("Programm-Passwort ändern"), QStringLiteral("Edit_PP_alt"),
                          QStringLiteral("Edit_PP1"), QStringLiteral("Edit_PP2"), &TPasswortRec::ProgPasswort},
                         parent) {
    setObjectName(QStringLiteral("TForm_Prog_Passw"));
}

}  // namespace solvendix::ui
