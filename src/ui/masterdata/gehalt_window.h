#pragma once
// TForm_Gehalt: the salary payment dates ("GZD.dat") with the net pay due on a
// chosen date, and TForm_Gehalt_Kal, the calendar that picks a new date.

#include <QDialog>
#include <optional>
#include <vector>

#include "masterdata/salary_dates.h"
#include "ui/app/app_context.h"

class QCalendarWidget;
class QLabel;
class QListWidget;
class QPushButton;
class QShowEvent;

namespace solvendix::ui {

// A borderless grey window with a month calendar, "OK" (Return) and
// "Abbrechen" (Escape). The chosen day keeps the time of day at which the
// window was created.
class TForm_Gehalt_Kal final : public QDialog {
    Q_OBJECT

public:
    TForm_Gehalt_Kal(double createdAt, QWidget* parent);

    // Puts the calendar on the day.
    void setDay(double day);
    // The chosen day plus the time of day of the window's creation.
    double chosenDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

private:
    QCalendarWidget* calendar_ = nullptr;
    double timeOfDay_;
};

class TForm_Gehalt final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Gehalt(const AppContext& context, QWidget* parent = nullptr);

    int exec() override;
    void FormActivate();
    // Shows the dates of the file; without it (the data folder could not be had) none.
    void Termine_anz(const std::optional<SalaryDates>& file);
    void BitBtn_addClick();
    void BitBtn_eraseClick();
    // Shows the net pay due on the selected date.
    void ListBox_TermineClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDates(std::vector<double> dates);
    // The dates file, made sure of, or why the window cannot be used.
    Expected<SalaryDates> openingDates() const;
    std::optional<SalaryDates> salaryDates();
    void showError(const std::string& message);

    const AppContext& context_;
    std::optional<SalaryDates> openedWith_;  // from exec() to the activation it leads to
    std::vector<double> dates_;
    QListWidget* list_ = nullptr;
    QLabel* sum_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* erase_ = nullptr;
    TForm_Gehalt_Kal* calendar_ = nullptr;
};

}  // namespace solvendix::ui
