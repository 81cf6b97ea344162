/*
 * Implements every Platform hook without a person: file and printer choices come back empty or
 * false, help and print preview do nothing, and the screen reports 96 dots per inch, the value
 * runStartupSequence requires, so the start is not ended early. Both file waits hand out the same
 * BoundedWait, which gives up after 10 seconds. The measurement reads `messages` once the run
 * ends.
 */
#pragma once
// The desktop for measurements, where nothing may ask a person: questions are
// answered Yes, any other message is printed and counted as a failure.

#include <QString>
#include <chrono>
#include <cstdio>

#include "store/file_wait.h"
#include "ui/platform/platform.h"

namespace solvendix::bench {

class UnattendedPlatform final : public ui::Platform {
public:
    ui::MessageAnswer showMessage(QWidget*, ui::MessageKind kind, const QString& text, ui::MessageButtons,
                                  int) override {
        // Confirmations are expected during a start and are neither printed nor counted.
        if (kind == ui::MessageKind::Confirmation) return ui::MessageAnswer::Yes;
        std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        ++messages;
        return ui::MessageAnswer::Yes;
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    void showHelp(QWidget*, const QString&) override {}
    int screenDotsPerInch() const override { return 96; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    bool hasPrinter() override { return false; }
    void useDefaultPrinter(QPrinter&) override {}
    void showPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
    // Both waits return the same object, so quiet and normal waits behave alike here.
    FileWait& fileWait() override { return wait_; }
    FileWait& quietFileWait() override { return wait_; }

    // Any nonzero count makes the measured start fail, even when the menu became usable.
    int messages = 0;

private:
    BoundedWait wait_{std::chrono::seconds(10)};
};

}  // namespace solvendix::bench
