// The register windows driven as a user would: the same behaviour is checked
// for every member of the family where it holds for all of them.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "bookings/register_book.h"
#include "bookings/register_records.h"
#include "core/date.h"
#include "core/date_field_times.h"
#include "store/record_store.h"
#include "store/settings.h"
#include "ui/app/window_registry.h"
#include "ui/bookings/register_window.h"
#include "ui/support/modal_window.h"
#include "ui/support/named_child.h"
#include "ui/support/another_workstation.h"
#include "ui/support/test_app.h"
#include "ui/support/user_input.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::inAnotherProcess;
using solvendix::ui::testing::TestApp;
using solvendix::ui::testing::typeOver;
using solvendix::ui::testing::whenModalShown;

namespace {

// Drives the register windows as a user would, and checks the grid, the buttons, the messages and
// the data file each window writes. RegisterFixture writes settings into a TestApp folder whose
// clock is fixed at kToday, creates the data folder and builds the RegisterWindow. Its helpers
// find children by name, fill the entry fields, read a grid column by its register value and read
// the stored lines through a RegisterBook. Tests that hold for every member take their rows from
// addMemberRows. The others pick one window class and prepare the data file themselves, or change
// it from another process, before they drive the window.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// TestApp is built with this day number, so it is the windows' today; the tests set every date as
// an offset from it.
const double kToday = dayNumberOf(2024, 6, 14);

// A program folder with settings (VAT 19,00 and 7,00) and an existing data folder.
struct RegisterFixture {
    // With the defaults only the accrual flag is set. The window pointer is cast to
    // RegisterWindow, so windowFactory must return one for every register class.
    explicit RegisterFixture(const QString& windowClass, bool accrual = true, bool cashBasis = false)
        : member(registerMember(windowClass.toStdString())) {
        TIniRec settings = defaultSettings(app.folder.path());
        settings.MwStRegulaer = "19,00";
        settings.MwStErmaessigt = "7,00";
        settings.Bilanzrecht = accrual;
        settings.EUeR = cashBasis;
        std::filesystem::create_directories(settings.Datenverzeichnis);
        // The trailing slash matters, because path() and book() append the file name directly.
        dataFolder = settings.Datenverzeichnis + "/";
        if (!writeSettings(app.folder.path(), settings)) qFatal("settings not written");
        window.reset(static_cast<RegisterWindow*>(windowFactory(windowClass)(app.context, nullptr)));
    }

    template <class T>
    T* child(std::string_view name) const {
        return solvendix::ui::testing::namedChild<T>(*window, qt(name));
    }
    StringGrid* grid() const { return child<StringGrid>(member.gridName); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    // member.field(value) is dereferenced without a check, so this may only be called for a value
    // the member has.
    QWidget* field(RegisterValue value) const { return child<QWidget>(member.field(value)->name); }
    QLineEdit* edit(RegisterValue value) const {
        // For a combo box this returns its line edit; for any other widget that is not a QLineEdit
        // it returns null.
        QWidget* w = field(value);
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }
    std::string path() const { return dataFolder + std::string(member.fileName); }
    RegisterBook book() const { return RegisterBook(member, dataFolder); }
    std::vector<RegisterLine> stored() {
        // A read error aborts the run with the error's message.
        auto lines = book().read(app.platform.fileWait());
        if (!lines) qFatal("%s", lines.error().message.c_str());
        return *lines;
    }
    // This walks every grid column described with this value and lists its cells from top to
    // bottom; two such columns would be joined one after the other.
    QStringList column(RegisterValue value) const {
        QStringList texts;
        for (std::size_t c = 0; c < member.columns.size(); ++c)
            if (member.columns[c].value == value)
                for (int r = 0; r < grid()->rowCount(); ++r) texts << grid()->cell(r, static_cast<int>(c));
        return texts;
    }
    bool inEntryMode() const { return button("BitBtn_save")->isVisible(); }
    void clickRow(int row) const { solvendix::ui::testing::clickRow(grid(), row); }
    // The path is taken relative to the program folder, so this assumes the default data folder is
    // SolvendixDaten there.
    Bytes fileBytes() const { return app.folder.read("SolvendixDaten/" + std::string(member.fileName)); }

    // Fills every entry field; the text of a list field is its second item.
    QString typeLine(const QString& text, const QString& net, double day) {
        QString shownText = text;
        for (const RegisterEntryField& f : member.fields) {
            QWidget* w = field(f.value);
            switch (f.value) {
                case RegisterValue::DocumentDate:
                case RegisterValue::PayDay:
                    static_cast<DateField*>(w)->setDayNumber(day);
                    break;
                case RegisterValue::Text:
                    if (auto* combo = qobject_cast<QComboBox*>(w)) {
                        combo->setCurrentIndex(1);
                        shownText = combo->currentText();
                    } else {
                        static_cast<QLineEdit*>(w)->setText(text);
                    }
                    break;
                case RegisterValue::Comment:
                    QTest::keyClicks(w, QStringLiteral("Kommentar"));
                    break;
                case RegisterValue::Net:
                    QTest::keyClicks(edit(f.value), net);
                    break;
                case RegisterValue::Vat:
                    QTest::keyClicks(edit(f.value), QStringLiteral("19"));
                    break;
                default:
                    break;
            }
        }
        return shownText;
    }
    // The text the grid will show is returned, which differs from text when the Text field is a
    // list.
    QString saveNewLine(const QString& text, const QString& net, double day) {
        button("BitBtn_new")->click();
        const QString shown = typeLine(text, net, day);
        button("BitBtn_save")->click();
        return shown;
    }

    // Members are built in declaration order, so app exists before the constructor body uses it;
    // window is declared last, so it is destroyed first, while app and its context still exist.
    TestApp app{kToday};
    const RegisterMember& member;
    std::string dataFolder;
    std::unique_ptr<RegisterWindow> window;
};

// Adds one data row per register member, named and keyed by its window class.
void addMemberRows() {
    QTest::addColumn<QString>("windowClass");
    for (const RegisterMember& member : registerMembers())
        QTest::newRow(member.windowClass.data()) << qt(member.windowClass);
}

}  // namespace

class BookingsRegisterTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithItsDescriptionAndAnEmptyFile_data() { addMemberRows(); }
    void opensWithItsDescriptionAndAnEmptyFile() {
        QFETCH(QString, windowClass);
        // A new window is expected to create its empty data file, lay out its grid from the
        // member's description, show one blank row and enable only the new button.
        RegisterFixture f(windowClass);
        f.window->show();
        QCOMPARE(f.window->windowTitle(), qt(f.member.caption));
        QVERIFY(std::filesystem::exists(f.path()));
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{0});
        StringGrid* grid = f.grid();
        QCOMPARE(grid->gridModel().columnCount(), static_cast<int>(f.member.columns.size()));
        for (std::size_t c = 0; c < f.member.columns.size(); ++c) {
            QCOMPARE(grid->gridModel().headerData(static_cast<int>(c), Qt::Horizontal, Qt::DisplayRole).toString(),
                     qt(f.member.columns[c].title));
            QCOMPARE(grid->columnWidth(static_cast<int>(c)), f.member.columns[c].width);
        }
        QCOMPARE(grid->height(), f.member.browseHeight);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->cell(0, 0), QString());
        QVERIFY(f.button("BitBtn_new")->isEnabled());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(!f.inEntryMode());
        if (f.member.has(RegisterValue::Vat)) {
            auto* vat = f.child<QComboBox>("ComboBox_MwSt");
            // The VAT combo box lists the regular rate first and the reduced rate second, as the
            // settings give them.
            QCOMPARE(vat->count(), 2);
            QCOMPARE(vat->itemText(0), QStringLiteral("19,00"));
            QCOMPARE(vat->itemText(1), QStringLiteral("7,00"));
        }
        QVERIFY(f.app.platform.messages().empty());
    }

    // The check before the window appears hands its settings to the showing that
    // follows, once: a later opening, by exec() or show(), reads them afresh.
    void everyOpeningShowsTheSettingsOfThatMoment() {
        // The first member that has both a sort group and a VAT field is used.
        const auto member = std::find_if(registerMembers().begin(), registerMembers().end(), [](const auto& m) {
            return m.hasSortGroup && m.has(RegisterValue::Vat);
        });
        QVERIFY(member != registerMembers().end());
        RegisterFixture f(qt(member->windowClass));
        const auto vatItems = [&f] {
            auto* vat = f.child<QComboBox>("ComboBox_MwSt");
            return QStringList{vat->itemText(0), vat->itemText(1)};
        };
        const auto useRates = [&f](const char* regular, const char* reduced) {
            TIniRec settings = *readSettings(f.app.folder.path());
            settings.MwStRegulaer = regular;
            settings.MwStErmaessigt = reduced;
            if (!writeSettings(f.app.folder.path(), settings)) qFatal("settings not written");
        };
        // Each round writes new rates and opens the window modally; whenModalShown reads the VAT
        // items while the dialog is up, and reject() ends exec.
        for (const auto& [regular, reduced] : {std::pair{"19,00", "7,00"}, std::pair{"16,00", "5,00"}}) {
            useRates(regular, reduced);
            QStringList shown;
            auto seen = whenModalShown(qt(member->windowClass), [&](QDialog& dialog) {
                shown = vatItems();
                dialog.reject();
            });
            QCOMPARE(f.window->exec(), int(QDialog::Rejected));
            QVERIFY(*seen);
            QCOMPARE(shown, (QStringList{regular, reduced}));
        }
        // A third set of rates, read by show() after the two exec() rounds, checks that the
        // settings are not kept from an earlier opening.
        useRates("20,00", "10,00");
        f.window->show();
        QCOMPARE(vatItems(), (QStringList{"20,00", "10,00"}));
        QVERIFY(f.app.platform.messages().empty());
    }

    void savesNewLinesSortedAndSelectsTheLastRow_data() { addMemberRows(); }
    void savesNewLinesSortedAndSelectsTheLastRow() {
        QFETCH(QString, windowClass);
        RegisterFixture f(windowClass);
        f.window->show();
        f.button("BitBtn_new")->click();
        QVERIFY(f.inEntryMode());
        QVERIFY(!f.button("BitBtn_new")->isVisible());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QCOMPARE(f.grid()->height(), f.member.entryHeight);
        for (const RegisterEntryField& entry : f.member.fields)
            if (entry.widget == EntryWidget::DateField)
                QCOMPARE(static_cast<DateField*>(f.field(entry.value))->date(), DateField::dateOf(kToday));
        // The first line is dated kToday + 10 in every date field; after saving it, the single row
        // is selected.
        const QString later = f.typeLine(QStringLiteral("später"), QStringLiteral("100"), kToday + 10);
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.grid()->height(), f.member.browseHeight);
        QCOMPARE(f.grid()->selectedRow(), 0);

        // The second line is dated kToday - 3, so it sorts before the first under either date key
        // and takes running number 1. Its net "12,5" is shown as "12,50", and the first line's
        // gross is 100 at 19 % VAT, that is 119,00.
        const QString earlier = f.saveNewLine(QStringLiteral("früher"), QStringLiteral("12,5"), kToday - 3);
        QVERIFY(f.app.platform.messages().empty());
        QCOMPARE(f.column(RegisterValue::Number), (QStringList{"1", "2"}));
        QCOMPARE(f.column(RegisterValue::Text), (QStringList{earlier, later}));
        QCOMPARE(f.column(RegisterValue::Net), (QStringList{"12,50", "100,00"}));
        QCOMPARE(f.column(RegisterValue::PayDay), (QStringList{"11.06.2024", "24.06.2024"}));
        if (f.member.has(RegisterValue::Vat)) QCOMPARE(f.column(RegisterValue::Vat), (QStringList{"19,00", "19,00"}));
        QCOMPARE(f.grid()->selectedRow(), 1);  // the last row, not the new line

        const auto lines = f.stored();
        QCOMPARE(lines.size(), std::size_t{2});
        QCOMPARE(lines[1].number, 2u);
        // The stored pay day carries the time of day that dateFieldTimeOfDay gives for that field,
        // and *payTime assumes such a time exists for every member.
        const auto payTime = dateFieldTimeOfDay(f.member.windowClass, f.member.field(RegisterValue::PayDay)->name);
        QCOMPARE(lines[1].payDay, kToday + 10 + *payTime);
        if (f.member.has(RegisterValue::Gross))
            QCOMPARE(f.column(RegisterValue::Gross).at(1), QStringLiteral("119,00"));
    }

    void changeTakesTheAmountBackFromTheGrid_data() { addMemberRows(); }
    void changeTakesTheAmountBackFromTheGrid() {
        QFETCH(QString, windowClass);
        RegisterFixture f(windowClass);
        f.window->show();
        f.saveNewLine(QStringLiteral("alt"), QStringLiteral("12,345"), kToday);
        f.saveNewLine(QStringLiteral("zweite"), QStringLiteral("1"), kToday + 1);
        // Zahlung and Zinsertrag records are compared with the double 12.345, every other kind
        // with the value 12.345 takes as a float.
        QCOMPARE(f.stored()[0].net,
                 f.member.record == RegisterRecordKind::Zahlung || f.member.record == RegisterRecordKind::Zinsertrag
                     ? 12.345
                     : static_cast<double>(12.345f));
        f.grid()->setCurrentRow(0);
        f.button("BitBtn_change")->click();
        QVERIFY(f.inEntryMode());
        QVERIFY(!f.button("BitBtn_change")->isVisible());
        QVERIFY(!f.button("BitBtn_new")->isEnabled());
        // The change panel shows the amount as the grid does, with two decimals, so 12,345 comes
        // back as "12,35".
        QCOMPARE(f.edit(RegisterValue::Net)->text(), QStringLiteral("12,35"));
        if (f.member.has(RegisterValue::Vat)) QCOMPARE(f.edit(RegisterValue::Vat)->text(), QStringLiteral("19,00"));
        if (auto* text = qobject_cast<QLineEdit*>(f.field(RegisterValue::Text))) {
            QCOMPARE(text->text(), QStringLiteral("alt"));
            text->setText(QStringLiteral("neu"));
        }
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.grid()->selectedRow(), 0);  // the same row index stays selected
        const auto lines = f.stored();
        QCOMPARE(lines.size(), std::size_t{2});
        QCOMPARE(lines[0].number, 1u);
        // After the save the stored net is the rounded 12,35 shown in the panel; it is compared as
        // a float because most record kinds hold a float.
        QCOMPARE(static_cast<float>(lines[0].net), 12.35f);
        if (qobject_cast<QLineEdit*>(f.field(RegisterValue::Text))) QCOMPARE(lines[0].text, std::string("neu"));
    }

    void deleteAsksAndSelectsTheRowThatMovedUp_data() { addMemberRows(); }
    void deleteAsksAndSelectsTheRowThatMovedUp() {
        QFETCH(QString, windowClass);
        RegisterFixture f(windowClass);
        f.window->show();
        // Three lines with nets 1 to 3 and dates kToday + 1 to + 3 keep that order under either
        // date key.
        for (int i = 1; i <= 3; ++i) f.saveNewLine(QStringLiteral("Zeile %1").arg(i), QString::number(i), kToday + i);
        const QStringList all = f.column(RegisterValue::Net);
        QCOMPARE(all, (QStringList{"1,00", "2,00", "3,00"}));

        f.grid()->setCurrentRow(1);
        // With the answer No the question is asked and the grid stays as it was.
        f.app.platform.queueAnswer(MessageAnswer::No);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.app.platform.lastMessage().text, qt(f.member.deleteQuestion));
        QCOMPARE(f.app.platform.lastMessage().helpContext, kDeleteLineHelpContext);
        QCOMPARE(f.app.platform.lastMessage().buttons, MessageButtons::YesNo);
        QCOMPARE(f.column(RegisterValue::Net), all);

        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        // The line after the deleted one moves up, the running numbers close the gap, and row 1
        // stays selected, now showing the line that moved up.
        QCOMPARE(f.column(RegisterValue::Net), (QStringList{"1,00", "3,00"}));
        QCOMPARE(f.column(RegisterValue::Number), (QStringList{"1", "2"}));
        QCOMPARE(f.grid()->selectedRow(), 1);

        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.column(RegisterValue::Net), (QStringList{"1,00"}));
        QCOMPARE(f.grid()->selectedRow(), 0);  // deleting the last row selects the new last row

        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        // Deleting the last line leaves a zero-byte file and the same blank row as a freshly
        // opened window.
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{0});
        QCOMPARE(f.grid()->rowCount(), 1);
        QCOMPARE(f.grid()->cell(0, 0), QString());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(!f.button("BitBtn_erase")->isEnabled());
        QVERIFY(f.button("BitBtn_new")->isEnabled());
    }

    void sortButtonsReorderTheFileAndKeepTheRowIndex_data() {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("dateLabel");
        QTest::newRow("Raumkosten") << "TForm_Raumkosten"
                                    << "Datum";
        QTest::newRow("Korrekturwerte") << "TForm_K_Werte"
                                        << "Rech.-Datum";
    }
    void sortButtonsReorderTheFileAndKeepTheRowIndex() {
        QFETCH(QString, windowClass);
        QFETCH(QString, dateLabel);
        RegisterFixture f(windowClass);
        // Document dates and payment days in opposite orders.
        const RegisterBook book = f.book();
        QVERIFY(book.ensureFile());
        for (int i = 0; i < 3; ++i) {
            RegisterLine line;
            line.text = "L" + std::to_string(i);
            line.documentDate = kToday + i;
            line.payDay = kToday + 10 - i;
            QVERIFY(book.saveNew(line, SortKey::DocumentDate, f.app.platform.fileWait()));
        }
        f.window->show();
        auto* byDate = f.child<QRadioButton>("RadioButton_RechDat");
        auto* byPayDay = f.child<QRadioButton>("RadioButton_Zahltag");
        QCOMPARE(byDate->text(), dateLabel);
        QVERIFY(byDate->isChecked());
        QCOMPARE(f.column(RegisterValue::Text), (QStringList{"L0", "L1", "L2"}));
        f.grid()->setCurrentRow(0);
        // Switching to pay day reverses the order, renumbers 1 to 3 and rewrites the file, as
        // stored()[0] shows; row index 0 stays selected although it now holds another line.
        QTest::mouseClick(byPayDay, Qt::LeftButton);
        QVERIFY(byPayDay->isChecked());
        QCOMPARE(f.column(RegisterValue::Text), (QStringList{"L2", "L1", "L0"}));
        QCOMPARE(f.column(RegisterValue::Number), (QStringList{"1", "2", "3"}));
        QCOMPARE(f.grid()->selectedRow(), 0);
        QCOMPARE(f.stored()[0].text, std::string("L2"));
        f.grid()->setCurrentRow(2);
        QTest::mouseClick(byDate, Qt::LeftButton);
        QCOMPARE(f.column(RegisterValue::Text), (QStringList{"L0", "L1", "L2"}));
        QCOMPARE(f.grid()->selectedRow(), 2);

        // The key also rules the sort after a save, and the group is hidden during entry.
        QTest::mouseClick(byPayDay, Qt::LeftButton);
        f.button("BitBtn_new")->click();
        QVERIFY(!f.child<QGroupBox>("GroupBox_Sort")->isVisible());
        const QString last = f.typeLine(QStringLiteral("L3"), QStringLiteral("1"), kToday);
        f.child<DateField>("DTP_Datum")->setDayNumber(kToday + 20);
        f.button("BitBtn_save")->click();
        QCOMPARE(f.column(RegisterValue::Text), (QStringList{"L2", "L1", "L0", last}));
    }

    void opensSortedByTheAccountingMethod_data() {
        QTest::addColumn<bool>("accrual");
        QTest::addColumn<bool>("cashBasis");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("checked");
        // Accrual sorts by document date (B +1, A +2, C +3), cash basis by pay day (C +1, A +2, B
        // +3); with neither flag the file order stays and neither button is checked.
        QTest::newRow("Bilanzrecht") << true << false << QStringList{"B", "A", "C"} << "RadioButton_RechDat";
        QTest::newRow("Einnahme-Überschuss") << false << true << QStringList{"C", "A", "B"} << "RadioButton_Zahltag";
        QTest::newRow("keines") << false << false << QStringList{"A", "B", "C"} << "";
    }
    void opensSortedByTheAccountingMethod() {
        QFETCH(bool, accrual);
        QFETCH(bool, cashBasis);
        QFETCH(QStringList, order);
        QFETCH(QString, checked);
        RegisterFixture f(QStringLiteral("TForm_Versicherung"), accrual, cashBasis);
        // The records are encoded and written straight into the file before show(), so the order
        // seen is the one the window sorts when it opens.
        std::vector<TVersicherungRec> records(3);
        const double documentDates[] = {kToday + 2, kToday + 1, kToday + 3};
        const double payDays[] = {kToday + 2, kToday + 3, kToday + 1};
        for (int i = 0; i < 3; ++i) {
            records[i].lfd_Nr = static_cast<std::uint16_t>(i + 1);
            records[i].Bezeichnung = std::string(1, static_cast<char>('A' + i));
            records[i].Datum = documentDates[i];
            records[i].Tag_der_Zahlung = payDays[i];
        }
        f.app.folder.write("SolvendixDaten/Versicherung.dat", encodeRecords(records));
        f.window->show();
        QCOMPARE(f.column(RegisterValue::Text), order);
        for (const char* name : {"RadioButton_RechDat", "RadioButton_Zahltag"})
            QCOMPARE(f.child<QRadioButton>(name)->isChecked(), checked == QLatin1String(name));
        if (checked.isEmpty()) {
            // Without a key the next save sorts by payment day.
            f.saveNewLine(QStringLiteral("D"), QStringLiteral("1"), kToday);
            // D, paid kToday, sorts before C, paid kToday + 1.
            QCOMPARE(f.column(RegisterValue::Text), (QStringList{"D", "C", "A", "B"}));
        }
    }

    void aTextThatIsNoNumberKeepsTheEntry_data() {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        // Each row names the label that the error message must quote for that field.
        QTest::newRow("Nettobetrag") << "TForm_Raumkosten" << int(RegisterValue::Net) << "Nettobetrag";
        QTest::newRow("MwSt") << "TForm_Kfz" << int(RegisterValue::Vat) << "MwSt %";
        QTest::newRow("Skonto") << "TForm_K_Werte" << int(RegisterValue::Discount) << "Skonto %";
        QTest::newRow("Betrag") << "TForm_Kredit" << int(RegisterValue::Net) << "Betrag";
    }
    void aTextThatIsNoNumberKeepsTheEntry() {
        QFETCH(QString, windowClass);
        QFETCH(int, value);
        QFETCH(QString, label);
        RegisterFixture f(windowClass);
        f.window->show();
        f.saveNewLine(QStringLiteral("vorher"), QStringLiteral("5"), kToday);
        const Bytes before = f.app.folder.read("SolvendixDaten/" + std::string(f.member.fileName));

        f.button("BitBtn_new")->click();
        f.typeLine(QStringLiteral("Text"), QStringLiteral("10"), kToday);
        // After a full line has been typed, only "," is left in the chosen field; the field keeps
        // it although it is not a number.
        QLineEdit* bad = f.edit(static_cast<RegisterValue>(value));
        bad->clear();
        QTest::keyClicks(bad, QStringLiteral(","));
        f.button("BitBtn_save")->click();

        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QCOMPARE(f.app.platform.lastMessage().text,
                 QStringLiteral("Das Feld \"%1\" enthält keine gültige Zahl:\r',' ist kein gültiger Gleitkommawert")
                     .arg(label));
        // The refused save keeps the entry panel open, with the bad text and an unchanged file,
        // and correcting the field lets the next save through.
        QVERIFY(f.inEntryMode());
        QCOMPARE(bad->text(), QStringLiteral(","));
        QCOMPARE(f.app.folder.read("SolvendixDaten/" + std::string(f.member.fileName)), before);

        bad->setText(QStringLiteral("2"));
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.stored().size(), std::size_t{2});
    }

    // Every amount field refuses what its record cannot hold, naming the field.
    void anAmountTheRecordCannotHoldIsRefused_data() {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("typed");
        // Forty-three nines are far more than any record's amount can hold; a row is added for
        // every Net and Discount field of every member.
        const QString nines(43, QLatin1Char('9'));
        for (const RegisterMember& member : registerMembers())
            for (const RegisterEntryField& field : member.fields)
                if (field.value == RegisterValue::Net || field.value == RegisterValue::Discount)
                    QTest::newRow(QStringLiteral("%1 %2").arg(qt(member.windowClass), qt(field.label)).toUtf8())
                        << qt(member.windowClass) << int(field.value) << nines;
        // A rate that makes the gross amount too large names the net amount.
        QTest::newRow("TForm_Raumkosten gross") << QStringLiteral("TForm_Raumkosten") << int(RegisterValue::Net)
                                                << QString(13, QLatin1Char('9'));
    }
    void anAmountTheRecordCannotHoldIsRefused() {
        QFETCH(QString, windowClass);
        QFETCH(int, value);
        QFETCH(QString, typed);
        RegisterFixture f(windowClass);
        f.window->show();
        const Bytes before = f.fileBytes();
        f.button("BitBtn_new")->click();
        f.typeLine(QStringLiteral("x"), QStringLiteral("1"), kToday);
        // VAT is raised in every member that has it, and the error is still expected to name the
        // field being tested.
        if (f.member.has(RegisterValue::Vat)) typeOver(f.field(RegisterValue::Vat), QStringLiteral("99999"));
        typeOver(f.field(static_cast<RegisterValue>(value)), typed);
        f.button("BitBtn_save")->click();
        const QString label = qt(f.member.labelOf(static_cast<RegisterValue>(value)));
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QCOMPARE(f.app.platform.lastMessage().text,
                 QStringLiteral("Das Feld \"%1\" enthält einen zu großen Betrag:\r'%2' kann nicht gespeichert werden.")
                     .arg(label, f.edit(static_cast<RegisterValue>(value))->text()));
        QVERIFY(f.inEntryMode());
        QCOMPARE(f.fileBytes(), before);
    }

    void theChosenRowStaysDuringEntry() {
        RegisterFixture f(QStringLiteral("TForm_Kfz"));
        f.window->show();
        f.saveNewLine(QStringLiteral("a"), QStringLiteral("1"), kToday);
        f.saveNewLine(QStringLiteral("b"), QStringLiteral("2"), kToday + 1);
        // clickRow clicks the grid like a user, unlike setCurrentRow.
        f.clickRow(0);
        QCOMPARE(f.grid()->selectedRow(), 0);
        f.button("BitBtn_change")->click();
        f.clickRow(1);
        QCOMPARE(f.grid()->selectedRow(), 0);  // clicks on the grid are ignored during entry
        typeOver(f.field(RegisterValue::Net), QStringLiteral("7"));
        f.button("BitBtn_save")->click();
        // The change is saved to the line chosen before entry, not to the clicked row.
        QCOMPARE(f.column(RegisterValue::Net), (QStringList{"7,00", "2,00"}));
    }

    void bothAccountingFlagsSortTwice_data() {
        QTest::addColumn<bool>("cashBasis");
        QTest::addColumn<QStringList>("order");
        // With both flags, pay day is sorted first and document date second. Because all document
        // dates are equal, the test expects the pay-day order C, B, A to survive the second sort;
        // document date alone leaves the file order.
        QTest::newRow("Bilanzrecht alone") << false << QStringList{"A", "B", "C"};
        QTest::newRow("both flags") << true << QStringList{"C", "B", "A"};
    }
    void bothAccountingFlagsSortTwice() {
        QFETCH(bool, cashBasis);
        QFETCH(QStringList, order);
        RegisterFixture f(QStringLiteral("TForm_Versicherung"), true, cashBasis);
        // Equal document dates: only a sort by payment day first reorders them.
        std::vector<TVersicherungRec> records(3);
        for (int i = 0; i < 3; ++i) {
            records[i].lfd_Nr = static_cast<std::uint16_t>(i + 1);
            records[i].Bezeichnung = std::string(1, static_cast<char>('A' + i));
            records[i].Datum = kToday;
            records[i].Tag_der_Zahlung = kToday + 3 - i;
        }
        f.app.folder.write("SolvendixDaten/Versicherung.dat", encodeRecords(records));
        f.window->show();
        QCOMPARE(f.column(RegisterValue::Text), order);
        QVERIFY(f.child<QRadioButton>("RadioButton_RechDat")->isChecked());
        QVERIFY(!f.child<QRadioButton>("RadioButton_Zahltag")->isChecked());
    }

    void aLineChangedAtAnotherWorkstationIsLeftAlone() {
        // Cash basis only, so the window sorts by pay day.
        RegisterFixture f(QStringLiteral("TForm_Versicherung"), false, true);
        f.window->show();
        f.saveNewLine(QStringLiteral("a"), QStringLiteral("1"), kToday + 1);
        f.saveNewLine(QStringLiteral("b"), QStringLiteral("2"), kToday + 2);
        const QString b = f.column(RegisterValue::Text).at(1);
        f.clickRow(1);
        const auto otherWorkstation = [&f](const char* text, double day) {
            // The save runs in a separate process with its own five-second BoundedWait, and the
            // lambda reports whether it succeeded.
            return inAnotherProcess([&f, text, day] {
                BoundedWait wait(std::chrono::seconds(5));
                RegisterLine line;
                line.text = text;
                line.documentDate = line.payDay = day;
                return bool(f.book().saveNew(line, SortKey::PayDay, wait));
            });
        };
        // Meanwhile a line that sorts in front is saved elsewhere: "b" moves to row 3.
        QVERIFY(otherWorkstation("früh", kToday));
        const Bytes before = f.fileBytes();
        // The delete is refused with a message and leaves the file unchanged; the grid reloads to
        // three lines, and the selection follows "b" to row 2.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("an einem anderen Arbeitsplatz geändert")));
        QCOMPARE(f.fileBytes(), before);
        QCOMPARE(f.column(RegisterValue::Number), (QStringList{"1", "2", "3"}));
        QCOMPARE(f.grid()->selectedRow(), 2);  // still the line the user chose

        // Asked again, the line the user sees is deleted.
        f.app.platform.queueAnswer(MessageAnswer::Yes);
        f.button("BitBtn_erase")->click();
        QCOMPARE(f.stored().size(), std::size_t{2});
        QVERIFY(f.column(RegisterValue::Text).indexOf(b) < 0);

        // A change is refused alike when the line moved before "speichern".
        f.clickRow(1);
        f.button("BitBtn_change")->click();
        typeOver(f.field(RegisterValue::Net), QStringLiteral("5"));
        QVERIFY(otherWorkstation("früher", kToday - 1));
        const Bytes beforeChange = f.fileBytes();
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.fileBytes(), beforeChange);
        // The refused change leaves entry mode without writing: both lines saved elsewhere show
        // net 0,00, and "a" keeps its 1,00.
        QCOMPARE(f.column(RegisterValue::Net), (QStringList{"0,00", "0,00", "1,00"}));
        QCOMPARE(f.grid()->selectedRow(), 2);
    }

    void aWindowThatCannotOpenDoesNotAppear_data() { addMemberRows(); }
    void aWindowThatCannotOpenDoesNotAppear() {
        QFETCH(QString, windowClass);
        RegisterFixture f(windowClass);
        // Without the data folder the window cannot open its file.
        std::filesystem::remove_all(f.dataFolder);
        // The filter counts Show events and lets each one through.
        struct ShowCounter : QObject {
            int shown = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Show) ++shown;
                return false;
            }
        } counter;
        f.window->installEventFilter(&counter);
        // exec must return Rejected without the window ever being shown, after exactly one message
        // that names the data file.
        QCOMPARE(f.window->exec(), int(QDialog::Rejected));
        QCOMPARE(counter.shown, 0);
        QCOMPARE(f.app.platform.messages().size(), std::size_t{1});
        QVERIFY(f.app.platform.lastMessage().text.contains(qt(f.member.fileName)));
    }

    void emptyAmountsAreStoredAsZero() {
        RegisterFixture f(QStringLiteral("TForm_WerbeReise"));
        f.window->show();
        f.button("BitBtn_new")->click();
        // Saving with nothing typed fills the net and VAT fields with "0,00" and stores zero
        // amounts.
        f.button("BitBtn_save")->click();
        QCOMPARE(f.edit(RegisterValue::Net)->text(), QStringLiteral("0,00"));
        QCOMPARE(f.edit(RegisterValue::Vat)->text(), QStringLiteral("0,00"));
        const auto lines = f.stored();
        QCOMPARE(lines.size(), std::size_t{1});
        QCOMPARE(lines[0].text, std::string());  // no kind chosen: stored empty
        QCOMPARE(lines[0].gross, 0.0);
        QCOMPARE(f.column(RegisterValue::Gross), QStringList{"0,00"});
    }

    void correctionValuesTakeASignedNetAndADiscount() {
        RegisterFixture f(QStringLiteral("TForm_K_Werte"));
        f.window->show();
        QCOMPARE(f.child<QLabel>("Label_Hinweis")->text(),
                 QStringLiteral("Erklärungen zu den Korrekturwerten lesen Sie bitte in der Hilfe (F1) nach!"));
        f.button("BitBtn_Help")->click();
        QCOMPARE(f.app.platform.helpKeywords(), QStringList{"Korrekturwerte"});

        f.button("BitBtn_new")->click();
        QLineEdit* net = f.edit(RegisterValue::Net);
        // A minus typed after the digits moves to the front with the cursor at the end, and a
        // second minus changes nothing.
        QTest::keyClicks(net, QStringLiteral("50-"));
        QCOMPARE(net->text(), QStringLiteral("-50"));
        QCOMPARE(net->cursorPosition(), 3);
        QTest::keyClicks(net, QStringLiteral("-"));
        QCOMPARE(net->text(), QStringLiteral("-50"));
        net->clear();
        QTest::keyClicks(net, QStringLiteral("-1000"));
        QCOMPARE(net->text(), QStringLiteral("-1000"));
        QTest::keyClicks(f.edit(RegisterValue::Vat), QStringLiteral("19"));
        QTest::keyClicks(f.edit(RegisterValue::Discount), QStringLiteral("2.5"));
        QCOMPARE(f.edit(RegisterValue::Discount)->text(), QStringLiteral("2,5"));
        f.button("BitBtn_save")->click();
        // The gross is -1000 at 19 % VAT, -1190, less a 2,5 % discount: -1190 × 0,975 = -1160,25;
        // it is stored as a float.
        QCOMPARE(f.column(RegisterValue::Gross), QStringList{"-1160,25"});
        QCOMPARE(f.column(RegisterValue::Discount), QStringList{"2,50"});
        QCOMPARE(f.stored()[0].gross, static_cast<double>(-1160.25f));
    }

    void statusListsStartWithTheirDefault_data() {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("sonstige Erlöse") << "TForm_sonst_Erlos"
                                         << "offen"
                                         << "bezahlt";
        QTest::newRow("Zinserträge") << "TForm_Zinsertrag"
                                     << "voraussichtlich"
                                     << "eingegangen";
    }
    void statusListsStartWithTheirDefault() {
        QFETCH(QString, windowClass);
        QFETCH(QString, initial);
        QFETCH(QString, chosen);
        RegisterFixture f(windowClass);
        f.window->show();
        // A new line shows the list's default status, a change stores the chosen one, and the next
        // new line starts from the default again.
        f.saveNewLine(QStringLiteral("x"), QStringLiteral("1"), kToday);
        QCOMPARE(f.column(RegisterValue::Status), QStringList{initial});
        f.button("BitBtn_change")->click();
        auto* status = static_cast<QComboBox*>(f.field(RegisterValue::Status));
        QCOMPARE(status->currentText(), initial);
        status->setCurrentIndex(status->findText(chosen));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.stored()[0].status, chosen.toStdString());
        f.button("BitBtn_new")->click();
        QCOMPARE(status->currentText(), initial);
    }

    void otherCostsNeverWriteAStatus() {
        RegisterFixture f(QStringLiteral("TForm_sonst_Kosten"));
        f.window->show();
        f.saveNewLine(QStringLiteral("x"), QStringLiteral("1"), kToday);
        QCOMPARE(f.stored()[0].status, std::string());
    }

    void theGridHandsTheFocusToTheEntryPanel() {
        RegisterFixture f(QStringLiteral("TForm_Zinsaufwand"));
        f.window->show();
        // The window is activated so that focus changes are real and can be checked.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.saveNewLine(QStringLiteral("a"), QStringLiteral("1"), kToday);
        f.saveNewLine(QStringLiteral("b"), QStringLiteral("2"), kToday + 1);
        f.grid()->setCurrentRow(0);
        f.button("BitBtn_change")->click();
        QCOMPARE(QApplication::focusWidget(), f.field(RegisterValue::Text));  // entry starts in the text field
        // Focus given to the grid during entry ends up in the text field again, and the grid keeps
        // its entry height.
        f.grid()->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.field(RegisterValue::Text));
        QCOMPARE(f.grid()->height(), f.member.entryHeight);
    }

    void aStoredTextOutsideTheListSurvivesAChange() {
        RegisterFixture f(QStringLiteral("TForm_Raumkosten"));
        std::vector<TKostenRec> records(1);
        records[0].lfd_Nr = 1;
        // The stored kind is not one of the list's items and is written into the file before the
        // window opens.
        records[0].Kostenart = "Altlast";
        records[0].Tag_der_Zahlung = kToday;
        std::filesystem::create_directories(f.dataFolder);
        f.app.folder.write("SolvendixDaten/Raumkosten.dat", encodeRecords(records));
        f.window->show();
        f.button("BitBtn_change")->click();
        auto* kind = static_cast<QComboBox*>(f.field(RegisterValue::Text));
        QCOMPARE(kind->currentText(), QStringLiteral("Altlast"));
        f.button("BitBtn_save")->click();
        QCOMPARE(f.stored()[0].text, std::string("Altlast"));
        f.button("BitBtn_new")->click();
        // Showing and saving the outside text does not add it to the list; a new line starts with
        // nothing selected.
        QCOMPARE(kind->count(), 8);  // the list itself is unchanged
        QCOMPARE(kind->currentIndex(), -1);
    }

    void withoutSettingsTheWindowSaysSoOnce_data() { addMemberRows(); }
    void withoutSettingsTheWindowSaysSoOnce() {
        QFETCH(QString, windowClass);
        RegisterFixture f(windowClass);
        // The settings file is removed before show(), so the window opens without settings.
        std::filesystem::remove(f.app.folder.file("Solvendix.ini"));
        f.window->show();
        // Exactly one error naming the settings file is expected; new and change stay disabled,
        // and only closing stays possible.
        QCOMPARE(f.app.platform.messages().size(), std::size_t{1});
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("Solvendix.ini")));
        QVERIFY(!f.button("BitBtn_new")->isEnabled());
        QVERIFY(!f.button("BitBtn_change")->isEnabled());
        QVERIFY(f.button("BitBtn_close")->isEnabled());
    }

    void aVanishedFileGivesAMessage() {
        RegisterFixture f(QStringLiteral("TForm_Rep"));
        f.window->show();
        // The file is removed after the window has opened it.
        std::filesystem::remove(f.path());
        f.button("BitBtn_new")->click();
        f.typeLine(QStringLiteral("x"), QStringLiteral("1"), kToday);
        f.button("BitBtn_save")->click();
        QCOMPARE(f.app.platform.lastMessage().kind, MessageKind::Error);
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("RepInst.dat")));
        QVERIFY(f.inEntryMode());  // the typed line is kept
        // The failed save does not create the file again.
        QVERIFY(!std::filesystem::exists(f.path()));
    }

    void aBusyFileIsWaitedFor() {
        RegisterFixture f(QStringLiteral("TForm_Kfz"));
        f.window->show();
        // Another copy of the program holds the file.
        const int other = ::open(f.path().c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        QCOMPARE(::fcntl(other, F_OFD_SETLK, &lock), 0);
        f.saveNewLine(QStringLiteral("x"), QStringLiteral("1"), kToday);
        ::close(other);
        // The save waits through testFileWait, which records the file's path; it then reports
        // another program, keeps the entry and leaves the file empty.
        QCOMPARE(f.app.platform.testFileWait().waitedFor, std::vector<std::string>{f.path()});
        QVERIFY(f.app.platform.lastMessage().text.contains(QStringLiteral("anderen Programm")));
        QVERIFY(f.inEntryMode());
        QCOMPARE(std::filesystem::file_size(f.path()), std::uintmax_t{0});
        // Once the lock is released, saving again stores the line.
        f.button("BitBtn_save")->click();
        QVERIFY(!f.inEntryMode());
        QCOMPARE(f.stored().size(), std::size_t{1});
    }
};

QTEST_MAIN(BookingsRegisterTest)
#include "bookings_register_test.moc"
