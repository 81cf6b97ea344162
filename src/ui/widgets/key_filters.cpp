/*
 * Intercepts key presses on a line edit, and on the combo box too for combos. Printable keys and
 * pasted clipboard text are split into single characters, and a core rule decides whether each one
 * is discarded, typed, or replaces the whole text. In a combo box, typed characters are completed
 * from its items, with the added tail selected so the rule still sees only what was typed. For
 * signed amounts, a replacement longer than the field's limit raises the maximum length, and a
 * textChanged hook lowers it again once the text fits.
 */
#include "ui/widgets/key_filters.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/key_filters.h"

namespace solvendix::ui {
namespace {

// Control characters (below 0x20) and DEL make the text non-printable, so keys such as Backspace
// or Tab reach the field unchanged.
bool isPrintable(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

}  // namespace

// The filter is a child of the field, so it lives as long as the field.
void filterAmountKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::Amount); }

void filterAmountKeys(QComboBox* field) {
    Q_ASSERT_X(field->isEditable(), "filterAmountKeys", "the combo box must be editable");
    if (field->lineEdit() == nullptr) return;
    // The combo box's own completer is removed, leaving completeFromItems as the only completion.
    field->setCompleter(nullptr);
    new KeyFilter(field->lineEdit(), KeyFilter::Rule::Amount, field);
}

void filterSignedAmountKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::SignedAmount); }
void filterDigitKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::Digits); }

KeyFilter::KeyFilter(QLineEdit* field, Rule rule, QComboBox* combo)
    : QObject(field), field_(field), combo_(combo), rule_(rule) {
    field->installEventFilter(this);
    if (combo_ != nullptr) combo_->installEventFilter(this);
    // Only signed amounts can raise the limit, so only they need the limit checked on each text
    // change.
    if (rule_ == Rule::SignedAmount) connect(field_, &QLineEdit::textChanged, this, &KeyFilter::restoreTypingLimit);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ && (combo_ == nullptr || watched != combo_)) return false;
    // Leaving the field forgets the completion, so a later key does not mistake a still-selected
    // tail for one the filter added.
    if (event->type() == QEvent::FocusOut) completion_.clear();
    if (event->type() != QEvent::KeyPress || field_->isReadOnly()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QString text;
    if (key->matches(QKeySequence::Paste)) {
        text = QApplication::clipboard()->text();
    } else if (isPrintable(key->text())) {
        text = key->text();
    } else {
        // A non-character key such as an arrow or Backspace ends the completion and then reaches
        // the field as usual.
        completion_.clear();
        return false;
    }
    // Each pasted character goes through the rule on its own, against the text as it stands after
    // the previous one. The key event is consumed even if no character is accepted.
    for (const char32_t character : text.toUcs4()) typeCharacter(character);
    return true;
}

QString KeyFilter::typedText() const {
    // A completion the filter added is still selected: the next key replaces it.
    const QString text = field_->text();
    if (!completion_.isEmpty() && field_->hasSelectedText() && field_->selectedText() == completion_ &&
        field_->selectionEnd() == text.size())
        return text.left(field_->selectionStart());
    return text;
}

void KeyFilter::completeFromItems() {
    completion_.clear();
    const QString typed = field_->text();
    // Completes only in a combo box, with something typed and the cursor at the end of the text.
    if (combo_ == nullptr || typed.isEmpty() || field_->cursorPosition() != typed.size()) return;
    const int item = combo_->findText(typed, Qt::MatchStartsWith);
    if (item < 0) return;
    const QString full = combo_->itemText(item);
    // No completion when the item adds nothing or would exceed the field's limit.
    if (full.size() <= typed.size() || full.size() > field_->maxLength()) return;
    field_->setText(full);
    field_->setSelection(static_cast<int>(typed.size()), static_cast<int>(full.size() - typed.size()));
    completion_ = field_->selectedText();
}

void KeyFilter::typeCharacter(char32_t character) {
    const std::string current = typedText().toStdString();
    KeyDecision decision;
    switch (rule_) {
        case Rule::Amount: decision = amountKey(current, character); break;
        case Rule::SignedAmount: decision = signedAmountKey(current, character); break;
        case Rule::Digits: decision = digitKey(character); break;
    }
    switch (decision.kind) {
        case KeyDecision::Kind::Discard: break;
        case KeyDecision::Kind::Type:
            // insert replaces any selection, so a typed character overwrites a selected
            // completion.
            field_->insert(QString::fromUcs4(&decision.character, 1));
            completeFromItems();
            break;
        case KeyDecision::Kind::ReplaceText: replaceText(QString::fromStdString(decision.text)); break;
    }
}

void KeyFilter::replaceText(const QString& text) {
    // The sign goes in front even of a full field; the limit makes room for it
    // until the sign is gone again.
    if (text.size() > field_->maxLength()) {
        // Only the first raise records the limit, so a second raise does not overwrite the
        // original with the raised value.
        if (raisedFromLimit_ == 0) raisedFromLimit_ = field_->maxLength();
        field_->setMaxLength(static_cast<int>(text.size()));
    }
    // As if typed: one undo step, textEdited is emitted, the caret ends up last.
    field_->selectAll();
    field_->insert(text);
}

void KeyFilter::restoreTypingLimit() {
    // The limit is restored only when a raise is pending, no minus sign remains and the text fits
    // the original limit again.
    if (raisedFromLimit_ == 0 || field_->text().contains(QLatin1Char('-')) ||
        field_->text().size() > raisedFromLimit_)
        return;
    field_->setMaxLength(raisedFromLimit_);
    raisedFromLimit_ = 0;
}

}  // namespace solvendix::ui
