#include "ui/widgets/amount_field.h"

#include <QLineEdit>

#include "core/amount.h"

namespace solvendix::ui {

void fillEmptyAmount(QLineEdit* field) {
    if (field->text().isEmpty()) field->setText(QString::fromUtf8(kZeroAmountText.data(), kZeroAmountText.size()));
}

Expected<double> readAmountField(QLineEdit* field, const QString& fieldName, EmptyAmount empty) {
    if (empty == EmptyAmount::Zero && field->text().isEmpty()) field->setText(QStringLiteral("0"));
    fillEmptyAmount(field);
    const std::string text = field->text().toStdString();
    auto value = parseAmount(text);
    if (!value)
        return Error{"Das Feld \"" + fieldName.toStdString() + "\" enthält keine gültige Zahl:\r" +
                     notANumberMessage(text)};
    return value;
}

QString amountText(double value) { return QString::fromStdString(formatAmount(value)); }

}  // namespace solvendix::ui
