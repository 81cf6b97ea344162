#pragma once
// The button row of the register windows and the cash book, and the switch
// between browsing and entry. The row is "neu", "ändern", "löschen" (and the
// hidden "speichern"), a gap, the window's own side buttons and "&Schließen".
// During entry "speichern" takes the place of the button that opened it, which
// is hidden; the row's other buttons are off, all but "&Schließen"; and the
// grid shrinks to show the entry panel (see GridOverPanel).
//
//     auto* buttons = new RegisterButtonRow(*area, window, {{"BitBtn_Print", "Drucken"}});
//     buttons->enterEntry(EntryMode::New, buttons->newButton());
//     if (buttons->mode() == EntryMode::Change) ...   // or browsing()
//     buttons->enterBrowse();

#include <QString>
#include <QWidget>
#include <vector>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace solvendix::ui {

class GridOverPanel;

enum class EntryMode { Browse, New, Change };

class RegisterButtonRow final : public QWidget {
public:
    struct SideButton {
        QString objectName;
        QString text;
    };

    // Side buttons stand after the gap, before "&Schließen", and are on only
    // while browsing, like "neu". "&Schließen" rejects the window.
    RegisterButtonRow(GridOverPanel& area, QDialog* window, const std::vector<SideButton>& sideButtons = {});

    QPushButton* newButton() const { return newButton_; }
    QPushButton* changeButton() const { return changeButton_; }
    QPushButton* eraseButton() const { return eraseButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    // In the order they were given.
    const std::vector<QPushButton*>& sideButtons() const { return sideButtons_; }

    // Places a widget before "&Schließen", with a gap of its own after it; it
    // is shown only while browsing.
    void addBrowseOnly(QWidget* widget);

    EntryMode mode() const { return mode_; }
    bool browsing() const { return mode_ == EntryMode::Browse; }
    void enterBrowse();
    // "speichern" takes the place of `replaced`.
    void enterEntry(EntryMode mode, QPushButton* replaced);
    // Switches every button of the row on or off but "speichern" and "&Schließen".
    void setActionsEnabled(bool enabled);

private:
    std::vector<QPushButton*> actions() const;

    GridOverPanel& area_;
    EntryMode mode_ = EntryMode::Browse;
    QHBoxLayout* layout_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* eraseButton_ = nullptr;
    std::vector<QPushButton*> sideButtons_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    std::vector<QWidget*> browseOnly_;
};

}  // namespace solvendix::ui
