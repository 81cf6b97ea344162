#pragma once
// The window that pages through the customers or suppliers one record at a
// time ("nächster", "zurück"), changes the record shown ("ändern", then
// "Speichern") or deletes it ("löschen"). Everything that differs between the
// two files comes from the PartnerFile description (masterdata/partner_file.h).

#include <QDialog>
#include <cstddef>
#include <optional>
#include <string>

#include "masterdata/partner_book.h"
#include "masterdata/partner_file.h"
#include "ui/app/app_context.h"

class QPushButton;
class QShowEvent;

namespace solvendix::ui {

class PartnerFields;

class PartnerShowWindow : public QDialog {
    Q_OBJECT

public:
    PartnerShowWindow(const AppContext& context, const PartnerFile& file, QWidget* parent = nullptr);

    const PartnerFile& file() const { return file_; }
    // The number of the record shown, 1 = first; 0 before one was read.
    std::size_t position() const { return page_.number; }

    // Opens modally unless the data folder cannot be had: then the reason is
    // shown and the window does not appear.
    int exec() override;
    // Re-initialises the window and shows the first record; runs on every showing.
    void FormActivate();
    // K_anzeigen / L_anzeigen: shows the record after the current position.
    void showNext();
    void BitBtn_nextClick();
    void BitBtn_backClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRecord(std::size_t number);
    void showNothing(MessageKind kind, std::string_view message);
    bool showsRecord() const;
    // "ändern" and "löschen" while a record is shown, "nächster" and "zurück" as its page allows.
    void setPagingButtons();
    void enterViewing();
    // After a change refused because another workstation changed the file first.
    void showChangedElsewhere(const PartnerChange& change, const std::string& path);
    bool changing() const;
    std::optional<PartnerBook> book();
    void showError(const std::string& message);

    const AppContext& context_;
    const PartnerFile& file_;
    PartnerPage page_;  // the record shown with the bytes it was read as; none before one was read

    PartnerFields* fields_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* eraseButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace solvendix::ui
