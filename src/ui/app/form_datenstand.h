#pragma once
// "Solvendix - Datenstand": when the data of the data folder were last changed.

#include <QDialog>

#include "ui/app/app_context.h"

class QLabel;

namespace solvendix::ui {

class TForm_Datenstand final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Datenstand(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& context_;
    QLabel* Label_Datum = nullptr;
    QLabel* Label_Zeit = nullptr;
};

}  // namespace solvendix::ui
