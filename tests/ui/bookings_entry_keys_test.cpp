// The amount fields of the register family and the cash book, typed into as a
// user types: the field is clicked, then keys go to whatever has the focus.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "bookings/register_member.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/support/test_app.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;

namespace {

// Types into the VAT, discount and signed net fields of the register windows and of the cash book
// the way a user does, and checks what each field then shows. EntryWindow writes settings with two
// VAT rates into the TestApp folder and builds the window. openNewLine shows and activates the
// window and clicks the new button. type clicks a field and sends the keys to whatever widget has
// the focus. Each test calls openNewLine before type, so the fields are typed into during new-line
// entry.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A register or cash book window, opened with settings and in new-line entry.
struct EntryWindow {
    // The settings and the data folder are in place before windowFactory creates the window.
    explicit EntryWindow(const QString& windowClass) {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.MwStRegulaer = "19,00";
        settings.MwStErmaessigt = "7,00";
        std::filesystem::create_directories(settings.Datenverzeichnis);
        // A failed write aborts the whole run through qFatal.
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        window.reset(windowFactory(windowClass)(app.context, nullptr));
    }

    bool openNewLine() {
        window->show();
        // The window is activated and the wait is checked, because focus moves only inside the
        // active window and type fails when its click leaves the focus elsewhere.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) return false;
        auto* newButton = window->findChild<QPushButton*>(QStringLiteral("BitBtn_new"));
        QTest::mouseClick(newButton, Qt::LeftButton);
        // Entry mode is recognised by the save button being visible.
        return window->findChild<QPushButton*>(QStringLiteral("BitBtn_save"))->isVisible();
    }

    // Clicks into the field and types; returns the field's text.
    QString type(const QString& fieldName, const QString& keys) {
        auto* field = window->findChild<QWidget*>(fieldName);
        if (field == nullptr) qFatal("no field %s", qPrintable(fieldName));
        auto* combo = qobject_cast<QComboBox*>(field);
        // For a combo box the click goes to its line edit, and the text read back is taken from
        // that edit.
        QLineEdit* edit = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(field);
        QTest::mouseClick(edit, Qt::LeftButton);
        QWidget* focused = QApplication::focusWidget();
        // The focus widget is expected to be the named field itself, even when the field is a
        // combo box.
        if (focused != field) qFatal("a click on %s left the focus elsewhere", qPrintable(fieldName));
        // Keys go to the focused widget rather than straight to the edit, so they arrive where a
        // user's keystrokes would.
        QTest::keyClicks(focused, keys);
        return edit->text();
    }

    TestApp app;
    std::unique_ptr<QDialog> window;
};

}  // namespace

class BookingsEntryKeysTest : public QObject {
    Q_OBJECT

private slots:
    void vatAndDiscountFieldsTakeAnAmountOnly_data() {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        struct Field {
            QString windowClass;
            QString name;
        };
        std::vector<Field> fields;
        for (const RegisterMember& member : registerMembers())
            for (const RegisterEntryField& entry : member.fields)
                if (entry.value == RegisterValue::Vat || entry.value == RegisterValue::Discount)
                    fields.push_back({qt(member.windowClass), qt(entry.name)});
        // The cash book has no member description, so its VAT combo box is added by name.
        fields.push_back({QStringLiteral("TForm_Kasse"), QStringLiteral("ComboBox_MwSt")});
        // Example: "x7.5." drops the letter, turns the point into a comma and refuses the second
        // separator, giving "7,5"; the minus is refused because these fields take no sign.
        const struct {
            const char* name;
            const char* typed;
            const char* shown;
        } cases[] = {
            {"letters and a second point", "x7.5.", "7,5"},
            {"second comma", "1,,2", "1,2"},
            {"blank", " 2.5", "2,5"},
            {"minus sign", "-5", "5"},
        };
        // Each field is crossed with each case, and the row is named after window, field and case.
        for (const Field& field : fields)
            for (const auto& c : cases)
                QTest::addRow("%s %s: %s", qPrintable(field.windowClass), qPrintable(field.name), c.name)
                    << field.windowClass << field.name << c.typed << c.shown;
    }

    void vatAndDiscountFieldsTakeAnAmountOnly() {
        QFETCH(QString, windowClass);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EntryWindow window(windowClass);
        QVERIFY(window.openNewLine());
        QCOMPARE(window.type(field, typed), shown);
    }

    void theVatFieldStopsAtFiveCharacters() {
        EntryWindow window(QStringLiteral("TForm_Raumkosten"));
        QVERIFY(window.openNewLine());
        // Forty nines are typed and only five stay, so the VAT field stops taking characters after
        // five.
        QCOMPARE(window.type(QStringLiteral("ComboBox_MwSt"), QString(40, QLatin1Char('9'))), QStringLiteral("99999"));
    }

    void theSignedNetTakesItsMinusInFrontOfAnyLength() {
        EntryWindow window(QStringLiteral("TForm_K_Werte"));
        QVERIFY(window.openNewLine());
        const QString digits(40, QLatin1Char('4'));
        // The minus is typed after forty digits and lands in front of them; the comma and 5 typed
        // after it are appended, giving "-" followed by the digits and ",5".
        QCOMPARE(window.type(QStringLiteral("Edit_Netto"), digits + QStringLiteral("-,5")),
                 QStringLiteral("-") + digits + QStringLiteral(",5"));
    }
};

QTEST_MAIN(BookingsEntryKeysTest)
#include "bookings_entry_keys_test.moc"
