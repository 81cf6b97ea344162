#pragma once
// "Passwort-Dialog": asks for the full-access password. The caller compares the entry.

#include <QDialog>
#include <QString>

#include "ui/app/app_context.h"

class QLineEdit;

namespace solvendix::ui {

class TPasswordDlg final : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(const AppContext& context, QWidget* parent = nullptr);

    // What was typed when OK was pressed; empty after "Abbrechen".
    const QString& entry() const { return entry_; }

    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;
    void reject() override;

private:
    QLineEdit* Edit_Password = nullptr;
    QString entry_;
};

}  // namespace solvendix::ui
