#include "ui/widgets/key_filters.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/key_filters.h"

namespace solvendix::ui {
namespace {

bool isPrintable(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

}  // namespace

void filterAmountKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::Amount); }
void filterSignedAmountKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::SignedAmount); }
void filterDigitKeys(QLineEdit* field) { new KeyFilter(field, KeyFilter::Rule::Digits); }

KeyFilter::KeyFilter(QLineEdit* field, Rule rule) : QObject(field), field_(field), rule_(rule) {
    field->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress || field_->isReadOnly()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QString text;
    if (key->matches(QKeySequence::Paste))
        text = QApplication::clipboard()->text();
    else if (isPrintable(key->text()))
        text = key->text();
    else
        return false;
    for (const char32_t character : text.toUcs4()) typeCharacter(character);
    return true;
}

void KeyFilter::typeCharacter(char32_t character) {
    const std::string current = field_->text().toStdString();
    KeyDecision decision;
    switch (rule_) {
        case Rule::Amount: decision = amountKey(current, character); break;
        case Rule::SignedAmount:
            decision = signedAmountKey(current, character, static_cast<std::size_t>(field_->maxLength()));
            break;
        case Rule::Digits: decision = digitKey(character); break;
    }
    switch (decision.kind) {
        case KeyDecision::Kind::Discard: break;
        case KeyDecision::Kind::Type: field_->insert(QString::fromUcs4(&decision.character, 1)); break;
        case KeyDecision::Kind::ReplaceText:
            // As if typed: one undo step, textEdited is emitted, the caret ends up last.
            field_->selectAll();
            field_->insert(QString::fromStdString(decision.text));
            break;
    }
}

}  // namespace solvendix::ui
