/*
 * Builds and shows the liquidity forecast dialog: a grid over a ForecastGridModel, a summary
 * label, the opening-balance panel, and buttons to correct the balance, open the chart, export
 * CSV, reset the columns and close. Each program-initiated show runs FormActivate, which reads the
 * settings and data folder, builds the forecast and passes it to showForecast. showForecast moves
 * the forecast into the model, which then owns it; forecast(), the chart and the export all read
 * it from there. Correcting the balance opens the opening-balance dialog, then rebuilds.
 */
#include "ui/evaluations/liqui_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>
#include <sstream>

#include "core/amount.h"
#include "core/record_codec.h"
#include "evaluations/forecast_table.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/evaluations/forecast_chart.h"
#include "ui/evaluations/forecast_grid_model.h"
#include "ui/evaluations/knt_stand_window.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/grid_cell_delegate.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/string_grid.h"

namespace solvendix::ui {
namespace {

constexpr int kWindowWidth = 894;
constexpr int kGridWidth = 869;
constexpr int kHeaderHeight = 40;
// One width per forecast column, in column order; used when the grid is built and again by
// BitBtn_ausrichtenClick to restore the layout.
constexpr int kColumnWidths[kForecastColumns] = {85, 30, 230, 65, 75, 85, 85, 85, 85};

// The titles break where the stored title has a '\r'.
std::vector<GridColumn> gridColumns() {
    std::vector<GridColumn> columns;
    for (int c = 0; c < kForecastColumns; ++c) {
        const std::string_view title = forecastColumnTitle(static_cast<ForecastColumn>(c));
        // Header text breaks only at '\n', so each stored '\r' is replaced here; the header's
        // TextWordWrap alignment then keeps both parts.
        columns.push_back({qt(title).replace(QLatin1Char('\r'), QLatin1Char('\n')), kColumnWidths[c]});
    }
    return columns;
}

// Negative amounts stay red in the selected row too.
class ForecastCellDelegate final : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    // Works on a copy of the option, so only this cell's palette changes.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        // When the model gives no foreground colour, the selected row keeps the style's usual
        // highlighted text colour.
        if (const QVariant colour = index.data(Qt::ForegroundRole); colour.isValid())
            cell.palette.setColor(QPalette::HighlightedText, colour.value<QColor>());
        GridCellDelegate::paint(painter, cell, index);
    }
};

}  // namespace

TForm_Liqui::TForm_Liqui(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    buildWindow();
    // Created once and owned by this window; every balance correction reuses the same dialog.
    openingWindow_ = new TForm_Knt_Stand_ber(context_, this);
    installHelpKey(this, context_.platform, QStringLiteral("Liquidations-Vorschau"));
}

void TForm_Liqui::buildWindow() {
    setObjectName(QStringLiteral("TForm_Liqui"));
    setWindowTitle(QStringLiteral("Solvendix - Liquiditäts-Vorschau"));
    setModal(true);
    setMinimumWidth(kWindowWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("Liquiditäts-Vorschau"), {}, context_.platform, {}));

    const std::vector<GridColumn> columns = gridColumns();
    grid_ = new StringGrid(columns, this);
    grid_->setObjectName(QStringLiteral("StringGrid_Anzeige"));
    model_ = new ForecastGridModel(columnTitles(columns), this);
    grid_->setGridModel(model_);
    grid_->setItemDelegate(new ForecastCellDelegate(grid_));
    grid_->setFixedWidth(kGridWidth);
    grid_->setMinimumHeight(360);
    useCompactFont(grid_);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) | Qt::Alignment(Qt::TextWordWrap));
    layout->addWidget(grid_, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Label_Tiefpunkt"));
    layout->addWidget(summary_);

    auto* row = new QHBoxLayout;
    auto* group = new QGroupBox(QStringLiteral(" Kontostand vor erster Buchung "), this);
    auto* groupLayout = new QHBoxLayout(group);
    openingAmount_ = new QLabel(group);
    openingAmount_->setObjectName(QStringLiteral("Panel_Betrag"));
    openingAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    openingAmount_->setFrameShape(QFrame::Panel);
    openingAmount_->setFrameShadow(QFrame::Sunken);
    openingAmount_->setMinimumWidth(130);
    auto* correct = new QPushButton(QStringLiteral("Kontostand berichtigen"), group);
    correct->setObjectName(QStringLiteral("BitBtn_Knt_St_ber"));
    groupLayout->addWidget(openingAmount_);
    groupLayout->addWidget(correct);
    row->addWidget(group);
    row->addStretch(1);

    const auto button = [this, row](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    QPushButton* chart = button(QStringLiteral("BitBtn_Grafik"), QStringLiteral("Grafik"));
    exportButton_ = button(QStringLiteral("BitBtn_Export"), QStringLiteral("Exportieren…"));
    QPushButton* align = button(QStringLiteral("BitBtn_ausrichten"), QStringLiteral("Spalten ausrichten"));
    QPushButton* close = button(QStringLiteral("BitBtn_Close"), QStringLiteral("&Schließen"));
    layout->addLayout(row);

    connect(correct, &QPushButton::clicked, this, &TForm_Liqui::BitBtn_Knt_St_berClick);
    connect(chart, &QPushButton::clicked, this, &TForm_Liqui::BitBtn_GrafikClick);
    connect(exportButton_, &QPushButton::clicked, this, &TForm_Liqui::BitBtn_ExportClick);
    connect(align, &QPushButton::clicked, this, &TForm_Liqui::BitBtn_ausrichtenClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(kWindowWidth, 560);
}

void TForm_Liqui::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, so the forecast is rebuilt only when the program shows the dialog.
    if (!event->spontaneous()) FormActivate();
}

const Forecast& TForm_Liqui::forecast() const { return model_->forecast(); }

void TForm_Liqui::FormActivate() {
    BitBtn_ausrichtenClick();
    // Starts as an error so the value is defined before the block assigns it.
    Expected<Forecast> built = Error{};
    {
        // Its scope ends with the block, so it is gone before any error or warning message below
        // appears.
        const HourglassCursor hourglass;
        auto read = readSettingsAndFolder(context_.programFolder);
        // A failure to read the settings or the folder becomes the forecast's error, so one check
        // below covers both.
        built = read ? buildForecast(read->settings, read->dataFolder, context_.clock.today(),
                                     OpeningBalanceFile::CreateIfMissing, context_.platform.fileWait())
                     : Expected<Forecast>(read.error());
    }
    if (!built) {
        // Never a half-built forecast presented as complete.
        showForecast(Forecast{});
        summary_->setText(QStringLiteral("Die Vorschau konnte nicht erstellt werden."));
        openingAmount_->clear();
        showError(built.error().message);
        return;
    }
    // Read before the forecast is moved into showForecast.
    const bool warning = built->warning;
    showForecast(std::move(*built));
    if (warning) context_.platform.showMessage(this, MessageKind::Warning, qt(kOpeningBalanceWarning));
}

void TForm_Liqui::showForecast(Forecast forecast) {
    // Copied before `forecast` is moved into the model.
    const std::optional<std::size_t> selected = forecast.selectedRow;
    const std::size_t top = forecast.topRow;
    openingAmount_->setText(QString::fromStdString(formatAmount(forecast.opening.Betrag)) + QStringLiteral(" Euro  "));
    summary_->setText(QString::fromStdString(forecastSummaryText(forecast)));
    model_->setForecast(std::move(forecast));
    exportButton_->setEnabled(!model_->forecast().rows.empty());
    // The first scroll puts topRow at the top, then the selected row is set; a forecast with no
    // selected row leaves the scroll position and selection alone.
    if (selected) {
        grid_->scrollTo(model_->index(static_cast<int>(top), 0), QAbstractItemView::PositionAtTop);
        grid_->setCurrentRow(static_cast<int>(*selected));
    }
    // The chart is only refreshed once BitBtn_GrafikClick has created it.
    if (chart_) chart_->showForecast(model_->forecast(), context_.clock.today());
}

void TForm_Liqui::BitBtn_Knt_St_berClick() {
    const Forecast& shown = model_->forecast();
    // An empty forecast passes no day, so the opening dialog has no later day to check against.
    openingWindow_->setFirstMovementDay(shown.rows.empty() ? std::nullopt : std::optional<int>(shown.rows.front().day));
    openingWindow_->exec();
    // Rebuilds whatever the dialog returned, so a changed opening balance appears straight away.
    FormActivate();
}

// Also runs at the start of every FormActivate, so each showing starts with the fixed widths and a
// 40-pixel header.
void TForm_Liqui::BitBtn_ausrichtenClick() {
    for (int c = 0; c < kForecastColumns; ++c) grid_->setColumnWidth(c, kColumnWidths[c]);
    grid_->horizontalHeader()->setFixedHeight(kHeaderHeight);
    repaint();
}

void TForm_Liqui::BitBtn_GrafikClick() {
    // Created on first use, parented to this window and reused; show and raise keep it non-modal
    // and in front.
    if (!chart_) chart_ = new TForm_Liqui_Grafik(this);
    chart_->showForecast(model_->forecast(), context_.clock.today());
    chart_->show();
    chart_->raise();
}

void TForm_Liqui::BitBtn_ExportClick() {
    const QString path = context_.platform.chooseSaveFile(this, QStringLiteral("Liquiditäts-Vorschau exportieren"),
                                                          QStringLiteral("Liquiditätsvorschau.csv"),
                                                          QStringLiteral("CSV-Dateien (*.csv)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) return;
    std::ostringstream csv;
    writeForecastCsv(csv, model_->forecast(), true);
    const std::string text = csv.str();
    // The CSV text is copied byte for byte, with no encoding conversion at this point.
    const Bytes bytes(text.begin(), text.end());
    // Only a failure is reported; a successful write gives no message.
    if (const auto written = writeWholeFile(path.toStdString(), bytes); !written) showError(written.error().message);
}

void TForm_Liqui::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
