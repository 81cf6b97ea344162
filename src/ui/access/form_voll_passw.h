#pragma once
// "Vollzugriff-Passwort": changes the password that protects the access rights.

#include "ui/access/password_change_form.h"

namespace solvendix::ui {

class TForm_Voll_Passw final : public PasswordChangeForm {
    Q_OBJECT
public:
    explicit TForm_Voll_Passw(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace solvendix::ui
