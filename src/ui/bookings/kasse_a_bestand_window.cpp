/*
 * Lets the user view and set the cash box's opening balance and its day. Each show that the
 * program starts refills the fields, first with today and an empty amount, then with the stored
 * opening if it can be read. OK parses the amount, saves both values through CashBook and closes
 * the dialog only when the save succeeded and the day is accepted.
 */
#include "ui/bookings/kasse_a_bestand_window.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bookings/cash_book.h"
#include "bookings/register_amounts.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/ok_cancel_buttons.h"

namespace solvendix::ui {
namespace {

// The amount field's label, also named by its error messages.
constexpr std::string_view kAmountLabel = "Anfangs-Bestand in €";

}  // namespace

TForm_Kasse_A_Bestand::TForm_Kasse_A_Bestand(const AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Kasse_A_Bestand"));
    setWindowTitle(QStringLiteral("Solvendix - Kassen - Anfangsbestand"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Heading only; the empty arguments add no extra buttons or text.
    layout->addLayout(headingRow(this, QStringLiteral("Kassen-Anfangsbestand"), {}, context_.platform, {}));

    auto* form = new QFormLayout;
    date_ = new DateField("TForm_Kasse_A_Bestand", "DTP_Datum", this);
    date_->setObjectName(QStringLiteral("DTP_Datum"));
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("Edit_A_Bestand"));
    // Restricts what can be typed into the amount field.
    filterAmountKeys(amount_);
    colourOnFocus(date_);
    colourOnFocus(amount_);
    form->addRow(QStringLiteral("Datum"), date_);
    // The label comes from kAmountLabel, so it reads the same as the error messages. The explicit
    // length is needed because a string_view need not end in a null character.
    form->addRow(QString::fromUtf8(kAmountLabel.data(), static_cast<qsizetype>(kAmountLabel.size())), amount_);
    layout->addLayout(form);

    const OkCancelButtons buttons =
        createOkCancelButtons(this, QStringLiteral("BitBtn_OK"), QStringLiteral("BitBtn_Cancel"));
    layout->addWidget(buttons.box);
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_Kasse_A_Bestand::BitBtn_OKClick);
    installHelpKey(this, context_.platform, QStringLiteral("Anfangsbestand der Kasse"));
}

void TForm_Kasse_A_Bestand::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows caused by the window system, such as restoring from minimised, keep what the user has
    // typed.
    if (!event->spontaneous()) FormActivate();
}

void TForm_Kasse_A_Bestand::FormActivate() {
    // Reset first, so a failed read leaves today and an empty amount rather than the last values
    // shown.
    date_->setDayNumber(context_.clock.today());
    amount_->clear();
    date_->setFocus(Qt::OtherFocusReason);
    auto folder = VZ_lesen(context_.programFolder);
    // showError returns void, so the return statement both reports and leaves.
    if (!folder) return showError(folder.error().message);
    // The first read waits for a busy file without the hourglass.
    const auto opening = CashBook(*folder).readOpening(context_.platform.quietFileWait());
    if (!opening) return showError(opening.error().message);
    date_->setDayNumber(opening->Zahltag);
    amount_->setText(amountText(opening->Kassenstand));
}

void TForm_Kasse_A_Bestand::BitBtn_OKClick() {
    if (amount_->text().isEmpty()) amount_->setText(QStringLiteral("0"));  // shows what is saved
    // The label is passed so any message names the field.
    const auto balance = parseSingleEntryAmount(kAmountLabel, amount_->text().toStdString());
    if (!balance) {
        showError(balance.error().message);
        amount_->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) return showError(folder.error().message);
    const auto outcome =
        CashBook(*folder).saveOpening(date_->dayNumber(), *balance, context_.platform.fileWait());
    if (!outcome) return showError(outcome.error().message);
    // A day after the first movement keeps the dialog open and moves the focus to the date to
    // correct it.
    if (*outcome == CashBook::OpeningOutcome::LaterThanFirstMovement) {
        showError(std::string(kOpeningAfterMovementMessage));
        date_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached only after a successful save.
    accept();
}

void TForm_Kasse_A_Bestand::showError(const std::string& message) {
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message));
}

}  // namespace solvendix::ui
