#pragma once
// TForm_Kasse_A_Bestand: the opening balance of the cash box and its day. The
// day may not lie after the earliest movement of the cash book.

#include <QDialog>
#include <string>

#include "ui/app/app_context.h"

class QLineEdit;
class QShowEvent;

namespace solvendix::ui {

class DateField;

class TForm_Kasse_A_Bestand final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Kasse_A_Bestand(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showError(const std::string& message);

    const AppContext& context_;
    DateField* date_ = nullptr;
    QLineEdit* amount_ = nullptr;
};

}  // namespace solvendix::ui
