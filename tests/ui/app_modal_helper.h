#pragma once
// Window tests open modal windows with exec(); a ModalWatch acts on such a
// window from inside its event loop.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace solvendix::ui::testing {

// Waits (inside the running event loop) for a modal window with the given object
// name and runs `action` on it once. A modal window that is not the expected one
// and stays for two seconds is rejected, so a test cannot hang. The watch ends
// with the object.
class ModalWatch {
public:
    ModalWatch(const QString& objectName, std::function<void(QDialog&)> action)
        : objectName_(objectName), action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    bool seen() const { return seen_; }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == objectName_) {
            timer_.stop();
            seen_ = true;
            action_(*dialog);
        } else if (dialog != nullptr && ++strangerPolls_ > 200) {
            strangerPolls_ = 0;
            dialog->reject();
        }
    }

    QString objectName_;
    std::function<void(QDialog&)> action_;
    QTimer timer_;
    bool seen_ = false;
    int strangerPolls_ = 0;
};

}  // namespace solvendix::ui::testing
