#pragma once
// Key filters for line edits and editable combo boxes. Typed characters are
// checked before they reach the field; refused ones are dropped silently. Keys
// that are not characters (Tab, Enter, arrows, Delete, shortcuts) pass
// unchanged, and pasted text goes through the same check character by character.
//
//     filterAmountKeys(ui.editNetto);        // digits and one decimal comma ("." types ",")
//     filterAmountKeys(ui.comboMwSt);        // the same in an editable combo box
//     filterSignedAmountKeys(ui.editNetto);  // as above, plus a leading minus sign
//     filterDigitKeys(ui.editPNr);           // digits only

#include <QObject>

class QComboBox;
class QLineEdit;

namespace solvendix::ui {

void filterAmountKeys(QLineEdit* field);
// The combo box must be editable. A typed start is completed with the first item
// that begins with it (typing 7 shows "7,00" with ",00" selected); the rules then
// look at what was typed, so "7.5" still types 7,5 over the completion.
void filterAmountKeys(QComboBox* field);
void filterSignedAmountKeys(QLineEdit* field);
void filterDigitKeys(QLineEdit* field);

// The event filter behind these functions; it belongs to the line edit.
class KeyFilter final : public QObject {
    Q_OBJECT

public:
    enum class Rule { Amount, SignedAmount, Digits };
    // `combo`, when given, is the editable combo box the line edit belongs to.
    // The combo box keeps the focus and hands typed keys straight to its line
    // edit's event handler, past any filter on the line edit, so the filter
    // watches the combo box as well.
    KeyFilter(QLineEdit* field, Rule rule, QComboBox* combo = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeCharacter(char32_t character);
    QString typedText() const;
    void completeFromItems();
    void replaceText(const QString& text);
    void restoreTypingLimit();

    QLineEdit* field_;
    QComboBox* combo_;
    Rule rule_;
    // The field's own limit while a minus sign put in front of a full field
    // holds the text one character over it; 0 otherwise.
    int raisedFromLimit_ = 0;
    // The selected end the filter completed from the combo box's items, until
    // the next key.
    QString completion_;
};

}  // namespace solvendix::ui
