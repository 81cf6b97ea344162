/*
 * A dialog that corrects the opening account balance. FormActivate loads the stored balance, or
 * one assumed when the file is missing, into the date and amount fields. OK checks the date
 * against firstMovementDay_, parses the amount, writes the record and accepts. Any error keeps the
 * dialog open with its input.
 */
#include "ui/evaluations/knt_stand_window.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "bookings/register_amounts.h"
#include "evaluations/forecast.h"
#include "store/settings.h"
#include "ui/bookings/register_layout.h"
#include "ui/platform/help_key.h"
#include "ui/platform/hourglass_cursor.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/key_filters.h"
#include "ui/widgets/ok_cancel_buttons.h"

namespace solvendix::ui {
namespace {

// The same label names the field on screen and in number errors.
constexpr std::string_view kAmountLabel = "Konto-Stand:";

}  // namespace

TForm_Knt_Stand_ber::TForm_Knt_Stand_ber(const AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TForm_Knt_Stand_ber"));
    setWindowTitle(QStringLiteral("Solvendix - Konto-Stand berichtigen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow(this, QStringLiteral("Konto-Stand berichtigen"), {}, context_.platform, {}));

    auto* group = new QGroupBox(QStringLiteral(" Konto-Stand berichtigen "), this);
    auto* fields = new QVBoxLayout(group);
    date_ = new DateField("TForm_Knt_Stand_ber", "DTP_Datum", group);
    date_->setObjectName(QStringLiteral("DTP_Datum"));
    amount_ = new QLineEdit(group);
    amount_->setObjectName(QStringLiteral("Edit_Knt_Stand"));
    amount_->setAlignment(Qt::AlignRight);
    filterAmountKeys(amount_);
    auto* dateLabel = new QLabel(QStringLiteral("Datum:"), group);
    dateLabel->setBuddy(date_);
    // A string_view need not end in a null character, so its length is passed explicitly.
    auto* amountLabel = new QLabel(QString::fromUtf8(kAmountLabel.data(), kAmountLabel.size()), group);
    amountLabel->setBuddy(amount_);
    for (QWidget* w : {static_cast<QWidget*>(dateLabel), static_cast<QWidget*>(date_),
                       static_cast<QWidget*>(amountLabel), static_cast<QWidget*>(amount_)})
        fields->addWidget(w);
    colourOnFocus(date_);
    colourOnFocus(amount_);
    layout->addWidget(group);

    const OkCancelButtons buttons = createOkCancelButtons(this, QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"));
    // Default, so Enter runs BitBtn1Click; the dialog accepts only from there.
    buttons.ok->setDefault(true);
    layout->addWidget(buttons.box);
    connect(buttons.ok, &QPushButton::clicked, this, &TForm_Knt_Stand_ber::BitBtn1Click);
    installHelpKey(this, context_.platform, QStringLiteral("Liquidations-Vorschau"));
}

void TForm_Knt_Stand_ber::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system and must not reload the fields.
    if (!event->spontaneous()) FormActivate();
}

void TForm_Knt_Stand_ber::FormActivate() {
    amount_->setFocus(Qt::OtherFocusReason);
    auto folder = VZ_lesen(context_.programFolder);
    // On a read error the fields keep whatever they held.
    if (!folder) return showError(folder.error().message);
    const auto opening = readOpeningBalance(*folder, context_.clock.today(), OpeningBalanceFile::AssumeIfMissing,
                                            context_.platform.fileWait());
    if (!opening) return showError(opening.error().message);
    date_->setDayNumber(opening->Datum);
    amount_->setText(amountText(opening->Betrag));
}

void TForm_Knt_Stand_ber::BitBtn1Click() {
    // A date that openingBalanceDateAllowed rejects against firstMovementDay_ is refused, with its
    // help context, and the cursor goes to the date.
    if (!openingBalanceDateAllowed(date_->dayNumber(), firstMovementDay_)) {
        showError(std::string(kOpeningBalanceAfterFirstRow), kAccountBalanceHelpContext);
        date_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty field is no number here: nothing is stored that the user did not type.
    const std::string text = amount_->text().toStdString();
    auto amount = text.empty() ? Expected<float>(Error{notANumberInField(kAmountLabel, text)})
                               : parseSingleEntryAmount(kAmountLabel, text);
    if (!amount) {
        showError(amount.error().message);
        amount_->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto folder = VZ_lesen(context_.programFolder);
    if (!folder) return showError(folder.error().message);
    TKntStandRec record;
    record.Betrag = *amount;
    record.Datum = date_->dayNumber();
    // A failed write keeps the dialog open with what was typed.
    if (const auto written = writeOpeningBalance(*folder, record, context_.platform.fileWait()); !written)
        return showError(written.error().message);
    accept();
}

void TForm_Knt_Stand_ber::showError(const std::string& message, int helpContext) {
    // The help context is passed on, so the message box can open the matching help.
    context_.platform.showMessage(this, MessageKind::Error, QString::fromStdString(message), MessageButtons::Ok,
                                  helpContext);
}

}  // namespace solvendix::ui
