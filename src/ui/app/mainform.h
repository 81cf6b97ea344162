#pragma once
// The main window: the navy backdrop with the logo, the main menu from which
// every other window is opened, the password panel and the hidden maintenance
// field. When it is first shown it runs the start-up sequence.

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <map>
#include <optional>

#include "access/startup_sequence.h"
#include "ui/app/app_context.h"

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;

namespace solvendix::ui {

class TMainform final : public QMainWindow, private StartupWindow {
    Q_OBJECT
public:
    explicit TMainform(const AppContext& context, QWidget* parent = nullptr);

    // The start-up sequence; runs once, on the first showing.
    void FormActivate();
    std::optional<StartupResult> startupResult() const { return startupResult_; }

    // The menu bar, or nullptr once it was removed.
    QMenuBar* MainMenu1() const { return MainMenu1_; }
    // The window of a class, created on first use and kept; nullptr when the
    // program has no such window yet.
    QDialog* window(const QString& className);

    void Menu_Aufbau();
    void BitBtnOKClick();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void removeMenu() override;
    void showPasswordPanel() override;
    void buildMenu() override;

    void runCommand(const QString& command);
    void placeChildren();
    void placeFrame();
    void showMaintenanceField();
    void maintenanceKeyPressed();

    const AppContext& context_;
    QPointer<QMenuBar> MainMenu1_;
    QLabel* Image1 = nullptr;
    QFrame* Panel_PPassw = nullptr;
    QLineEdit* Edit_Passw = nullptr;
    QLineEdit* Edit_PPW = nullptr;
    std::map<QString, QDialog*> windows_;
    bool startupBegun_ = false;
    QRect designedFrame_;   // left 1, top 1, the screen's width, its height less the taskbar
    QRect placedGeometry_;  // the inner area placeFrame() set
    std::optional<StartupResult> startupResult_;
};

// The position that centres a part of `inner` size in a whole of `outer` size
// (integer halves, so a part larger than the whole gets a negative position).
constexpr int centredPosition(int outer, int inner) { return outer / 2 - inner / 2; }

}  // namespace solvendix::ui
