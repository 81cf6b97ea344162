#include "ui/widgets/ok_cancel_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace solvendix::ui {

// Builds a button box owned by the dialog, with the default button OK in the accept role and
// Abbrechen in the reject role, each named as passed in. Only Abbrechen is connected, to reject.
OkCancelButtons createOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName) {
    OkCancelButtons buttons;
    buttons.box = new QDialogButtonBox(dialog);
    buttons.ok = buttons.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons.ok->setObjectName(okName);
    buttons.ok->setDefault(true);
    buttons.cancel = buttons.box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    buttons.cancel->setObjectName(cancelName);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace solvendix::ui
