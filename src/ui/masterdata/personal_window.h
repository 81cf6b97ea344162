#pragma once
// TForm_Personal: the staff register. A person panel (one employee at a time,
// "neu", "ändern", "löschen", "nächster", "zurück", "speichern"), the list of
// the shown employee's salary periods, and the period panel that opens over the
// list for "Details anzeigen", "hinzufügen" and "ändern". The files and rules
// are in masterdata/ (staff_register.h, salary_period_*.h, salary_derivations.h).

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/staff_register.h"
#include "store/settings.h"
#include "ui/app/app_context.h"
#include "ui/masterdata/period_panel.h"

class QFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace solvendix::ui {

class PeriodArea;
class StringGrid;

class TForm_Personal : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPersonPanelHeight = 161;
    static constexpr int kPersonPanelSmallHeight = 113;

    explicit TForm_Personal(const AppContext& context, QWidget* parent = nullptr);

    int exec() override;
    void FormActivate();
    // Shows the employee at the current position and their periods; without a
    // register (the data folder could not be had) nothing.
    void Person_anz(const std::optional<StaffRegister>& reg);
    // Shows the periods of the shown employee.
    void Gehalt_anz(const std::optional<StaffRegister>& reg);

    void BitBtn_newClick();
    void BitBtn_changeClick();
    void BitBtn_saveClick();
    void BitBtn_eraseClick();
    void BitBtn_nextClick();
    void BitBtn_backClick();
    void BitBtn_detailsClick();
    void BitBtn_addClick();
    void BitBtn_G_changeClick();
    void BitBtn_G_eraseClick();
    void BitBtn_AbbrechenClick();
    void BitBtn_G_saveClick();

    PeriodMode periodMode() const { return periodMode_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    enum class PersonMode { View, New, Change };
    struct PersonField {
        QLineEdit* edit;
        std::string TPersonRec::*text;  // nullptr for the number
    };

    void buildWindow();
    QFrame* buildPersonPanel();
    QWidget* buildListPanel(QWidget* parent);

    void setPersonEditing(PersonMode mode);
    void setPeriodButtonsEnabled(bool enabled);
    void clearPersonFields();
    TPersonRec personFromFields(std::uint16_t number) const;
    void openPeriodPanel(PeriodMode mode);
    void closePeriodPanel();
    void animatePanels(bool open);
    // The list row chosen (0-based); none without a period.
    std::optional<std::size_t> chosenRow() const;
    void selectRow(int row);  // 1 = first row

    // Date_verify on the pickers; the message and the focus on failure.
    bool datesValid();
    void correctMonthBoundaries();

    // The settings with both files there, or why the window cannot be used.
    Expected<TIniRec> openingSettings() const;
    std::optional<StaffRegister> staffRegister();
    void showError(const std::string& message);
    void showFileChangedElsewhere(const std::string& path);

    const AppContext& context_;
    std::optional<TIniRec> openedWith_;  // from exec() to the activation it leads to
    PersonMode personMode_ = PersonMode::View;
    PeriodMode periodMode_ = PeriodMode::Closed;
    std::size_t currentPerson_ = 0;
    int rememberedRow_ = 0;  // 1 = first row
    std::optional<std::size_t> changedRow_;
    ShownPerson shownPerson_;
    std::vector<ShownPeriod> shownPeriods_;
    QString regularRate_;
    QString reducedRate_;

    QFrame* personPanel_ = nullptr;
    PeriodArea* lowerArea_ = nullptr;
    QWidget* listPanel_ = nullptr;
    PeriodPanel* periodPanel_ = nullptr;
    StringGrid* grid_ = nullptr;
    std::vector<PersonField> personFields_;
    QLineEdit* number_ = nullptr;
    QGridLayout* personButtons_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* erase_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* periodChange_ = nullptr;
    QPushButton* periodErase_ = nullptr;
    QPushButton* details_ = nullptr;
};

}  // namespace solvendix::ui
