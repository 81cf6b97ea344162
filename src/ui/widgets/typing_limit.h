#pragma once
// A text field whose typing is limited, while a longer text the program puts in
// (a stored text written by another tool) stays whole, so saving it unchanged
// loses nothing.
//
//     limitTyping(edit, 80);
//     showStoredText(edit, storedText);   // may be longer than 80

#include <QString>

class QLineEdit;

namespace solvendix::ui {

void limitTyping(QLineEdit* field, int limit);
// Sets the text; the field then admits at least its length.
void showStoredText(QLineEdit* field, const QString& text);
// Empties the field and restores its typing limit.
void clearTypedText(QLineEdit* field);

}  // namespace solvendix::ui
