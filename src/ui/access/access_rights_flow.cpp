#include "ui/access/access_rights_flow.h"

#include <QDialog>

#include "access/password.h"
#include "ui/access/password_dlg.h"

namespace solvendix::ui {

void openAccessRights(const AppContext& context, QWidget* parent, TPasswordDlg& passwordDialog,
                      QDialog& accessRightsWindow) {
    const auto record = readPasswordRecord(context.programFolder);
    if (!record) {
        context.platform.showMessage(parent, MessageKind::Error, QString::fromStdString(record.error().message));
        return;
    }
    if (!record->Vollzugriff) {
        // "Abbrechen" leaves an empty entry, which still opens the window when the
        // full-access password is empty.
        passwordDialog.exec();
        if (!passwordMatches(passwordDialog.entry().toStdString(), record->VollPasswort)) return;
    }
    accessRightsWindow.exec();
}

}  // namespace solvendix::ui
