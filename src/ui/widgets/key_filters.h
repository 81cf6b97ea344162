#pragma once
// Key filters for line edits. Typed characters are checked before they reach the
// field; refused ones are dropped silently. Keys that are not characters (Tab,
// Enter, arrows, Delete, shortcuts) pass unchanged, and pasted text goes through
// the same check character by character.
//
//     filterAmountKeys(ui.editNetto);        // digits and one decimal comma ("." types ",")
//     filterSignedAmountKeys(ui.editNetto);  // as above, plus a leading minus sign
//     filterDigitKeys(ui.editPNr);           // digits only

#include <QObject>

class QLineEdit;

namespace solvendix::ui {

void filterAmountKeys(QLineEdit* field);
void filterSignedAmountKeys(QLineEdit* field);
void filterDigitKeys(QLineEdit* field);

// The event filter behind the three functions; it belongs to the field.
class KeyFilter final : public QObject {
    Q_OBJECT

public:
    enum class Rule { Amount, SignedAmount, Digits };
    KeyFilter(QLineEdit* field, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeCharacter(char32_t character);

    QLineEdit* field_;
    Rule rule_;
};

}  // namespace solvendix::ui
