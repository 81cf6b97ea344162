#pragma once
// "Solvendix - alte Daten löschen": removes the settled bookings up to a cut-off
// date from every register, folding them into the opening balance (see
// evaluations/purge.h).

#include <QDialog>

#include "ui/app/app_context.h"

namespace solvendix::ui {

class DateField;

class TForm_alte_Daten final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_alte_Daten(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn_loschenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& context_;
    DateField* DTP_Datum = nullptr;
};

}  // namespace solvendix::ui
