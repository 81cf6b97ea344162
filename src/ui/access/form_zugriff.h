#pragma once
// "Solvendix - Zugriffsrechte": sets the access level and the program password
// switch in the password file. The running program's menu stays as it is until
// the next start.

#include <QDialog>

#include "ui/app/app_context.h"

class QCheckBox;
class QRadioButton;

namespace solvendix::ui {

class TForm_Voll_Passw;

class TForm_Zugriff final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Zugriff(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtnOKClick();
    void BitBtn_PasswortClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& context_;
    QRadioButton* RadioButton_Voll = nullptr;
    QRadioButton* RadioButton_Eingabe = nullptr;
    QCheckBox* CheckBox_ProgPassw = nullptr;
    TForm_Voll_Passw* fullAccessPasswordWindow_ = nullptr;
};

}  // namespace solvendix::ui
