/*
 * Installs an event filter, owned by the button, that clicks the enabled button on Return or
 * Enter. The key is consumed even when the button is disabled.
 */
#include "ui/widgets/return_presses_button.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace solvendix::ui {
namespace {

class ReturnPresses final : public QObject {
public:
    explicit ReturnPresses(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Any modifier other than the keypad one, such as Shift, lets the key pass on; keypad
        // Enter still counts.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (button_->isEnabled()) button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void returnPressesButton(QAbstractButton* button) { button->installEventFilter(new ReturnPresses(button)); }

}  // namespace solvendix::ui
