/*
 * Lets the user pick a month and year and print, preview or save the cash report as PDF. Each
 * button calls report(), which reads the data folder and the cash book again, so the output
 * reflects the files at the moment of the click. When the folder or the report cannot be read, or
 * there is nothing to print, report() shows a message and returns nothing, and the button does
 * nothing further.
 */
#include "ui/bookings/kasse_drucken_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bookings/cash_book.h"
#include "core/date.h"
#include "printing/cash_report_pages.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/platform/help_key.h"
#include "ui/printing/print_actions.h"
#include "ui/widgets/focus_colour.h"

namespace solvendix::ui {
namespace {

// Shared by the help key; the heading passes its own text.
const QString kHelpTopic = QStringLiteral("Kassenbericht drucken");

// QSpinBox keeps its value inside the range, so the report never receives a month outside 1 to 12
// or a year outside 1990 to 2300. Each field changes colour while it has the focus.
QSpinBox* numberField(const QString& name, int minimum, int maximum, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setRange(minimum, maximum);
    colourOnFocus(field);
    return field;
}

}  // namespace

TForm_Kasse_drucken::TForm_Kasse_drucken(const AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Kasse_drucken"));
    setWindowTitle(QStringLiteral("Solvendix - Kassenbericht drucken"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("Kassenbericht drucken"), {}, context_.platform, {}));

    auto* panel = new QGroupBox(QStringLiteral("Ausdruck erstellen für"), this);
    auto* fields = new QFormLayout(panel);
    month_ = numberField(QStringLiteral("SpinEdit_Monat"), 1, 12, panel);
    year_ = numberField(QStringLiteral("SpinEdit_Jahr"), 1990, 2300, panel);
    fields->addRow(QStringLiteral("Monat:"), month_);
    fields->addRow(QStringLiteral("Jahr:"), year_);
    layout->addWidget(panel);

    auto* row = new QHBoxLayout;
    QPushButton* print = registerButton(this, QStringLiteral("BitBtn_Print"), QStringLiteral("Drucken"));
    QPushButton* preview = registerButton(this, QStringLiteral("BitBtn_Preview"), QStringLiteral("Vorschau"));
    QPushButton* pdf = registerButton(this, QStringLiteral("BitBtn_Pdf"), QStringLiteral("als PDF speichern"));
    QPushButton* close = registerButton(this, QStringLiteral("BitBtn_Close"), QStringLiteral("&Schließen"));
    // The three output buttons sit on the left and the close button on the right, after the
    // stretch.
    for (QPushButton* button : {print, preview, pdf}) row->addWidget(button);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(print, &QPushButton::clicked, this, &TForm_Kasse_drucken::BitBtn_PrintClick);
    connect(preview, &QPushButton::clicked, this, &TForm_Kasse_drucken::BitBtn_PreviewClick);
    connect(pdf, &QPushButton::clicked, this, &TForm_Kasse_drucken::BitBtn_PdfClick);
    // Closing rejects the dialog; no button accepts it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    installHelpKey(this, context_.platform, kHelpTopic);
}

void TForm_Kasse_drucken::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows started by the program reset the month and year.
    if (!event->spontaneous()) FormActivate();
}

void TForm_Kasse_drucken::FormActivate() {
    // The default is the current month of the program's clock.
    const CivilDate today = civilDateOf(context_.clock.today());
    month_->setValue(today.month);
    year_->setValue(today.year);
    month_->setFocus(Qt::OtherFocusReason);
}

// Returns nullopt in three cases, each after a message: the folder cannot be read, the cash report
// cannot be read, or the month has nothing to print.
std::optional<printing::PrintedDocument> TForm_Kasse_drucken::report() {
    Platform& platform = context_.platform;
    const auto folder = VZ_lesen(context_.programFolder);
    if (!folder) {
        platform.showMessage(this, MessageKind::Error, QString::fromStdString(folder.error().message));
        return std::nullopt;
    }
    // Today is passed in along with the chosen month and year, taken from the program's clock.
    auto read = printing::readCashReport(CashBook(*folder), month_->value(), year_->value(), context_.clock.today(),
                                         platform.fileWait());
    if (!read) {
        platform.showMessage(this, MessageKind::Error, QString::fromStdString(read.error().message));
        return std::nullopt;
    }
    // A non-empty nothingToPrint text means there is no document; it is shown as information, not
    // as an error.
    if (!read->nothingToPrint.empty()) {
        platform.showMessage(this, MessageKind::Information, QString::fromStdString(read->nothingToPrint));
        return std::nullopt;
    }
    // The document is moved out, since the read result is discarded.
    return std::move(read->document);
}

void TForm_Kasse_drucken::BitBtn_PrintClick() {
    // Each output button builds its own report, so printing after a preview reads the files again.
    if (auto document = report()) printDocument(context_, this, *document);
}

void TForm_Kasse_drucken::BitBtn_PreviewClick() {
    if (auto document = report()) previewDocument(context_, this, *document);
}

void TForm_Kasse_drucken::BitBtn_PdfClick() {
    if (auto document = report()) saveDocumentAsPdf(context_, this, *document);
}

}  // namespace solvendix::ui
