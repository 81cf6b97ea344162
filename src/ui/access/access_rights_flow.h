#pragma once
// The menu entry "Zugriffsrechte": with full access the access rights window opens
// at once; with input rights only it opens after the full-access password.

#include "ui/app/app_context.h"

class QDialog;
class QWidget;

namespace solvendix::ui {

class TPasswordDlg;

void openAccessRights(const AppContext& context, QWidget* parent, TPasswordDlg& passwordDialog,
                      QDialog& accessRightsWindow);

}  // namespace solvendix::ui
