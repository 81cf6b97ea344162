#pragma once
// The "OK" (default button) and "Abbrechen" (Esc, closes without saving) pair at
// the foot of the settings and password dialogs.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace solvendix::ui {

struct OkCancelButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// "Abbrechen" rejects the dialog; the caller connects "OK" to its own handler.
OkCancelButtons createOkCancelButtons(QDialog* dialog, const QString& okName = QStringLiteral("BitBtnOK"),
                                      const QString& cancelName = QStringLiteral("BitBtnCancel"));

}  // namespace solvendix::ui
