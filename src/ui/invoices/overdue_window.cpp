/*
 * Shows unpaid supplier and customer invoices whose payment target has passed, in two read-only
 * grids side by side. The constructor builds each half through addGroup, which ties a StringGrid
 * to a RecordGridModel. The model turns each fixed-size invoice record into cell text and keeps
 * only the records that isOverdueRecord accepts against today_. Every showing the program itself
 * makes runs FormActivate, which first takes today_ from the clock and then reloads both models
 * from their files in the data folder.
 */
#include "ui/invoices/overdue_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bookings/invoice_record.h"
#include "evaluations/overdue_invoices.h"
#include "store/record_file.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"

namespace solvendix::ui {
namespace {

// Widths are in pixels; only the partner column's title differs between the supplier and the
// customer grid.
std::vector<GridColumn> overdueColumns(const QString& partnerTitle) {
    return {{QStringLiteral("lfd.-Nr."), 45},
            {QStringLiteral("Rech.-Datum"), 85},
            {partnerTitle, 200},
            {QStringLiteral("Brutto €"), 80},
            {QStringLiteral("Zahlungsziel"), 85}};
}

const QString kHelpTopic = QStringLiteral("überfällige Rechnungen");

}  // namespace

TForm_ue_Rech::TForm_ue_Rech(const AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_ue_Rech"));
    setWindowTitle(QStringLiteral("Solvendix - überfällige Rechnungen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("überfällige Rechnungen"), {}, context_.platform, kHelpTopic));
    auto* groups = new QHBoxLayout;
    suppliersGrid_ = addGroup(QStringLiteral(" überfällige Lieferanten-Rechnungen"), QStringLiteral("Lieferant"),
                              QStringLiteral("StringGrid_Lieferanten"), suppliers_);
    customersGrid_ = addGroup(QStringLiteral(" überfällige Kunden-Rechnungen"), QStringLiteral("Kunde"),
                              QStringLiteral("StringGrid_Kunden"), customers_);
    // addGroup parents each grid to its group box, so the grid's parent widget is the box that
    // gets laid out.
    groups->addWidget(suppliersGrid_->parentWidget());
    groups->addWidget(customersGrid_->parentWidget());
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = registerButton(this, QStringLiteral("BitBtn_close"), QStringLiteral("&Schließen"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    installHelpKey(this, context_.platform, kHelpTopic);
}

// The model is returned through the reference, so the two calls in the constructor set suppliers_
// and customers_.
StringGrid* TForm_ue_Rech::addGroup(const QString& title, const QString& partnerTitle, const QString& gridName,
                                    RecordGridModel*& model) {
    auto* group = new QGroupBox(title, this);
    auto* groupLayout = new QVBoxLayout(group);
    const std::vector<GridColumn> columns = overdueColumns(partnerTitle);
    auto* grid = new StringGrid(columns, group);
    grid->setObjectName(gridName);
    model = new RecordGridModel(columnTitles(columns), TRechnungRec::kSize,
                                [](ByteView record, std::size_t, int column) {
                                    return overdueCellText(decodeRecord<TRechnungRec>(record), column);
                                },
                                this);
    // The filter reads today_ each time it runs, so the rows shown follow the day set by the
    // latest FormActivate.
    model->setFilter([this](ByteView record, std::size_t) { return isOverdueRecord(record, today_); });
    model->setMinimumRows(1);
    grid->setGridModel(model);
    useCompactFont(grid);
    int width = 0;
    for (const GridColumn& column : columns) width += column.width;
    // The width is the sum of the columns plus 24 pixels: 45+85+200+80+85 = 495, giving 519 by
    // 400.
    grid->setMinimumSize(width + 24, 400);
    groupLayout->addWidget(grid);
    return grid;
}

void TForm_ue_Rech::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as un-minimising, so only the
    // program's own showings reread the files.
    if (!event->spontaneous()) FormActivate();
}

// Clearing comes first, so a missing or unreadable file leaves the grid empty instead of keeping
// the previous content. A file that does not exist just gives an empty grid and no message.
void TForm_ue_Rech::fill(RecordGridModel& model, const std::string& path) {
    model.setContent({});
    if (!fileExists(path)) return;
    auto file = RecordFile::open(path, TRechnungRec::kSize, FileAccess::Read, context_.platform.fileWait());
    // An open failure is turned into the same Expected as a read failure, so both reach the single
    // error message below.
    auto content = file ? file->readAll() : Expected<Bytes>(file.error());
    if (!content) {
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(content.error().message));
        return;
    }
    model.setContent(std::move(*content));
}

void TForm_ue_Rech::FormActivate() {
    const HourglassCursor hourglass;
    today_ = context_.clock.today();
    auto folder = VZ_lesen(context_.programFolder);
    // Without a data folder, both grids are emptied and a single error is shown.
    if (!folder) {
        suppliers_->setContent({});
        customers_->setContent({});
        context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(folder.error().message));
        return;
    }
    fill(*suppliers_, *folder + std::string(kSupplierInvoiceFileName));
    fill(*customers_, *folder + std::string(kCustomerInvoiceFileName));
    // After a refill, no row is chosen in either grid.
    suppliersGrid_->setCurrentRow(-1);
    customersGrid_->setCurrentRow(-1);
}

}  // namespace solvendix::ui
