#pragma once
// "Solvendix - Datenverzeichnis": choosing another data folder, creating it on
// request and moving the data into it (see store/relocation.h).

#include <QDialog>
#include <QString>

#include "ui/app/app_context.h"

class QLineEdit;

namespace solvendix::ui {

class TForm_DatenDir final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_DatenDir(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn_AuswahlClick();
    void BitBtn_HinweisClick();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ask(const QString& question);
    void showError(const QString& text);
    // Moves the files and switches the folder; false when the window stays open.
    bool moveAndStore(const std::string& oldFolder, const std::string& newFolder);

    const AppContext& context_;
    QLineEdit* Edit_Dir = nullptr;
    QString chosenFolder_;  // the picker's starting folder
};

}  // namespace solvendix::ui
