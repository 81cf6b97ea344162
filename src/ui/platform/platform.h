#pragma once
// Everything a window needs from the desktop beyond its own widgets: message
// boxes, the folder picker, the help viewer, the screen and printing. Windows
// reach it only through this interface, so tests can answer dialogs without a
// person (see tests/ui/support).

#include <QString>
#include <functional>

#include "store/file_wait.h"
#include "ui/platform/help_context.h"

class QWidget;
class QPrinter;

namespace solvendix::ui {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box. A "\r" in the text is a line break. With a help
    // context (help_context.h), F1 in the box opens the context's help topic.
    virtual MessageAnswer showMessage(QWidget* parent, MessageKind kind, const QString& text,
                                      MessageButtons buttons = MessageButtons::Ok,
                                      int helpContext = kNoHelpContext) = 0;
    // The shell folder picker; an empty result means cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& preselected) = 0;
    // The save-file dialog with a suggested file name and a filter such as
    // "CSV-Dateien (*.csv)"; an empty result means cancelled.
    virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                   const QString& filter) = 0;
    // Opens the help topic of a keyword from the help file "Solvendix.hlp".
    virtual void showHelp(QWidget* parent, const QString& keyword) = 0;
    // Horizontal resolution of the screen in dots per inch (logical).
    virtual int screenDotsPerInch() const = 0;
    // The standard print dialog; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Whether at least one printer is installed.
    virtual bool hasPrinter() = 0;
    // Points `printer` at the default printer, for printing without the dialog.
    virtual void useDefaultPrinter(QPrinter& printer) = 0;
    // Qt's print preview: `paintPages` draws the pages onto the preview's printer
    // (again whenever the preview needs them); the user may print from there.
    virtual void showPrintPreview(QWidget* parent, QPrinter& printer,
                                  const std::function<void(QPrinter&)>& paintPages) = 0;
    // How file actions wait for a busy file: hourglass, keeps painting, and after
    // a few seconds asks whether to go on waiting.
    virtual FileWait& fileWait() = 0;
    // The same wait without the hourglass, for a read the user did not start.
    virtual FileWait& quietFileWait() = 0;
};

}  // namespace solvendix::ui
