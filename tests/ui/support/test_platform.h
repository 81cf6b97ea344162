#pragma once
// A Platform for window tests: records what the window shows and answers
// dialogs from a script, so no person is needed.
//
//     TestPlatform platform;
//     platform.queueAnswer(MessageAnswer::No);      // the next Yes/No question
//     ... drive the window ...
//     QCOMPARE(platform.messageTexts(), QStringList{"Wirklich löschen?"});

#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "ui/platform/platform.h"

namespace solvendix::ui::testing {

struct ShownMessage {
    MessageKind kind;
    QString text;  // as the window passed it, "\r" included
    MessageButtons buttons;
    int helpContext = kNoHelpContext;
};

// Gives up once the given time has passed; remembers the files it waited for.
class TestFileWait final : public FileWait {
public:
    void waitStarted(const std::string& path) override { waitedFor.push_back(path); }
    bool keepWaiting(const std::string&, std::chrono::milliseconds waited) override { return waited < limit; }
    void waitEnded() override {}

    std::chrono::milliseconds limit{200};
    std::vector<std::string> waitedFor;
};

class TestPlatform final : public Platform {
public:
    // --- message boxes ---
    // An OK box always answers Ok and takes nothing from the queue. A Yes/No box
    // takes the next queued answer, or the default answer when the queue is empty.
    // The help context is recorded with the message (F1 is not simulated).
    MessageAnswer showMessage(QWidget* parent, MessageKind kind, const QString& text,
                              MessageButtons buttons = MessageButtons::Ok,
                              int helpContext = kNoHelpContext) override;
    void queueAnswer(MessageAnswer yesOrNo);
    void setDefaultAnswer(MessageAnswer yesOrNo);
    const std::vector<ShownMessage>& messages() const { return messages_; }
    QStringList messageTexts() const;
    const ShownMessage& lastMessage() const;  // fails the running test when none was shown
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clearMessages() { messages_.clear(); }

    // --- folder picker: returns the queued folders in order, then "" (cancelled) ---
    QString chooseFolder(QWidget* parent, const QString& title, const QString& preselected) override;
    void queueFolder(const QString& folder) { folders_.push_back(folder); }
    struct FolderRequest {
        QString title;
        QString preselected;
    };
    const std::vector<FolderRequest>& folderRequests() const { return folderRequests_; }

    // --- save-file dialog: returns the queued file names in order, then "" (cancelled) ---
    QString chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter) override;
    void queueSaveFile(const QString& file) { saveFiles_.push_back(file); }
    const QStringList& suggestedSaveFiles() const { return suggestedSaveFiles_; }

    // --- help: only recorded ---
    void showHelp(QWidget* parent, const QString& keyword) override;
    const QStringList& helpKeywords() const { return helpKeywords_; }

    // --- screen ---
    int screenDotsPerInch() const override { return dotsPerInch_; }
    void setDotsPerInch(int dotsPerInch) { dotsPerInch_ = dotsPerInch; }

    // --- printing: cancelled unless a PDF file is scripted ---
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    // The next print dialog is accepted and prints into this PDF file.
    void acceptPrintingTo(const QString& pdfFile) { pdfFile_ = pdfFile; }
    int printDialogsShown() const { return printDialogs_; }
    // A printer is installed unless a test says otherwise.
    bool hasPrinter() override { return printerInstalled_; }
    void setPrinterInstalled(bool installed) { printerInstalled_ = installed; }
    // The default printer prints into this PDF file (printing without the dialog).
    void useDefaultPrinter(QPrinter& printer) override;
    void setDefaultPrinterPdf(const QString& pdfFile) { defaultPrinterPdf_ = pdfFile; }
    int directPrints() const { return directPrints_; }
    // The preview draws its pages into this PDF file, as if the user printed from it.
    void showPrintPreview(QWidget* parent, QPrinter& printer,
                          const std::function<void(QPrinter&)>& paintPages) override;
    void setPreviewPdf(const QString& pdfFile) { previewPdf_ = pdfFile; }
    int previewsShown() const { return previews_; }

    // --- waiting for busy files ---
    FileWait& fileWait() override { return fileWait_; }
    FileWait& quietFileWait() override { return fileWait_; }
    TestFileWait& testFileWait() { return fileWait_; }
    void setFileWaitLimit(std::chrono::milliseconds limit) { fileWait_.limit = limit; }

private:
    std::vector<ShownMessage> messages_;
    std::deque<MessageAnswer> answers_;
    MessageAnswer defaultAnswer_ = MessageAnswer::Yes;
    std::deque<QString> folders_;
    std::vector<FolderRequest> folderRequests_;
    std::deque<QString> saveFiles_;
    QStringList suggestedSaveFiles_;
    QStringList helpKeywords_;
    int dotsPerInch_ = 96;
    QString pdfFile_;
    int printDialogs_ = 0;
    bool printerInstalled_ = true;
    QString defaultPrinterPdf_;
    int directPrints_ = 0;
    QString previewPdf_;
    int previews_ = 0;
    TestFileWait fileWait_;
};

}  // namespace solvendix::ui::testing
