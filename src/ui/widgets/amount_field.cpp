#include "ui/widgets/amount_field.h"

#include <QLineEdit>

#include "core/amount.h"

namespace solvendix::ui {

Expected<double> readAmountField(QLineEdit* field, const QString& fieldName, EmptyAmount empty) {
    if (field->text().isEmpty())
        field->setText(empty == EmptyAmount::Zero ? QStringLiteral("0") : QStringLiteral("0,00"));
    const std::string text = field->text().toStdString();
    auto value = parseAmount(text);
    if (!value)
        return Error{"Das Feld \"" + fieldName.toStdString() + "\" enthält keine gültige Zahl:\r" +
                     notANumberMessage(text)};
    return value;
}

QString amountText(double value) { return QString::fromStdString(formatAmount(value)); }

}  // namespace solvendix::ui
