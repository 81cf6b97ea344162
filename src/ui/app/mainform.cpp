/*
 * Shows the program's main window: a navy backdrop with a centred logo, a hidden password panel, a
 * hidden maintenance field and the main menu. Menu commands starting with '@' are handled directly
 * in runCommand. Any other command is taken as a window class name, created once through
 * windowFactory by window(), kept in windows_ and opened modally. On the first show, a zero timer
 * runs FormActivate, which starts the start-up sequence with this window as its StartupWindow; the
 * private overrides below are what it is given. designedFrame_ and placedGeometry_ fit the outer
 * frame to the screen less the taskbar, and stop refitting once the user moves or resizes the
 * window.
 */
#include "ui/app/mainform.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "access/password.h"
#include "store/version_record.h"
#include "ui/access/access_rights_flow.h"
#include "ui/access/menu_aufbau.h"
#include "ui/access/password_dlg.h"
#include "ui/access/password_field.h"
#include "ui/app/logo.h"
#include "ui/app/main_menu.h"
#include "ui/app/window_registry.h"
#include "ui/platform/help_key.h"
#include "ui/widgets/qt_text.h"

namespace solvendix::ui {
namespace {

// The backdrop colour. The password panel copies the application palette back, because a child
// with auto-filled background would otherwise paint this navy inherited from the backdrop.
const QColor kNavy(0, 0, 128);
// Used together in placeChildren to keep the maintenance field this wide and this far from the top
// and right edges of the central widget.
constexpr int kMaintenanceFieldWidth = 120;
constexpr int kMaintenanceFieldMargin = 8;
// Subtracted from the screen height for designedFrame_; a 1920×1080 screen gives a 1920×1050 frame
// at (1, 1).
constexpr int kTaskbarHeight = 30;

}  // namespace

TMainform::TMainform(const AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QStringLiteral("Solvendix  -  Liquidations-Berechnung"));

    // The backdrop has no layout, so its children keep the positions placeChildren gives them.
    auto* backdrop = new QWidget(this);
    backdrop->setAutoFillBackground(true);
    QPalette navy = backdrop->palette();
    navy.setColor(QPalette::Window, kNavy);
    backdrop->setPalette(navy);
    setCentralWidget(backdrop);

    Image1 = new QLabel(backdrop);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(solvendixLogo());
    Image1->adjustSize();

    Panel_PPassw = new QFrame(backdrop);
    Panel_PPassw->setObjectName(QStringLiteral("Panel_PPassw"));
    Panel_PPassw->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_PPassw->setLineWidth(2);
    Panel_PPassw->setAutoFillBackground(true);
    QPalette plain = Panel_PPassw->palette();  // not the navy of the backdrop
    // Only the window and text colours are reset, so the panel shows ordinary colours and black
    // text on its grey face.
    for (const auto role : {QPalette::Window, QPalette::WindowText})
        plain.setColor(role, QGuiApplication::palette().color(role));
    Panel_PPassw->setPalette(plain);
    Edit_Passw = createPasswordField(QStringLiteral("Edit_Passw"), Panel_PPassw);
    auto* ok = new QPushButton(QStringLiteral("OK"), Panel_PPassw);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), Panel_PPassw);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, &TMainform::BitBtnOKClick);
    // Enter in the field runs the same check as the OK button.
    connect(Edit_Passw, &QLineEdit::returnPressed, this, &TMainform::BitBtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TMainform::BitBtn2Click);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), Panel_PPassw);
    // Escape cancels only while the focus is inside the panel, so it does not close the program
    // from elsewhere.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TMainform::BitBtn2Click);
    auto* panelLayout = new QGridLayout(Panel_PPassw);
    panelLayout->setContentsMargins(16, 14, 16, 14);
    panelLayout->addWidget(new QLabel(QStringLiteral("Passwort eingeben:"), Panel_PPassw), 0, 0, 1, 2);
    panelLayout->addWidget(Edit_Passw, 1, 0, 1, 2);
    panelLayout->addWidget(ok, 2, 0);
    panelLayout->addWidget(cancel, 2, 1);
    // A fixed size lets placeChildren centre the panel before any layout pass has run.
    Panel_PPassw->setFixedSize(260, 120);

    Edit_PPW = createPasswordField(QStringLiteral("Edit_PPW"), backdrop);
    Edit_PPW->setMaxLength(32767);
    Edit_PPW->setFixedWidth(kMaintenanceFieldWidth);
    Edit_PPW->hide();
    // The filter sees each key press in the field before the field adds the character; see
    // eventFilter.
    Edit_PPW->installEventFilter(this);
    auto* reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this);
    // Window-wide, so the field can be revealed whichever widget has the focus.
    reveal->setContext(Qt::WindowShortcut);
    connect(reveal, &QShortcut::activated, this, &TMainform::showMaintenanceField);

    // '@' commands always count as available; a window command only counts when its class is
    // registered.
    MainMenu1_ = buildMainMenu(
        this, [](const QString& command) { return command.startsWith(QLatin1Char('@')) || windowFactory(command); },
        [this](const QString& command) { runCommand(command); });
    setMenuBar(MainMenu1_);

    // FormCreate. Qt keeps a tooltip up for about ten seconds by itself, so the
    // tooltip time needs no setting; the help file is the platform's business.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect whole = screen->geometry();
        // The frame starts one pixel in from the screen's corner.
        designedFrame_ = QRect(whole.left() + 1, whole.top() + 1, whole.width(), whole.height() - kTaskbarHeight);
        // Before the window exists, frameGeometry equals geometry, so the margins are zero and the
        // inner area is set to designedFrame_ itself; showEvent and changeEvent correct it once
        // the frame is known.
        placeFrame();
    }
    Panel_PPassw->hide();
    placeChildren();
    // F1 or the platform's help key opens the introduction topic.
    installHelpKey(this, context_.platform, QStringLiteral("Einführung"));
}

// The cache is checked first, so each class gets at most one instance. An unregistered name
// returns nullptr and caches nothing.
QDialog* TMainform::window(const QString& className) {
    if (const auto found = windows_.find(className); found != windows_.end()) return found->second;
    const WindowFactory factory = windowFactory(className);
    if (factory == nullptr) return nullptr;
    QDialog* created = factory(context_, this);
    windows_.emplace(className, created);
    return created;
}

// Fixed commands are matched first. Any other text is looked up as a window class, and an unknown
// name does nothing.
void TMainform::runCommand(const QString& command) {
    if (command == menu_command::kExit) {
        close();
    } else if (command == menu_command::kBwa) {
        window(QStringLiteral("TForm_BWA"))->exec();
    } else if (command == menu_command::kAccessRights) {
        // The registry builds this name with createWindow<TPasswordDlg>, so the cast matches the
        // object's real type.
        auto* passwordDialog = static_cast<TPasswordDlg*>(window(QStringLiteral("TPasswordDlg")));
        openAccessRights(context_, this, *passwordDialog, *window(QStringLiteral("TForm_Zugriff")));
    } else if (command == menu_command::kProgramHelp) {
        context_.platform.showHelp(this, QStringLiteral("Einführung"));
    } else if (command == menu_command::kHelpOnHelp) {
        context_.platform.showHelp(this, QStringLiteral("Hilfe"));
    } else if (QDialog* opened = window(command)) {
        opened->exec();
    }
}

// Example: if the frame's left edge is at 100 and the inner area's at 104, the left margin is 4.
// designedFrame_ shrunk by the margins on all four sides makes the outer frame land on
// designedFrame_.
void TMainform::placeFrame() {
    // The designed size is the outer one, frame included, while Qt places the
    // inner area; the frame is known once the window exists on the screen.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    setGeometry(designedFrame_.marginsRemoved(margins));
    // Remembered so that later checks can tell whether the window was moved or resized since.
    placedGeometry_ = geometry();
}

void TMainform::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Placed again with the frame now known, unless the window was moved or resized meanwhile.
    if (!startupBegun_ && designedFrame_.isValid() && geometry() == placedGeometry_) placeFrame();
    placeChildren();
    // The timer lets the window finish showing before the sequence blocks it. Several shows may
    // queue several timers, but FormActivate returns early after the first.
    if (!startupBegun_) QTimer::singleShot(0, this, &TMainform::FormActivate);
}

// Refits only when the window becomes active, is still where placeFrame put it, and its outer
// frame is not yet the designed one.
void TMainform::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A window manager may add its frame only once the window is on the screen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && designedFrame_.isValid() &&
        geometry() == placedGeometry_ && frameGeometry() != designedFrame_)
        placeFrame();
}

void TMainform::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeChildren();
}

// Example: an outer size of 1920×1050 with a 260×120 panel gives the panel (960−130, 525−60) =
// (830, 465).
void TMainform::placeChildren() {
    // Logo and panel are centred on the outer size of the window.
    const QSize outer = frameGeometry().size();
    Image1->move(centredPosition(outer.width(), Image1->width()), centredPosition(outer.height(), Image1->height()));
    Panel_PPassw->move(centredPosition(outer.width(), Panel_PPassw->width()),
                       centredPosition(outer.height(), Panel_PPassw->height()));
    // Example: a central widget 1918 wide puts the field at (1918−120−8, 8) = (1790, 8).
    Edit_PPW->move(centralWidget()->width() - kMaintenanceFieldWidth - kMaintenanceFieldMargin,
                   kMaintenanceFieldMargin);
}

// startupBegun_ is set before the sequence runs, so shows or timers during its dialogs cannot
// start it again. repaint() draws the window at once, since the sequence holds the event loop.
void TMainform::FormActivate() {
    if (startupBegun_) return;
    startupBegun_ = true;
    repaint();
    startupResult_ = runStartupSequence(context_.programFolder, context_.platform.screenDotsPerInch(), kVersionText,
                                        *this);
    // Only the EndProgram result closes the window; every other result leaves it open.
    if (*startupResult_ == StartupResult::EndProgram) close();
}

void TMainform::showError(const std::string& text) {
    context_.platform.showMessage(this, MessageKind::Error, qt(text));
}

bool TMainform::askYesNo(const std::string& text) {
    // True only for a Yes answer; any other answer counts as no.
    return context_.platform.showMessage(this, MessageKind::Error, qt(text), MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

void TMainform::removeMenu() {
    // The QPointer would clear itself only when the deferred deletion happens, so it is cleared
    // here at once; Menu_Aufbau then skips building.
    setMenuWidget(nullptr);  // hides the old bar and deletes it later
    MainMenu1_ = nullptr;
    repaint();
}

void TMainform::showPasswordPanel() {
    Panel_PPassw->show();
    // Raised so the panel lies above the logo, with the focus placed where the password is typed.
    Panel_PPassw->raise();
    Edit_Passw->setFocus();
}

// The start-up sequence and the OK button both reach the same Menu_Aufbau.
void TMainform::buildMenu() { Menu_Aufbau(); }

// Without a menu this only hides the panel. A failed build is reported, and the panel is hidden
// anyway.
void TMainform::Menu_Aufbau() {
    if (MainMenu1_) {
        if (const Status built = ui::Menu_Aufbau(*MainMenu1_, context_.programFolder); !built)
            showError(built.error().message);
    }
    Panel_PPassw->hide();
}

// The password record is read on every click. A read failure is reported and keeps the panel open
// for another try. A wrong password closes the program. A right one builds the menu and hides the
// panel.
void TMainform::BitBtnOKClick() {
    const auto passwords = readPasswordRecord(context_.programFolder);
    if (!passwords) {
        showError(passwords.error().message);
        return;
    }
    if (!passwordMatches(Edit_Passw->text().toStdString(), passwords->ProgPasswort)) {
        showError("Passwort falsch!");
        Panel_PPassw->hide();
        close();
        return;
    }
    Menu_Aufbau();
}

void TMainform::BitBtn2Click() {
    // Cancelling the password ends the program.
    Panel_PPassw->hide();
    close();
}

void TMainform::showMaintenanceField() {
    Edit_PPW->show();
    Edit_PPW->raise();
    Edit_PPW->setFocus();
}

bool TMainform::eventFilter(QObject* watched, QEvent* event) {
    // The field's text is compared before the pressed character is added, so the
    // code takes effect with the key after its last character (e.g. Enter).
    if (watched == Edit_PPW && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        maintenanceKeyPressed();
    return QMainWindow::eventFilter(watched, event);
}

void TMainform::maintenanceKeyPressed() {
    // The whole text must equal the code. On success the password file is written anew and the
    // field is hidden; on failure the field stays visible.
    if (Edit_PPW->text() != qt(kMasterResetCode)) return;
    if (const Status created = PasswortFile_neu(context_.programFolder); !created) {
        showError(created.error().message);
        return;
    }
    Edit_PPW->hide();
    context_.platform.showMessage(this, MessageKind::Plain, QStringLiteral("Passwort-Datei neu erstellt"));
}

}  // namespace solvendix::ui
