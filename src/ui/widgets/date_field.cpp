#include "ui/widgets/date_field.h"

#include <QLocale>

#include "core/date.h"
#include "core/date_field_times.h"

namespace solvendix::ui {
namespace {

double fixedTimeOf(std::string_view window, std::string_view field) {
    const auto time = dateFieldTimeOfDay(window, field);
    Q_ASSERT_X(time, "DateField", "date field without a fixed time of day");
    return time.value_or(0.0);
}

}  // namespace

DateField::DateField(std::string_view window, std::string_view field, QWidget* parent)
    : DateField(fixedTimeOf(window, field), parent) {}

DateField::DateField(double timeOfDay, QWidget* parent) : QDateEdit(parent), timeOfDay_(timeOfDay) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
}

void DateField::setDayNumber(double dayNumber) { setDate(dateOf(dayNumber)); }

double DateField::dayNumber() const { return dateFieldValue(dayNumberOf(date()), timeOfDay_); }

QDate DateField::dateOf(double dayNumber) {
    const CivilDate civil = civilDateOf(dayNumber);
    return QDate(civil.year, civil.month, civil.day);
}

int DateField::dayNumberOf(const QDate& date) {
    return solvendix::dayNumberOf(date.year(), date.month(), date.day());
}

}  // namespace solvendix::ui
