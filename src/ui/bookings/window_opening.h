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
#include <optional>
#include <utility>

#include "core/expected.h"
#include "ui/platform/platform.h"

namespace solvendix::ui {

template <class T>
bool mayOpen(QDialog& window, Platform& platform, const Expected<T>& ready) {
    if (ready) return true;
    platform.showMessage(window.parentWidget(), MessageKind::Error, QString::fromStdString(ready.error().message));
    return false;
}

// What exec() checked before the window appeared, handed once to the showing
// that follows, so opening a window reads its settings once. A window shown
// another way (show(), a test) checks afresh.
//
//     int RegisterWindow::exec() {
//         return opening_.exec(*this, context_.platform, openingSettings(), [this] { return QDialog::exec(); });
//     }
//     void RegisterWindow::FormActivate() {
//         auto settings = opening_.take([this] { return openingSettings(); });
template <class T>
class CheckedOpening {
public:
    template <class RunDialog>
    int exec(QDialog& window, Platform& platform, Expected<T> ready, RunDialog&& runDialog) {
        if (!mayOpen(window, platform, ready)) return QDialog::Rejected;
        checked_ = std::move(*ready);
        const int result = runDialog();
        checked_.reset();  // a dialog that was already visible had no showing to take it
        return result;
    }

    template <class Check>
    Expected<T> take(Check&& check) {
        if (auto checked = std::exchange(checked_, std::nullopt)) return std::move(*checked);
        return check();
    }

private:
    std::optional<T> checked_;
};

}  // namespace solvendix::ui
