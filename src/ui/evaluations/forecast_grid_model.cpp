/*
 * A GridModel over one Forecast. Column alignment is set once in the constructor, and cell text is
 * formatted on demand by forecastCellText. data colours money cells red when their text starts
 * with a minus sign, and passes every other request to GridModel.
 */
#include "ui/evaluations/forecast_grid_model.h"

#include <QColor>

namespace solvendix::ui {
namespace {

bool isMoney(int column) {
    const auto c = static_cast<ForecastColumn>(column);
    // Relies on enum order: Amount, plus every column from ActualWithOverdraft onwards.
    return c == ForecastColumn::Amount || c >= ForecastColumn::ActualWithOverdraft;
}

}  // namespace

ForecastGridModel::ForecastGridModel(const QStringList& titles, QObject* parent) : GridModel(titles, parent) {
    for (int c = 0; c < kForecastColumns; ++c) {
        const auto column = static_cast<ForecastColumn>(c);
        // Money is right-aligned, the text column left-aligned and the rest centred.
        setColumnAlignment(c, isMoney(c) ? Qt::AlignRight : column == ForecastColumn::Text ? Qt::AlignLeft : Qt::AlignHCenter);
    }
}

void ForecastGridModel::setForecast(Forecast forecast) {
    // A full reset, because every row may differ.
    beginResetModel();
    forecast_ = std::move(forecast);
    endResetModel();
}

// An empty forecast still shows its one empty row.
int ForecastGridModel::rows() const { return std::max<int>(1, static_cast<int>(forecast_.rows.size())); }

QString ForecastGridModel::cell(int row, int column) const {
    // Out-of-range cells are empty, which is what the single row of an empty forecast shows.
    if (row < 0 || static_cast<std::size_t>(row) >= forecast_.rows.size() || column < 0 || column >= kForecastColumns)
        return {};
    return QString::fromStdString(forecastCellText(forecast_, static_cast<std::size_t>(row), static_cast<ForecastColumn>(column)));
}

QVariant ForecastGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::ForegroundRole && index.isValid() && isMoney(index.column())) {
        const QString text = cell(index.row(), index.column());
        // Negative values are red; non-negative ones return no value and keep the view's default
        // colour.
        if (text.startsWith(QLatin1Char('-'))) return QColor(255, 0, 0);
        return {};
    }
    return GridModel::data(index, role);
}

}  // namespace solvendix::ui
