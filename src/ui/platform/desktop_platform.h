#pragma once
// The real desktop behind the Platform interface: Qt message boxes with German
// buttons, the folder and print dialogs, the help viewer and the screen.

#include <QString>

#include "ui/platform/platform.h"
#include "ui/platform/prompting_file_wait.h"

namespace solvendix::ui {

class DesktopPlatform final : public Platform {
public:
    // The help file is looked up by this name when help is asked for, relative to
    // the current folder (the program folder).
    explicit DesktopPlatform(QString helpFile = QStringLiteral("Solvendix.hlp"));

    MessageAnswer showMessage(QWidget* parent, MessageKind kind, const QString& text,
                              MessageButtons buttons = MessageButtons::Ok,
                              int helpContext = kNoHelpContext) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& preselected) override;
    QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter) override;
    void showHelp(QWidget* parent, const QString& keyword) override;
    int screenDotsPerInch() const override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool hasPrinter() override;
    void useDefaultPrinter(QPrinter& printer) override;
    void showPrintPreview(QWidget* parent, QPrinter& printer,
                          const std::function<void(QPrinter&)>& paintPages) override;
    FileWait& fileWait() override { return fileWait_; }
    FileWait& quietFileWait() override { return quietFileWait_; }

private:
    QString helpFile_;
    PromptingFileWait fileWait_{*this};
    PromptingFileWait quietFileWait_{*this, std::chrono::seconds(3), WaitCursor::Unchanged};
};

}  // namespace solvendix::ui
