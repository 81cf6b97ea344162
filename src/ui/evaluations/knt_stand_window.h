#pragma once
// TForm_Knt_Stand_ber: the opening balance of the bank account, the amount and
// day the forecast starts from. Opened from the forecast window, which hands
// it the day of the forecast's first movement: the opening balance must lie
// before it.

#include <QDialog>
#include <optional>
#include <string>

#include "ui/app/app_context.h"

class QLineEdit;
class QShowEvent;

namespace solvendix::ui {

class DateField;

class TForm_Knt_Stand_ber final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Knt_Stand_ber(const AppContext& context, QWidget* parent = nullptr);

    // The calendar day of the forecast's first row; none for an empty forecast.
    void setFirstMovementDay(std::optional<int> day) { firstMovementDay_ = day; }

    void FormActivate();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showError(const std::string& message, int helpContext = 0);

    const AppContext& context_;
    std::optional<int> firstMovementDay_;
    DateField* date_ = nullptr;
    QLineEdit* amount_ = nullptr;
};

}  // namespace solvendix::ui
