/*
 * A QDateEdit that stores only whole days and adds a fixed time of day when the value is read; it
 * also puts back typed days that the picker cut short. keyPressEvent collects the digits typed
 * into the current section in sectionDigits_. When a section is left, sectionLeft records a typed
 * day, and applyTypedDay raises the shown day back to it once month and year allow. typing_ marks
 * the date changes made while typing or by the field itself, so the dateChanged handler clears
 * typedDay_ only for dates chosen some other way.
 */
#include "ui/widgets/date_field.h"

#include <QKeyEvent>
#include <QLocale>
#include <algorithm>
#include <utility>

#include "core/date.h"
#include "core/date_field_times.h"
#include "engine/calendar_years.h"

namespace solvendix::ui {
namespace {

double fixedTimeOf(std::string_view window, std::string_view field) {
    const auto time = dateFieldTimeOfDay(window, field);
    // A field missing from the table asserts in debug builds; in release builds it falls back to
    // 0.0, midnight.
    Q_ASSERT_X(time, "DateField", "date field without a fixed time of day");
    return time.value_or(0.0);
}

bool isSeparatorKey(const QKeyEvent& event) {
    // Shift and keypad modifiers are allowed, since typing a dot can need them; with any other
    // modifier the key counts as an ordinary key.
    return event.text() == QLatin1String(".") &&
           (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

bool isDigitKey(const QKeyEvent& event) { return event.text().size() == 1 && event.text().front().isDigit(); }

bool isModifierKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta: return true;
        default: return false;
    }
}

}  // namespace

DateField::DateField(std::string_view window, std::string_view field, QWidget* parent)
    : DateField(fixedTimeOf(window, field), parent) {}

DateField::DateField(double timeOfDay, QWidget* parent) : QDateEdit(parent), timeOfDay_(timeOfDay) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Only the years the holiday calendar covers can be chosen.
    setDateRange(QDate(kHolidayCalendarFirstYear, 1, 1), QDate(kHolidayCalendarLastYear, 12, 31));
    setCalendarPopup(true);
    // A date chosen any other way than by typing replaces a typed day.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!typing_) typedDay_ = 0;
    });
}

void DateField::setDayNumber(double dayNumber) { setDate(dateOf(dayNumber)); }

// The shown date's day number, combined with timeOfDay_ by dateFieldValue.
double DateField::dayNumber() const { return dateFieldValue(dayNumberOf(date()), timeOfDay_); }

QDate DateField::dateOf(double dayNumber) {
    const CivilDate civil = civilDateOf(dayNumber);
    return QDate(civil.year, civil.month, civil.day);
}

int DateField::dayNumberOf(const QDate& date) {
    return solvendix::dayNumberOf(date.year(), date.month(), date.day());
}

void DateField::keyPressEvent(QKeyEvent* event) {
    typing_ = true;
    const Section section = currentSection();
    const int sectionIndex = currentSectionIndex();
    if (isSeparatorKey(*event)) {
        // QDateTimeEdit treats a separator like Tab, which here leaves the field.
        event->accept();
        // A dot moves on only if digits were typed in this part and a later part exists. A dot
        // after a part that already moved on by itself, or a dot in the year, is swallowed.
        if (!sectionDigits_.isEmpty() && sectionIndex + 1 < sectionCount()) {
            QDateEdit::focusNextPrevChild(true);  // the next part, as QDateTimeEdit moves
            sectionLeft(section);
        }
    } else {
        // Backspace removes the last digit collected. Any other key that is not a modifier, such
        // as an arrow, drops the digits, so the next part starts fresh.
        if (isDigitKey(*event))
            sectionDigits_ += event->text();
        else if (event->key() == Qt::Key_Backspace)
            sectionDigits_.chop(1);
        else if (!isModifierKey(*event))
            sectionDigits_.clear();
        QDateEdit::keyPressEvent(event);
        // When a part is typed in full, QDateEdit moves on by itself; that also counts as leaving
        // the part.
        if (currentSectionIndex() != sectionIndex) sectionLeft(section);
    }
    typing_ = false;
}

void DateField::sectionLeft(Section section) {
    if (section == DaySection && !sectionDigits_.isEmpty()) typedDay_ = sectionDigits_.toInt();
    sectionDigits_.clear();
    applyTypedDay();
}

void DateField::applyTypedDay() {
    const QDate shown = date();
    // Example: 31 typed while the month is still being typed shows day 30. Once the month is July,
    // min(31, 31) = 31 is above 30 and the 31st is set. In June, min(31, 30) = 30 changes nothing.
    // A typedDay_ of 0 never changes anything.
    const int day = std::min(typedDay_, shown.daysInMonth());
    if (day <= shown.day()) return;
    const Section section = currentSection();
    // Marked as typing, so the dateChanged handler keeps typedDay_ for a later change of month or
    // year.
    const bool wasTyping = std::exchange(typing_, true);
    setDate(QDate(shown.year(), shown.month(), day));
    typing_ = wasTyping;
    // Puts the selection back on the part it was in before the date was set.
    if (hasFocus()) setSelectedSection(section);
}

void DateField::focusInEvent(QFocusEvent* event) {
    // Each visit starts with no digits and no typed day, so a day typed on an earlier visit cannot
    // alter a date set since then.
    sectionDigits_.clear();
    typedDay_ = 0;
    QDateEdit::focusInEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event) {
    // Tab leaves straight from the year; the typed day still counts.
    typing_ = true;
    QDateEdit::focusOutEvent(event);
    applyTypedDay();
    typing_ = false;
    sectionDigits_.clear();
    typedDay_ = 0;
}

}  // namespace solvendix::ui
