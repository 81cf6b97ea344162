/*
 * Keeps a field's typing limit in a dynamic property, so the maximum length can widen to fit a
 * stored text and narrow back later.
 */
#include "ui/widgets/typing_limit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace solvendix::ui {
namespace {

constexpr const char* kLimitProperty = "solvendixTypingLimit";
constexpr int kNoLimit = 32767;  // QLineEdit's own default

int typingLimitOf(const QLineEdit* field) {
    const QVariant limit = field->property(kLimitProperty);
    // A field never given a limit falls back to 32767.
    return limit.isValid() ? limit.toInt() : kNoLimit;
}

}  // namespace

void limitTyping(QLineEdit* field, int limit) {
    field->setProperty(kLimitProperty, limit);
    field->setMaxLength(limit);
}

void showStoredText(QLineEdit* field, const QString& text) {
    // Example: with a limit of 80 and a 95-character text, the maximum length becomes 95.
    field->setMaxLength(std::max(typingLimitOf(field), static_cast<int>(text.size())));
    field->setText(text);
}

void clearTypedText(QLineEdit* field) {
    field->clear();
    // The limit goes back only after clearing, so a too-long text is never cut.
    field->setMaxLength(typingLimitOf(field));
}

}  // namespace solvendix::ui
