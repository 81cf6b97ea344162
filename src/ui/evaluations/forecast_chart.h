#pragma once
// The forecast as a chart: the actual and the planned balance over the dates of
// the forecast as step lines, the zero line and the overdraft line, the region
// below zero marked and today marked. It follows every build of the forecast
// window that opened it.

#include <QDialog>

#include "evaluations/forecast.h"

class QChart;
class QChartView;

namespace solvendix::ui {

class TForm_Liqui_Grafik final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Liqui_Grafik(QWidget* parent = nullptr);

    void showForecast(const Forecast& forecast, double today);

    // What the chart shows, for a look from outside (tests).
    int stepPoints() const { return stepPoints_; }

private:
    void replaceChart(QChart* chart);

    QChartView* view_ = nullptr;
    int stepPoints_ = 0;
};

}  // namespace solvendix::ui
