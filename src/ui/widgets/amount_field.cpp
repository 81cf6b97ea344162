/*
 * Line-edit helpers. They bring an empty field's shown text in line with the amount that is saved
 * before handing the text to the amount parser, and they format values for display.
 */
#include "ui/widgets/amount_field.h"

#include <QLineEdit>

#include "bookings/register_amounts.h"
#include "core/amount.h"

namespace solvendix::ui {

void fillEmptyAmount(QLineEdit* field) {
    if (field->text().isEmpty()) field->setText(QString::fromUtf8(kZeroAmountText.data(), kZeroAmountText.size()));
}

Expected<double> readAmountField(QLineEdit* field, const QString& fieldName, EmptyAmount empty) {
    // In Zero mode an empty field becomes "0", so fillEmptyAmount below no longer finds it empty.
    if (empty == EmptyAmount::Zero && field->text().isEmpty()) field->setText(QStringLiteral("0"));
    fillEmptyAmount(field);
    return parseEntryAmount(fieldName.toStdString(), field->text().toStdString());
}

QString amountText(double value) { return QString::fromStdString(formatAmount(value)); }

}  // namespace solvendix::ui
