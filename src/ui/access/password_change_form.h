#pragma once
// The common window of TForm_Prog_Passw and TForm_Voll_Passw: the current
// password and the new one twice; OK writes the new encoding into the password file.

#include <QDialog>
#include <string>

#include "access/password.h"
#include "ui/app/app_context.h"

class QLineEdit;

namespace solvendix::ui {

class PasswordChangeForm : public QDialog {
    Q_OBJECT
public:
    struct Design {
        QString caption;
        QString heading;
        QString helpKeyword;  // empty: no help topic
        QString currentField, newField, repeatField;  // object names of the three fields
        std::string TPasswortRec::*password;          // the password this window changes
    };

    // The three fields emptied, the focus in the first.
    void FormActivate();
    void BitBtnOKClick();

protected:
    PasswordChangeForm(const AppContext& context, Design design, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& context_;
    Design design_;
    QLineEdit* current_ = nullptr;
    QLineEdit* new_ = nullptr;
    QLineEdit* repeat_ = nullptr;
};

}  // namespace solvendix::ui
