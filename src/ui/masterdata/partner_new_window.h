#pragma once
// The window for new customers or suppliers, one after the other: ten fields,
// "Speichern" and "&Schließen". Everything that differs between the two files
// comes from the PartnerFile description (masterdata/partner_file.h).

#include <QDialog>

#include "masterdata/partner_file.h"
#include "ui/app/app_context.h"

class QPushButton;
class QShowEvent;

namespace solvendix::ui {

class PartnerFields;

class PartnerNewWindow : public QDialog {
    Q_OBJECT

public:
    PartnerNewWindow(const AppContext& context, const PartnerFile& file, QWidget* parent = nullptr);

    const PartnerFile& file() const { return file_; }

    // Opens modally unless the data folder cannot be had: then the reason is
    // shown and the window does not appear.
    int exec() override;
    // Re-initialises the window; runs on every showing.
    void FormActivate();
    void BitBtn_saveClick();
    // Asks "Daten speichern?" when something was typed since the last save. The
    // window stays open when the user wanted to save and nothing was saved.
    void BitBtn_closeClick();
    // Escape and the window's close box take the way of "&Schließen".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // True when the record was written.
    bool save();
    void showError(const std::string& message);

    const AppContext& context_;
    const PartnerFile& file_;
    PartnerFields* fields_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace solvendix::ui
