/*
 * Tests the input widgets through real key events: key filters for amount, signed amount and digit
 * fields, reading amount fields into numbers or field-named errors, and DateField. The DateField
 * tests cover its fixed time of day, dates typed with or without dots, clamping to the years 1900
 * to 2099, and leaving it with one Tab. Date tests show a small form, make it active and tab into
 * the field, so keys reach whichever widget holds the focus, as a user's keys would.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/date.h"
#include "core/date_field_times.h"
#include "ui/widgets/amount_field.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/key_filters.h"

using namespace solvendix::ui;

class WidgetsInputTest : public QObject {
    Q_OBJECT

private slots:
    void amountFieldTakesDigitsAndOneComma_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("point becomes comma") << "" << false << "12.5" << "12,5";
        // The first point becomes the comma; the later point and comma are refused and the 3 is
        // appended, giving "12,53".
        QTest::newRow("second point or comma refused") << "" << false << "12.5.,3" << "12,53";
        // The comma is refused even though the selection covering the existing one would be
        // replaced.
        QTest::newRow("comma refused although selected") << "1,5" << true << "," << "1,5";
        QTest::newRow("digit replaces the selection") << "1,5" << true << "7" << "7";
        QTest::newRow("letters, blanks and minus dropped") << "" << false << "a1 -2e" << "12";
    }

    void amountFieldTakesDigitsAndOneComma() {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QLineEdit field(start);
        filterAmountKeys(&field);
        // Selecting everything first makes a taken key replace the whole start text.
        if (selectAll) field.selectAll();
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), result);
    }

    void amountFieldKeepsEditingKeysAndFiltersPastedText() {
        QLineEdit field;
        filterAmountKeys(&field);
        QTest::keyClicks(&field, "123");
        // "123" loses its 3 to Backspace, then Home and Delete remove the 1, leaving "2".
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QStringLiteral("2"));

        // The paste keeps only what typing would: the point becomes the comma, the later comma is
        // refused as a second separator, and the blank and letters are dropped, giving "1,2345".
        QApplication::clipboard()->setText(QStringLiteral("1.234,5 EUR"));
        // Skipped where the clipboard does not keep the text, such as on some headless platforms.
        if (QApplication::clipboard()->text() != QStringLiteral("1.234,5 EUR")) QSKIP("no clipboard");
        field.clear();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("1,2345"));
    }

    void signedAmountFieldPutsTheMinusInFront() {
        QLineEdit field(QStringLiteral("250"));
        filterSignedAmountKeys(&field);
        field.setCursorPosition(1);
        // The minus goes to the front wherever the cursor stands, and the cursor ends at 4, the
        // end of "-250".
        QTest::keyClick(&field, '-');
        QCOMPARE(field.text(), QStringLiteral("-250"));
        QCOMPARE(field.cursorPosition(), 4);
        // The second minus and the last comma are refused and the point becomes the comma, so only
        // ",5" is added.
        QTest::keyClicks(&field, "-.5,");
        QCOMPARE(field.text(), QStringLiteral("-250,5"));

        QLineEdit empty;
        filterSignedAmountKeys(&empty);
        // Once a minus is present, further minus keys are dropped.
        QTest::keyClicks(&empty, "-3--");
        QCOMPARE(empty.text(), QStringLiteral("-3"));
    }

    void signedAmountFieldTakesTheMinusWhenFull() {
        QLineEdit field;
        field.setMaxLength(6);
        filterSignedAmountKeys(&field);
        // The maximum length of 6 cuts the typed text at "1234,5".
        QTest::keyClicks(&field, "1234,56");
        QCOMPARE(field.text(), QStringLiteral("1234,5"));
        // The minus is still taken, pushing the text to seven characters.
        QTest::keyClick(&field, '-');
        QCOMPARE(field.text(), QStringLiteral("-1234,5"));
        QCOMPARE(field.cursorPosition(), 7);

        // Without the sign the field keeps its limit again.
        QTest::keyClick(&field, Qt::Key_Home);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QStringLiteral("1234,5"));
        QTest::keyClick(&field, Qt::Key_End);
        QTest::keyClicks(&field, "7");
        // Back at six characters without the sign, the 7 is refused by the length limit.
        QCOMPARE(field.text(), QStringLiteral("1234,5"));
    }

    void digitFieldTakesDigitsOnly() {
        QLineEdit field;
        filterDigitKeys(&field);
        QTest::keyClicks(&field, "1a2,3-4 .");
        QCOMPARE(field.text(), QStringLiteral("1234"));
    }

    void emptyAmountIsSavedAsZero() {
        QLineEdit cents;
        // An empty field reads as 0 and is rewritten as "0,00"; with EmptyAmount::Zero it is
        // rewritten as "0".
        const auto zero = readAmountField(&cents, "Netto");
        QVERIFY(zero);
        QCOMPARE(*zero, 0.0);
        QCOMPARE(cents.text(), QStringLiteral("0,00"));

        QLineEdit staff;
        QCOMPARE(*readAmountField(&staff, "Gehalt", EmptyAmount::Zero), 0.0);
        QCOMPARE(staff.text(), QStringLiteral("0"));

        QLineEdit typed(QStringLiteral("12,5"));
        QCOMPARE(*readAmountField(&typed, "Netto"), 12.5);
    }

    void notANumberNamesTheField() {
        // Two commas make the text no number; the result carries an error naming the field and the
        // text, and the field is left unchanged.
        QLineEdit field(QStringLiteral("1,2,3"));
        const auto value = readAmountField(&field, "Netto");
        QVERIFY(!value);
        QCOMPARE(toQString(value.error()),
                 QStringLiteral("Das Feld \"Netto\" enthält keine gültige Zahl:\r'1,2,3' ist kein gültiger Gleitkommawert"));
        QCOMPARE(field.text(), QStringLiteral("1,2,3"));
    }

    void dateFieldKeepsItsTimeOfDay() {
        // The field takes a form name and a field name; dateFieldTimeOfDay gives the time of day
        // tied to that pair.
        DateField field("TForm_Kasse", "DTP_Date");
        const double time = *solvendix::dateFieldTimeOfDay("TForm_Kasse", "DTP_Date");
        const int firstOfMarch = solvendix::dayNumberOf(2024, 3, 1);

        // The fractional part of a day number is a time of day; the stored 0.75 is replaced by the
        // field's own time.
        field.setDayNumber(firstOfMarch + 0.75);  // a stored value with another time
        QCOMPARE(field.date(), QDate(2024, 3, 1));
        QCOMPARE(field.dayNumber(), firstOfMarch + time);
        QCOMPARE(field.text(), QStringLiteral("01.03.2024"));

        // A date set as the user would pick it also carries the field's time of day.
        field.setDate(QDate(2024, 12, 31));  // as the user picks it
        QCOMPARE(field.dayNumber(), solvendix::dayNumberOf(2024, 12, 31) + time);
        QVERIFY(field.calendarPopup());
    }

    void datesAreTypedWithOrWithoutDots_data() {
        // The date shown before typing matters, since digits are typed over it and can pass
        // through days that month lacks.
        QTest::addColumn<QDate>("shown");  // before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate june(2024, 6, 14);
        QTest::newRow("with dots") << june << "05.11.2026" << QDate(2026, 11, 5);
        QTest::newRow("without dots") << june << "05112026" << QDate(2026, 11, 5);
        QTest::newRow("one-digit day and month") << june << "5.1.2026" << QDate(2026, 1, 5);
        QTest::newRow("day the shown month lacks") << june << "31.12.2099" << QDate(2099, 12, 31);
        QTest::newRow("day the shown month lacks, no dots") << june << "31122030" << QDate(2030, 12, 31);
        QTest::newRow("leap day") << QDate(2025, 1, 10) << "29.02.2028" << QDate(2028, 2, 29);
        // April has no 31st, so the day is cut to the 30th.
        QTest::newRow("day cut to the typed month") << june << "31.04.2030" << QDate(2030, 4, 30);
        // The trailing dot must neither change the date nor move the focus on.
        QTest::newRow("dot after the year") << june << "01.02.2030." << QDate(2030, 2, 1);
        QTest::newRow("smaller day, same month") << QDate(2023, 12, 15) << "14.12.2023" << QDate(2023, 12, 14);
        QTest::newRow("one-digit smaller day, same month") << QDate(2023, 12, 15) << "04.12.2023" << QDate(2023, 12, 4);
        QTest::newRow("smaller day, no dots") << QDate(2023, 12, 15) << "14122023" << QDate(2023, 12, 14);
    }

    void datesAreTypedWithOrWithoutDots() {
        QFETCH(QDate, shown);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* before = new QLineEdit(&form);
        auto* field = new DateField("TForm_Kasse", "DTP_Date", &form);
        auto* next = new QLineEdit(&form);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(field), static_cast<QWidget*>(next)})
            layout->addWidget(w);
        // shown is set before the focus arrives so typing starts from that date.
        field->setDate(shown);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        // The focus arrives by Tab, as a user's would, rather than by setFocus.
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);

        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Typing alone, the trailing dot included, must keep the focus in the field.
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        QCOMPARE(QApplication::focusWidget(), next);
        // An empty next field shows no typed key spilled past the date field.
        QCOMPARE(next->text(), QString());
        QCOMPARE(field->date(), date);
        QCOMPARE(field->text(), date.toString(QStringLiteral("dd.MM.yyyy")));
    }

    void dateFieldsOfferTheYearsOfTheHolidayCalendar() {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* before = new QLineEdit(&form);
        auto* field = new DateField("TForm_Kasse", "DTP_Date", &form);
        layout->addWidget(before);
        layout->addWidget(field);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Years outside the range are typed; whatever the field makes of them must lie between
        // 1900 and 2099.
        for (const char* typed : {"15.03.2100", "15.03.1899"}) {
            field->setDate(QDate(2024, 6, 14));
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(field->date().year() >= 1900 && field->date().year() <= 2099, typed);
        }
        // Day numbers outside the range are clamped to the last or first day of it.
        field->setDayNumber(solvendix::dayNumberOf(2150, 1, 1));
        QCOMPARE(field->date(), QDate(2099, 12, 31));
        field->setDayNumber(solvendix::dayNumberOf(1850, 1, 1));
        QCOMPARE(field->date(), QDate(1900, 1, 1));
    }

    void tabLeavesTheDateFieldAtOnce() {
        QWidget form;
        auto* date = new DateField("TForm_Kasse", "DTP_Date", &form);
        auto* next = new QLineEdit(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        date->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // A single Tab must reach the next field without stepping through any parts inside the
        // date field.
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
    }
};

QTEST_MAIN(WidgetsInputTest)
#include "widgets_input_test.moc"
