#pragma once
// A booking window that cannot be used (no settings, no data folder, a file
// that cannot be created) does not appear at all: the reason is shown over the
// window that wanted to open it.
//
//     int RegisterWindow::exec() {
//         return mayOpen(*this, context_.platform, openingSettings()) ? QDialog::exec() : QDialog::Rejected;
//     }

#include <QDialog>
#include <QString>

#include "core/expected.h"
#include "ui/platform/platform.h"

namespace solvendix::ui {

template <class T>
bool mayOpen(QDialog& window, Platform& platform, const Expected<T>& ready) {
    if (ready) return true;
    platform.showMessage(window.parentWidget(), MessageKind::Error, QString::fromStdString(ready.error().message));
    return false;
}

}  // namespace solvendix::ui
