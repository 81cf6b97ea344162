#pragma once
// The forecast grid's model: the rows of one build, formatted when shown;
// negative amounts and balances are drawn in red.

#include <QStringList>

#include "evaluations/forecast.h"
#include "ui/widgets/grid_model.h"

namespace solvendix::ui {

class ForecastGridModel final : public GridModel {
    Q_OBJECT

public:
    // `titles`: one per ForecastColumn, as the grid shows them.
    ForecastGridModel(const QStringList& titles, QObject* parent = nullptr);

    // Shows a new build (the view is reset: every row may have changed).
    void setForecast(Forecast forecast);
    const Forecast& forecast() const { return forecast_; }

    int rows() const override;
    QString cell(int row, int column) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Forecast forecast_;
};

}  // namespace solvendix::ui
