#include <QSignalSpy>
#include <QTest>

#include "ui/widgets/string_grid.h"

using namespace solvendix::ui;

namespace {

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
        QCOMPARE(grid.selectedRow(), -1);

        grid.setCurrentRow(64999);
        QCOMPARE(grid.selectedRow(), 64999);
        QCOMPARE(grid.cell(grid.selectedRow(), 0), QStringLiteral("65000"));
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QVERIFY(grid.selectionModel()->isRowSelected(64999, {}));
        QCOMPARE(changed.last().at(0).toInt(), 64999);

        grid.setCurrentRow(65000);
        QCOMPARE(grid.selectedRow(), -1);

        grid.setCurrentRow(3);
        grid.setRows(numberedRows(2));
        QCOMPARE(grid.selectedRow(), -1);
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Text 2"));
    }
};

QTEST_MAIN(WidgetsGridTest)
#include "widgets_grid_test.moc"
