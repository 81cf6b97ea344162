#pragma once
// The overdue invoices: unpaid supplier and customer invoices whose payment
// target lies before today, side by side, in file order. Reads only.

#include <QDialog>

#include "ui/app/app_context.h"

class QShowEvent;

namespace solvendix::ui {

class RecordGridModel;
class StringGrid;

class TForm_ue_Rech final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_ue_Rech(const AppContext& context, QWidget* parent = nullptr);

    // Fills both grids afresh; runs on every showing.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StringGrid* addGroup(const QString& title, const QString& partnerTitle, const QString& gridName,
                         RecordGridModel*& model);
    void fill(RecordGridModel& model, const std::string& path);

    const AppContext& context_;
    StringGrid* suppliersGrid_ = nullptr;
    StringGrid* customersGrid_ = nullptr;
    RecordGridModel* suppliers_ = nullptr;
    RecordGridModel* customers_ = nullptr;
    double today_ = 0;
};

}  // namespace solvendix::ui
