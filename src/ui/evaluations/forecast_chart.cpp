/*
 * Draws a Forecast as a Qt chart. Step lines show the actual and planned balance, with shading
 * below zero, a zero line, a dashed overdraft limit and a dotted line at today. showForecast
 * builds a new QChart on every call and derives the date range from the rows and today and the
 * value range from both balances and the overdraft. replaceChart then swaps the chart into the
 * view and deletes the old one. stepPoints_ records how many points the planned line has.
 */
#include "ui/evaluations/forecast_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace solvendix::ui {
namespace {

// Day numbers count from 30.12.1899.
qreal chartTime(int day) {
    // Local time at noon: day 2 gives 1.1.1900 12:00, expressed as milliseconds since the epoch.
    return static_cast<qreal>(QDateTime(QDate(1899, 12, 30).addDays(day), QTime(12, 0)).toMSecsSinceEpoch());
}

// One step a day: the balance before the day's movements, then after them.
QLineSeries* stepSeries(const Forecast& forecast, float opening, float ForecastRow::*balance, const QString& name) {
    auto* series = new QLineSeries;
    series->setName(name);
    float before = opening;
    for (std::size_t i = 0; i < forecast.rows.size(); ++i) {
        const ForecastRow& row = forecast.rows[i];
        // Only the last row of each day counts, so each day shows its closing balance; the rows
        // must come grouped by day.
        const bool lastOfDay = i + 1 == forecast.rows.size() || forecast.rows[i + 1].day != row.day;
        if (!lastOfDay) continue;
        series->append(chartTime(row.day), before);
        // Two points at the same time make the vertical step. Opening 100 and day 10 rows ending
        // at 50 give (10, 100) and (10, 50), and the next day starts from 50.
        series->append(chartTime(row.day), row.*balance);
        before = row.*balance;
    }
    return series;
}

QLineSeries* horizontal(qreal from, qreal to, qreal value) {
    auto* line = new QLineSeries;
    line->append(from, value);
    line->append(to, value);
    return line;
}

}  // namespace

TForm_Liqui_Grafik::TForm_Liqui_Grafik(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm_Liqui_Grafik"));
    setWindowTitle(QStringLiteral("Solvendix - Liquiditäts-Grafik"));
    auto* layout = new QVBoxLayout(this);
    view_ = new QChartView(this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(860, 480);
    layout->addWidget(view_);
}

void TForm_Liqui_Grafik::showForecast(const Forecast& forecast, double today) {
    auto* chart = new QChart;
    chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    chart->setLocalizeNumbers(true);
    chart->setTitle(QStringLiteral("Liquidität: Ist-Stand und Soll-Stand"));
    // today is truncated to a whole day number.
    const int todayDay = static_cast<int>(today);
    if (forecast.rows.empty()) {
        // With no rows the chart has only this title and no series, and it still replaces the old
        // chart.
        chart->setTitle(QStringLiteral("Keine Kontobewegungen"));
        stepPoints_ = 0;
        replaceChart(chart);
        return;
    }
    // One day of margin around the rows and today: rows on days 100 to 130 with today 90 give days
    // 89 to 131. front and back are taken as the earliest and latest days.
    const int firstDay = std::min(forecast.rows.front().day, todayDay) - 1;
    const int lastDay = std::max(forecast.rows.back().day, todayDay) + 1;
    const qreal from = chartTime(firstDay);
    const qreal to = chartTime(lastDay);

    QLineSeries* actual = stepSeries(forecast, forecast.opening.Betrag, &ForecastRow::actual, QStringLiteral("Ist-Stand"));
    QLineSeries* planned =
        stepSeries(forecast, forecast.opening.Betrag, &ForecastRow::planned, QStringLiteral("Soll-Stand"));
    // The actual series has the same count, because both are built from the same rows.
    stepPoints_ = static_cast<int>(planned->count());
    actual->setPen(QPen(QColor(0, 110, 0), 2));
    planned->setPen(QPen(QColor(0, 70, 200), 2));

    // The value range always includes 0 and the overdraft limit.
    qreal low = std::min<qreal>(-forecast.overdraft, 0);
    qreal high = 0;
    for (const QPointF& p : planned->points()) low = std::min(low, p.y()), high = std::max(high, p.y());
    for (const QPointF& p : actual->points()) low = std::min(low, p.y()), high = std::max(high, p.y());
    // A 5 % margin of the span, at least 1: -500 to 1500 gives a margin of 100 and a range of -600
    // to 1600.
    const qreal margin = std::max<qreal>((high - low) * 0.05, 1);
    low -= margin;
    high += margin;

    // The region below zero, shaded.
    auto* below = new QAreaSeries(horizontal(from, to, 0), horizontal(from, to, low));
    below->setName(QStringLiteral("unter null"));
    below->setBrush(QColor(255, 0, 0, 40));
    below->setPen(Qt::NoPen);
    auto* zero = horizontal(from, to, 0);
    zero->setName(QStringLiteral("Null-Linie"));
    zero->setPen(QPen(Qt::black, 1));
    auto* overdraft = horizontal(from, to, -forecast.overdraft);
    overdraft->setName(QStringLiteral("Kontokorrent-Grenze"));
    overdraft->setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    auto* todayLine = new QLineSeries;
    todayLine->setName(QStringLiteral("heute"));
    // Spans the full value range, so it crosses the whole plot.
    todayLine->append(chartTime(todayDay), low);
    todayLine->append(chartTime(todayDay), high);
    todayLine->setPen(QPen(QColor(255, 140, 0), 1, Qt::DotLine));

    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("dd.MM.yyyy"));
    dates->setTitleText(QStringLiteral("Datum"));
    dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));
    auto* euros = new QValueAxis;
    euros->setTitleText(QStringLiteral("Kontostand in Euro"));
    euros->setLabelFormat(QStringLiteral("%.2f"));
    euros->setRange(low, high);
    // This may widen the range to round tick values.
    euros->applyNiceNumbers();
    chart->addAxis(dates, Qt::AlignBottom);
    chart->addAxis(euros, Qt::AlignLeft);
    // Every series is attached to both axes, or it would not follow the shared date and euro
    // ranges.
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{below, zero, overdraft, todayLine, actual, planned}) {
        chart->addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(euros);
    }
    replaceChart(chart);
}

void TForm_Liqui_Grafik::replaceChart(QChart* chart) {
    // The view takes the new chart but only releases the one before.
    QChart* previous = view_->chart();
    view_->setChart(chart);
    // The old chart is deleted only after the view has let go of it.
    delete previous;
}

}  // namespace solvendix::ui
