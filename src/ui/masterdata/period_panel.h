#pragma once
// The period panel of the staff window: the two date pickers and the four
// groups of salary fields (built from masterdata/salary_period_fields.h), with
// "Abbrechen" and "speichern". It reads and shows the fields; the staff window
// decides what happens with them.

#include <QFrame>
#include <map>
#include <string>

#include "core/expected.h"
#include "masterdata/salary_period_fields.h"
#include "masterdata/staff_records.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace solvendix::ui {

class DateField;

enum class PeriodMode { Closed, View, New, Change };

class PeriodPanel final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kOpenHeight = 376;

    explicit PeriodPanel(QWidget* parent);

    DateField* from() const { return from_; }
    DateField* to() const { return to_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QComboBox* vatRate() const { return vat_; }

    // View: no "speichern", nothing typed. New and change: "speichern", every
    // field editable and the VAT list offering the two rates.
    void setMode(PeriodMode mode, const QString& regularRate, const QString& reducedRate);
    void clearFields();
    // The period's dates and the texts of its fields (the VAT rate in the list's edit).
    void showPeriod(const TGehaltRec& period);
    // Empty amount fields are set to "0" first, so they show what is saved.
    void fillEmptyAmounts();
    PeriodTexts texts() const;
    // The field a message names, for the focus.
    QWidget* fieldNamedIn(const std::string& message) const;

private:
    QWidget* buildGroup(PeriodGroup group, const QString& title);
    QWidget* buildSocialInsuranceGroup();
    QLineEdit* amountEdit(const PeriodAmountField& field, QWidget* parent);
    QLineEdit* editOf(std::string_view name) const;

    DateField* from_ = nullptr;
    DateField* to_ = nullptr;
    QComboBox* vat_ = nullptr;
    QLineEdit* paymentText_ = nullptr;
    std::map<std::string, QLineEdit*, std::less<>> edits_;  // amount fields and the VAT list's edit
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace solvendix::ui
