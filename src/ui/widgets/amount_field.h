#pragma once
// Reading and showing amounts in line edits.
//
//     auto netto = readAmountField(ui.editNetto, "Netto");
//     if (!netto) { platform.showMessage(this, MessageKind::Error, toQString(netto.error())); return; }
//     record.Netto = static_cast<float>(*netto);

#include <QString>

#include "core/expected.h"

class QLineEdit;

namespace solvendix::ui {

enum class EmptyAmount {
    ZeroWithCents,  // an empty field is first set to "0,00"
    Zero,           // an empty field is first set to "0" (staff window)
};

// An empty amount or rate field shows "0,00", as it counts when saved.
void fillEmptyAmount(QLineEdit* field);

// The field's amount for saving. An empty field is filled in first (so it shows
// what is saved); a text that is no number gives the German message
// "Das Feld "<name>" enthält keine gültige Zahl:\r'<text>' ist kein gültiger Gleitkommawert",
// an amount too large for the display one that says so.
Expected<double> readAmountField(QLineEdit* field, const QString& fieldName,
                                 EmptyAmount empty = EmptyAmount::ZeroWithCents);

// "#0.00" with the decimal comma.
QString amountText(double value);

inline QString toQString(const Error& error) { return QString::fromStdString(error.message); }

}  // namespace solvendix::ui
