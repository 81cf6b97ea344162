/*
 * Implements the scripted platform: each call is recorded in a list or counter, and its answer
 * comes from what the test set up beforehand. Message boxes, folder pickers and save-file pickers
 * take their queues front first. When a queue is empty they fall back to the default answer or to
 * an empty string meaning cancelled. Printing reaches no real printer: the print dialog, the
 * default printer and the preview each point the QPrinter at a PDF file named by the test.
 */
#include "ui/support/test_platform.h"

#include <QPrinter>

namespace solvendix::ui::testing {
namespace {

void requireYesOrNo(MessageAnswer answer) {
    // A queued Ok would be handed to a Yes/No question as its answer, so only Yes or No may be
    // queued.
    if (answer == MessageAnswer::Ok) qFatal("TestPlatform: only Yes or No can answer a question");
}

}  // namespace

MessageAnswer TestPlatform::showMessage(QWidget*, MessageKind kind, const QString& text, MessageButtons buttons,
                                        int helpContext) {
    messages_.push_back({kind, text, buttons, helpContext});
    // OK boxes take nothing from the queue, so queued answers line up with the questions alone.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers_.empty()) return defaultAnswer_;
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void TestPlatform::queueAnswer(MessageAnswer yesOrNo) {
    requireYesOrNo(yesOrNo);
    answers_.push_back(yesOrNo);
}

void TestPlatform::setDefaultAnswer(MessageAnswer yesOrNo) {
    requireYesOrNo(yesOrNo);
    defaultAnswer_ = yesOrNo;
}

QStringList TestPlatform::messageTexts() const {
    QStringList texts;
    for (const auto& message : messages_) texts << message.text;
    return texts;
}

const ShownMessage& TestPlatform::lastMessage() const {
    if (messages_.empty()) qFatal("TestPlatform: no message was shown");
    return messages_.back();
}

QString TestPlatform::chooseFolder(QWidget*, const QString& title, const QString& preselected) {
    folderRequests_.push_back({title, preselected});
    if (folders_.empty()) return {};
    QString folder = folders_.front();
    folders_.pop_front();
    return folder;
}

QString TestPlatform::chooseSaveFile(QWidget*, const QString&, const QString& suggested, const QString&) {
    suggestedSaveFiles_ << suggested;
    if (saveFiles_.empty()) return {};
    QString file = saveFiles_.front();
    saveFiles_.pop_front();
    return file;
}

void TestPlatform::showHelp(QWidget*, const QString& keyword) { helpKeywords_ << keyword; }

bool TestPlatform::choosePrinter(QWidget*, QPrinter& printer) {
    ++printDialogs_;
    // A scripted file serves one dialog only and is cleared after use; a second dialog is still
    // counted but returns false, as if cancelled.
    if (pdfFile_.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile_);
    pdfFile_.clear();
    return true;
}

void TestPlatform::useDefaultPrinter(QPrinter& printer) {
    ++directPrints_;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(defaultPrinterPdf_);
}

void TestPlatform::showPrintPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paintPages) {
    ++previews_;
    // Without a preview file the preview is counted, but no page is painted.
    if (previewPdf_.isEmpty()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(previewPdf_);
    paintPages(printer);
}

}  // namespace solvendix::ui::testing
