#pragma once
// The focused field turns yellow (255, 255, 0); on leaving it gets its normal
// colour back. Works on line edits, combo boxes, date fields and password fields.
//
//     colourOnFocus(ui.editName);                                  // plain
//     colourOnFocusWhileEditing(ui.editName, saveButton);          // only while saveButton is shown
//     colourOnFocusInEntryState(ui.editName, saveButton, newButton);
//         // focus arriving while saveButton is hidden goes on to newButton, uncoloured
//
// "Shown" means: the button would be visible whenever its window is.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace solvendix::ui {

inline const QColor kFocusColour{255, 255, 0};

void colourOnFocus(QWidget* field);
void colourOnFocusWhileEditing(QWidget* field, QWidget* saveButton);
void colourOnFocusInEntryState(QWidget* field, QWidget* saveButton, QWidget* focusInstead);

// The event filter behind the three functions; it belongs to the field.
class FocusColour final : public QObject {
    Q_OBJECT

public:
    enum class Mode { Plain, WhileEditing, InEntryState };
    FocusColour(QWidget* field, Mode mode, QWidget* saveButton = nullptr, QWidget* focusInstead = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saveButtonShown() const;
    void colour();
    void uncolour();

    QWidget* field_;
    Mode mode_;
    QPointer<QWidget> saveButton_;
    QPointer<QWidget> focusInstead_;
    bool coloured_ = false;
    QPalette normal_;
};

}  // namespace solvendix::ui
