#pragma once
// TForm_Liqui: the liquidity forecast. Every showing builds it afresh from the
// record files (the core's buildForecast); the window shows the rows with their
// four running balances, the opening balance, the lowest point from today on,
// and offers the chart and the CSV export.

#include <QDialog>
#include <string>

#include "evaluations/forecast.h"
#include "ui/app/app_context.h"

class QLabel;
class QPushButton;
class QShowEvent;

namespace solvendix::ui {

class ForecastGridModel;
class StringGrid;
class TForm_Knt_Stand_ber;
class TForm_Liqui_Grafik;

class TForm_Liqui final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Liqui(const AppContext& context, QWidget* parent = nullptr);

    // Builds the forecast and shows it.
    void FormActivate();
    void BitBtn_Knt_St_berClick();
    void BitBtn_ausrichtenClick();
    void BitBtn_GrafikClick();
    void BitBtn_ExportClick();

    const Forecast& forecast() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showForecast(Forecast forecast);
    void showError(const std::string& message);

    const AppContext& context_;
    ForecastGridModel* model_ = nullptr;
    StringGrid* grid_ = nullptr;
    QLabel* openingAmount_ = nullptr;  // Panel_Betrag
    QLabel* summary_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    TForm_Knt_Stand_ber* openingWindow_ = nullptr;
    TForm_Liqui_Grafik* chart_ = nullptr;
};

}  // namespace solvendix::ui
