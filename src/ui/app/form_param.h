/*
 * Declares the parameter dialog: showEvent calls FormActivate to load the settings record into the
 * widgets, and BitBtnOKClick validates the entries and writes them back.
 */
#pragma once
// "Solvendix - Parameter": the business parameters of the settings record. The
// data folder is not edited here.

#include <QDialog>

#include "ui/app/app_context.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace solvendix::ui {

class TForm_Param final : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Param(const AppContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void BitBtnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Enables the Dauerfristverlängerung box only while quarterly payment is not chosen.
    void updateDeadlineExtension();

    const AppContext& context_;
    // Its index is stored as Wochenbeginn, and ComboBox_Land's index likewise as Bundesland.
    QComboBox* ComboBox_Wo = nullptr;
    QComboBox* ComboBox_Land = nullptr;
    QLineEdit* Edit_Dispo = nullptr;
    QLineEdit* Edit_MwSt1 = nullptr;
    QLineEdit* Edit_MwSt2 = nullptr;
    // These three share one exclusive button group, as do RadioButton_Bilanz and RadioButton_EUeR.
    QRadioButton* RadioButton_monatlich = nullptr;
    QRadioButton* RadioButton_Quartal = nullptr;
    QRadioButton* RadioButton_jaehrlich = nullptr;
    QCheckBox* CheckBox_Dauerfrist = nullptr;
    QRadioButton* RadioButton_Bilanz = nullptr;
    QRadioButton* RadioButton_EUeR = nullptr;
    QCheckBox* CheckBox_Druck = nullptr;
};

}  // namespace solvendix::ui
