#pragma once
// "Programm-Passwort": changes the program password asked at start.

#include "ui/access/password_change_form.h"

namespace solvendix::ui {

class TForm_Prog_Passw final : public PasswordChangeForm {
    Q_OBJECT
public:
    explicit TForm_Prog_Passw(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace solvendix::ui
