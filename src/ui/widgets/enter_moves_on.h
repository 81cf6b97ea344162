#pragma once
// Enter moves on: Enter in a field of the form moves the focus to the next field
// (the key itself is swallowed); Enter in the last field moves to the save button
// when it is enabled and shown, else back to the first field.
//
//     enterMovesOn({ui.editName, ui.editStrasse, ui.editOrt}, ui.saveButton);
//     enterMovesOnWhileEditing({...}, ui.saveButton);  // only while saveButton is shown;
//                                                      // otherwise Enter acts as usual

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace solvendix::ui {

void enterMovesOn(const std::vector<QWidget*>& fields, QWidget* saveButton);
void enterMovesOnWhileEditing(const std::vector<QWidget*>& fields, QWidget* saveButton);

// The event filter behind the two functions; it belongs to the first field.
class EnterMovesOn final : public QObject {
    Q_OBJECT

public:
    EnterMovesOn(std::vector<QWidget*> fields, QWidget* saveButton, bool onlyWhileSaveShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> fields_;
    QPointer<QWidget> saveButton_;
    bool onlyWhileSaveShown_;
};

}  // namespace solvendix::ui
