/*
 * Polls every 10 ms for the active modal dialog with the wanted object name and runs the action on
 * it inside that dialog's own event loop. The returned shared flag tells the test whether it was
 * seen.
 */
#include "ui/support/modal_window.h"

#include <QApplication>
#include <QTimer>

namespace solvendix::ui::testing {

std::shared_ptr<bool> whenModalShown(const QString& objectName, std::function<void(QDialog&)> action) {
    auto seen = std::make_shared<bool>(false);
    auto attempts = std::make_shared<int>(0);
    // The timer has no parent and deletes itself with deleteLater once it stops.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool expected = dialog && dialog->objectName() == objectName && dialog->isVisible();
        // After 200 ticks, about two seconds, it gives up and rejects whatever modal dialog is
        // open, so the click that opened it returns.
        if (expected || ++*attempts > 200) {
            timer->stop();
            timer->deleteLater();
            if (expected) {
                *seen = true;
                action(*dialog);
            } else if (dialog) {
                dialog->reject();
            }
        }
    });
    timer->start(10);
    return seen;
}

}  // namespace solvendix::ui::testing
