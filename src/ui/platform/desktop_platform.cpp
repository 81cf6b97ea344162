/*
 * Implements the Platform interface with Qt dialogs. Message boxes get an icon for each kind,
 * German button captions and, for a context with a keyword, an F1 help key. The folder, save-file,
 * print and preview dialogs are thin wrappers around Qt's own. Help reads and parses the help file
 * on every request and opens the viewer at the topic found.
 */
#include "ui/platform/desktop_platform.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>

#include "ui/platform/help_file.h"
#include "ui/platform/help_key.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/message_text.h"

namespace solvendix::ui {
namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Plain: return QMessageBox::NoIcon;
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Confirmation: return QMessageBox::Question;
    }
    // Falls back to no icon for a value outside the five listed enumerators.
    return QMessageBox::NoIcon;
}

}  // namespace

DesktopPlatform::DesktopPlatform(QString helpFile) : helpFile_(std::move(helpFile)) {}

MessageAnswer DesktopPlatform::showMessage(QWidget* parent, MessageKind kind, const QString& text,
                                           MessageButtons buttons, int helpContext) {
    // The box starts with no buttons, so only the German captions added below appear; the title is
    // always "Solvendix", and "\r" breaks in the text become "\n".
    QMessageBox box(iconOf(kind), QStringLiteral("Solvendix"), displayedMessageText(text), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // Context 0, or any context without a keyword, installs no F1 shortcut in the box.
    if (const QString keyword = helpKeywordOfContext(helpContext); !keyword.isEmpty())
        installHelpKey(&box, *this, keyword);
    // With only OK, both Enter and Escape press it, so the answer is Ok however the box is closed.
    if (buttons == MessageButtons::Ok) {
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    // Enter chooses "Ja" and Escape chooses "Nein".
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // Closing the box any other way than with "Ja" declines.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

QString DesktopPlatform::chooseFolder(QWidget* parent, const QString& title, const QString& preselected) {
    return QFileDialog::getExistingDirectory(parent, title, preselected, QFileDialog::ShowDirsOnly);
}

QString DesktopPlatform::chooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                                        const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void DesktopPlatform::showHelp(QWidget* parent, const QString& keyword) {
    // The file is read anew on each call, so edits to it show at the next request. A missing or
    // unreadable file becomes an error box with the load message.
    auto file = HelpFile::load(helpFile_.toStdString());
    if (!file) {
        showMessage(parent, MessageKind::Error, QString::fromStdString(file.error().message));
        return;
    }
    // The lookup tries an exact match first, then one that ignores ASCII case. No match gives an
    // information box naming the keyword.
    const std::size_t topic = file->find(keyword.toStdString());
    if (topic == HelpFile::npos) {
        showMessage(parent, MessageKind::Information,
                    QString::fromStdString(unknownHelpKeywordMessage(keyword.toStdString())));
        return;
    }
    // The viewer takes over the parsed file and opens at the topic found.
    HelpViewer viewer(std::move(*file), topic, parent);
    viewer.exec();
}

int DesktopPlatform::screenDotsPerInch() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Gives 0 when there is no primary screen.
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

bool DesktopPlatform::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopPlatform::hasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

void DesktopPlatform::useDefaultPrinter(QPrinter& printer) {
    // Native format sends output to the device rather than to a PDF file; the printer is then set
    // to the system's default printer name.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QPrinterInfo::defaultPrinterName());
}

void DesktopPlatform::showPrintPreview(QWidget* parent, QPrinter& printer,
                                       const std::function<void(QPrinter&)>& paintPages) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Druckvorschau"));
    // paintPages is captured by reference, which holds because the dialog and its connection end
    // when exec() returns inside this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paintPages](QPrinter* target) { paintPages(*target); });
    dialog.exec();
}

}  // namespace solvendix::ui
