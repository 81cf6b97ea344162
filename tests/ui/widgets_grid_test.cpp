/*
 * Tests StringGrid, a read-only table built from column titles and widths, and RecordGridModel,
 * which cuts a byte buffer into fixed-size records and formats each cell through a callback.
 * StringGrid is checked on plain rows: headers, widths, out-of-range cells and whole-row selection
 * by index. The model is then set on a grid to check that formatting is lazy, that a new
 * setContent is reported as inserted, changed or removed rows rather than a reset, and that
 * filtered records and fixed rows map and select correctly.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/record_grid_model.h"
#include "ui/widgets/string_grid.h"

using namespace solvendix::ui;

namespace {

// Records of two bytes: a letter and a digit; the grid shows "<letter><digit>".
solvendix::Bytes records(const std::string& pairs) { return solvendix::Bytes(pairs.begin(), pairs.end()); }

// Row i holds the number i and "Text i"; for a count of 2 that gives {"1","Text 1"} and {"2","Text
// 2"}.
std::vector<QStringList> numberedRows(int count) {
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) rows.push_back({QString::number(i), QStringLiteral("Text %1").arg(i)});
    return rows;
}

}  // namespace

class WidgetsGridTest : public QObject {
    Q_OBJECT

private slots:
    void showsTitlesWidthsAndCells() {
        StringGrid grid({{QStringLiteral("lfd. Nr."), 50}, {QStringLiteral("Datum"), 80}, {QStringLiteral("Betrag"), 90}});
        // The second row has only one cell, so its later columns read as empty.
        grid.setRows({{"1", "01.03.2024", "12,50"}, {"2"}});
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.model()->columnCount(), 3);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datum"));
        QCOMPARE(grid.columnWidth(2), 90);
        QCOMPARE(grid.cell(0, 2), QStringLiteral("12,50"));
        QCOMPARE(grid.cell(1, 2), QString());  // short row
        QCOMPARE(grid.cell(2, 0), QString());  // outside
        QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("01.03.2024"));
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void selectsWholeRowsByIndex() {
        StringGrid grid({{QStringLiteral("lfd. Nr."), 50}, {QStringLiteral("Text"), 80}});
        QSignalSpy changed(&grid, &StringGrid::selectedRowChanged);
        grid.setRows(numberedRows(65000));
        QCOMPARE(grid.rowCount(), 65000);
        // -1 means no row is selected.
        QCOMPARE(grid.selectedRow(), -1);

        grid.setCurrentRow(64999);
        QCOMPARE(grid.selectedRow(), 64999);
        // Numbering starts at 1, so the last index 64999 shows "65000".
        QCOMPARE(grid.cell(grid.selectedRow(), 0), QStringLiteral("65000"));
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QVERIFY(grid.selectionModel()->isRowSelected(64999, {}));
        QCOMPARE(changed.last().at(0).toInt(), 64999);

        // One past the last row clears the selection instead of keeping the old row.
        grid.setCurrentRow(65000);
        QCOMPARE(grid.selectedRow(), -1);

        grid.setCurrentRow(3);
        // Replacing the rows drops the selection; row 3 would not exist among two rows anyway.
        grid.setRows(numberedRows(2));
        QCOMPARE(grid.selectedRow(), -1);
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Text 2"));
    }

    void aRecordGridFormatsOnDemandAndReportsOnlyWhatChanged() {
        int formatted = 0;
        // The 2 is the record size in bytes, matching the two-byte records; the callback counts
        // every call so laziness can be measured.
        RecordGridModel model({QStringLiteral("Satz")}, 2, [&formatted](solvendix::ByteView record, std::size_t, int) {
            ++formatted;
            return std::string(record.begin(), record.end());
        });
        // With no content the grid still shows one empty row.
        model.setMinimumRows(1);
        StringGrid grid({{QStringLiteral("Satz"), 60}});
        grid.setGridModel(&model);
        QCOMPARE(grid.rowCount(), 1);  // the empty display
        QCOMPARE(grid.cell(0, 0), QString());

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        std::string many;
        // Each record is "a" plus the digit i mod 10, giving 130000 bytes or 65000 records.
        for (int i = 0; i < 65000; ++i) many += "a" + std::to_string(i % 10);
        model.setContent(records(many));
        QCOMPARE(grid.rowCount(), 65000);
        // Far fewer calls than rows proves only the rows actually asked for are formatted.
        QVERIFY2(formatted < 1000, "only what is shown is formatted");
        grid.setCurrentRow(64999);
        // reset and removed are not cleared, so the final reset check also covers the first fill
        // of the empty model.
        for (QSignalSpy* spy : {&inserted, &changed}) spy->clear();

        // A record added at the end: one row inserted, the rest untouched.
        model.setContent(records(many + "z9"));
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first new row, 65000, just after the old last row
        // 64999.
        QCOMPARE(inserted.last().at(1).toInt(), 65000);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(grid.selectedRow(), 64999);
        QCOMPARE(grid.cell(65000, 0), QStringLiteral("z9"));

        // One record changed in the middle: that row only.
        std::string middle = many + "z9";
        // Byte 200 is the first byte of record 100, turning "a0" into "q0".
        middle[2 * 100] = 'q';
        model.setContent(records(middle));
        // dataChanged's top-left and bottom-right both name row 100, so exactly one row is
        // reported.
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 100);
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 100);

        // The last record deleted: one row removed.
        model.setContent(records(middle.substr(0, middle.size() - 2)));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(reset.size(), 0);
        // Removing row 65000 leaves the selected row 64999 in place.
        QCOMPARE(grid.selectedRow(), 64999);
    }

    void aRecordGridLeavesOutFilteredRecordsAndKeepsFixedRowsUnchosen() {
        RecordGridModel model({QStringLiteral("Satz")}, 2, [](solvendix::ByteView record, std::size_t, int) {
            return std::string(record.begin(), record.end());
        });
        model.setFilter([](solvendix::ByteView record, std::size_t) { return record[0] != 'x'; });
        model.setFixedRows(1);
        // Five records a0 x1 b2 x3 c4 sit at positions 0 to 4; the filter keeps a0, b2 and c4 as
        // rows 0 to 2, row 0 being fixed.
        model.setContent(records("a0x1b2x3c4"));
        StringGrid grid({{QStringLiteral("Satz"), 60}});
        grid.setGridModel(&model);
        // Sized and shown so visualRect and the mouse click land on real pixels.
        grid.resize(200, 200);
        grid.show();
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.cell(2, 0), QStringLiteral("c4"));
        QCOMPARE(model.positionOfRow(1), std::optional<std::size_t>(2));
        QCOMPARE(model.rowOfPosition(4), 2);
        // Position 3 holds x3, which is filtered out and so has no row.
        QCOMPARE(model.rowOfPosition(3), -1);

        grid.setCurrentRow(0);
        QCOMPARE(grid.selectedRow(), -1);  // the fixed row cannot be chosen
        grid.setCurrentRow(2);
        const QRect fixedRow = grid.visualRect(model.index(0, 0));
        // A click on the fixed row leaves the selection on row 2.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, fixedRow.center());
        QCOMPARE(grid.selectedRow(), 2);
        QTest::keyClick(&grid, Qt::Key_Up);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.selectedRow(), 1);  // the cursor keys stop above the fixed row
    }
};

QTEST_MAIN(WidgetsGridTest)
#include "widgets_grid_test.moc"
