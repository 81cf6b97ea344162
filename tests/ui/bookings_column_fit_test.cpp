// Every grid column of the registers and the cash book holds the longest text it
// shows, at its described width, with the program's font.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <memory>

#include "bookings/register_member.h"
#include "ui/app/window_registry.h"
#include "ui/platform/design_font.h"
#include "ui/support/test_app.h"
#include "ui/widgets/grid_cell_delegate.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix;
using namespace solvendix::ui;
using solvendix::ui::testing::TestApp;

namespace {

// Checks that every grid column of each register window and of the cash book is wide enough for
// the longest text it can show, measured in pixels with the grid's font. The data function adds
// one row per register member, keyed by its window class, plus TForm_Kasse. For each row the test
// builds the window through windowFactory and finds its StringGrid. For every column it takes
// candidate texts from the member's column description, or from the header title in the cash book,
// and compares each text's horizontal advance with the width that GridCellDelegate::textArea
// leaves inside the cell. initTestCase skips everything unless the design font resolves to
// Liberation Sans, because all the measured widths depend on that font.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What a cell can show at its longest: running numbers are 16-bit, dates lie in
// the years of the holiday calendar, amounts stay below a hundred thousand euros
// (the signed ones may be negative), rates and discounts up to 100 percent.
const QString kNumber = QStringLiteral("65535");
const QString kDate = QStringLiteral("31.12.2099");
const QStringList kAmounts{QStringLiteral("99999,99")};
// A signed column is checked with both forms; the minus sign makes the negative one the wider
// text.
const QStringList kSignedAmounts{QStringLiteral("99999,99"), QStringLiteral("-99999,99")};
const QString kRate = QStringLiteral("100,00");

// A null field gives an empty list, so a member without that field adds no checks for the column.
QStringList items(const RegisterEntryField* field) {
    QStringList texts;
    if (field != nullptr)
        for (const auto item : field->items) texts << qt(item);
    return texts;
}

// Free texts are cut by design; list texts, numbers, dates and amounts are not.
QStringList longestRegisterTexts(const RegisterMember& member, RegisterValue value) {
    // Gross follows the Net field's widget, so both columns get the negative amount when Net is a
    // SignedAmountEdit; member.field(Net) is dereferenced unchecked, so every member must have a
    // Net field.
    const bool signedNet = member.field(RegisterValue::Net)->widget == EntryWidget::SignedAmountEdit;
    switch (value) {
        case RegisterValue::Number: return {kNumber};
        case RegisterValue::DocumentDate:
        case RegisterValue::PayDay: return {kDate};
        case RegisterValue::Net:
        case RegisterValue::Gross: return signedNet ? kSignedAmounts : kAmounts;
        case RegisterValue::Vat:
        case RegisterValue::Discount: return {kRate};
        case RegisterValue::Text:
        case RegisterValue::Status: {
            const RegisterEntryField* field = member.field(value);
            // Only a ListChoice field is measured, with every one of its items; a free-text field
            // returns nothing.
            return field != nullptr && field->widget == EntryWidget::ListChoice ? items(field) : QStringList{};
        }
        // Comments are free text and get no check.
        case RegisterValue::Comment: return {};
    }
    // Reached only for a value that no case names; that column gets no check.
    return {};
}

// The cash book has no member description, so its columns are matched by their header titles; an
// unknown title gets no check.
QStringList longestCashTexts(const QString& title, const QDialog& window) {
    if (title == QLatin1String("lfd.Nr.")) return {kNumber};
    if (title == QLatin1String("Datum") || title == QLatin1String("Zahltag")) return {kDate};
    if (title == QLatin1String("Art")) {
        QStringList kinds;
        // The kinds are read from the window's own combo box, so the check covers whatever items
        // it holds; if the combo box is missing, the column gets no check.
        const auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboBox_Art"));
        for (int i = 0; list != nullptr && i < list->count(); ++i) kinds << list->itemText(i);
        return kinds;
    }
    if (title == QLatin1String("Einlage") || title == QLatin1String("Netto €") || title == QLatin1String("Brutto €"))
        return kAmounts;
    if (title == QLatin1String("MwSt %")) return {kRate};
    // The balance is checked against a seven-digit negative amount, one digit wider than the other
    // amounts.
    if (title == QLatin1String("Kassenstand €")) return {QStringLiteral("-999999,99")};
    return {};  // the description
}

}  // namespace

class BookingsColumnFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The design font has to be applied before the font check, because the resolved family is
        // read from the application font.
        applyDesignFont(*qApp);
        if (QFontInfo(QApplication::font()).family() != QLatin1String("Liberation Sans"))
            QSKIP("the program's font Liberation Sans is not installed");
    }

    void everyColumnHoldsItsLongestText_data() {
        QTest::addColumn<QString>("windowClass");
        for (const RegisterMember& member : registerMembers())
            QTest::newRow(member.windowClass.data()) << qt(member.windowClass);
        QTest::newRow("TForm_Kasse") << QStringLiteral("TForm_Kasse");
    }

    void everyColumnHoldsItsLongestText() {
        QFETCH(QString, windowClass);
        TestApp app;
        std::unique_ptr<QDialog> window(windowFactory(windowClass)(app.context, nullptr));
        const auto* grid = window->findChild<StringGrid*>();
        QVERIFY(grid != nullptr);
        const RegisterMember* member =
            windowClass == QLatin1String("TForm_Kasse") ? nullptr : &registerMember(windowClass.toStdString());
        // Metrics come from the grid's font and not from the application font, because the cells
        // are drawn with the grid's font.
        const QFontMetrics metrics(grid->font());
        int checked = 0;
        for (int column = 0; column < grid->gridModel().columnCount(); ++column) {
            const QString title = grid->gridModel().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            // In a register window, grid column c is looked up as member->columns[c], so the grid
            // must not have more columns than the description.
            const QStringList texts =
                member != nullptr ? longestRegisterTexts(*member, member->columns[static_cast<std::size_t>(column)].value)
                                  : longestCashTexts(title, *window);
            // The cell as the view lays it out (the grid line taken off), and its text part.
            const QRect cell(0, 0, grid->columnWidth(column) - (grid->showGrid() ? 1 : 0), 20);
            // Example: a column 60 pixels wide with grid lines shown gives a 59-pixel cell; the
            // room is the part of it that textArea leaves for left-aligned text.
            const int room = GridCellDelegate::textArea(cell, Qt::AlignLeft).width();
            for (const QString& text : texts) {
                const int needed = metrics.horizontalAdvance(text);
                QVERIFY2(needed <= room, qPrintable(QStringLiteral("\"%1\" in \"%2\": %3 pixels, room for %4")
                                                        .arg(text, title).arg(needed).arg(room)));
                ++checked;
            }
        }
        // This fails a window in which no column produced a text, which would otherwise pass
        // without checking anything.
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(BookingsColumnFitTest)
#include "bookings_column_fit_test.moc"
