#pragma once
// A date picker ("dd.MM.yyyy", calendar popup) that keeps a fixed time of day:
// setting a date replaces only the day, and the value read from it is the day
// plus the field's time of day. It offers the years the holiday calendar covers.
//
//     auto* datum = new DateField("TForm_Kasse", "DTP_Datum", this);
//     datum->setDayNumber(clock.today());
//     record.Datum = datum->dayNumber();   // today + 19:44:53.87
//
// Typing: a date is typed as TT.MM.JJJJ, with or without the dots. A dot ends
// the part being typed; after a part that was typed in full (and so moved on by
// itself) it only confirms the move. Tab leaves the field at once.

#include <QDateEdit>
#include <QString>
#include <string_view>

namespace solvendix::ui {

class DateField final : public QDateEdit {
    Q_OBJECT

public:
    // The time of day fixed for this window's field (see core/date_field_times.h);
    // a field missing there is a programming error and gets midnight.
    DateField(std::string_view window, std::string_view field, QWidget* parent = nullptr);
    // Any other fixed time of day, as a fraction of a day.
    explicit DateField(double timeOfDay, QWidget* parent = nullptr);

    void setDayNumber(double dayNumber);  // only the whole day counts
    double dayNumber() const;             // the shown day + the fixed time of day
    double timeOfDay() const { return timeOfDay_; }

    static QDate dateOf(double dayNumber);
    static int dayNumberOf(const QDate& date);

protected:
    // Tab leaves the field, as in every other field of a form; the arrow keys
    // still move between day, month and year.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sectionLeft(Section section);
    void applyTypedDay();

    double timeOfDay_;
    QString sectionDigits_;  // the digits typed into the current part so far
    // The day as typed. The picker cuts a day to the month it shows while the
    // month is still being typed (31 becomes 30 in June); the typed day is put
    // back once month and year are known.
    int typedDay_ = 0;
    bool typing_ = false;
};

}  // namespace solvendix::ui
