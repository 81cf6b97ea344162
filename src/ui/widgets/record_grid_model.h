#pragma once
// A grid over the records of a record file: the model keeps the file's bytes as
// read and formats a cell from its record only when the view asks for it, so a
// register of 65,000 lines costs its file size and no formatted text.
//
//     RecordGridModel model(titles, TKostenRec::kSize,
//                           [](ByteView record, std::size_t position, int column) { return text; });
//     model.setContent(std::move(bytes));   // the view learns which rows changed
//     ByteView shown = model.recordOfRow(row);
//
// A filter leaves records out of the grid (rows then differ from positions);
// trailing blank rows keep a minimum row count (the empty line of an empty file).

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/record_codec.h"
#include "ui/widgets/grid_model.h"

namespace solvendix::ui {

class RecordGridModel final : public GridModel {
    Q_OBJECT

public:
    using CellText = std::function<std::string(ByteView record, std::size_t position, int column)>;
    using RecordFilter = std::function<bool(ByteView record, std::size_t position)>;
    using RowTexts = std::function<std::vector<std::string>(ByteView record, std::size_t position)>;

    RecordGridModel(QStringList columnTitles, std::size_t recordSize, CellText cellText, QObject* parent = nullptr);

    // Records the filter rejects get no row. Set before the first content.
    void setFilter(RecordFilter filter) { filter_ = std::move(filter); }
    // Rows that cannot be chosen, counted from the top (a fixed opening row).
    void setFixedRows(int count) { fixedRows_ = count; }
    // Blank rows follow the records until the grid has this many rows.
    void setMinimumRows(int rows);
    // A faster way to every text of a row (a printout asks for all of them): it
    // decodes the record once and gives, column by column, what the cell texts give.
    void setRowTexts(RowTexts rowTexts) { rowTexts_ = std::move(rowTexts); }

    // Shows new content (whole records). The view is told which rows were
    // inserted, removed or changed, so selection and scroll position stay.
    void setContent(Bytes content);
    const Bytes& content() const { return content_; }

    // The record a row shows; empty for a blank row.
    ByteView recordOfRow(int row) const;
    // The file position of a row's record.
    std::optional<std::size_t> positionOfRow(int row) const;
    // The row that shows the record at `position`; -1 when none does.
    int rowOfPosition(std::size_t position) const;
    // Rows that show a record.
    int recordRows() const;
    // The texts of every column of a record row as shown; empty for a blank row.
    std::vector<std::string> rowTexts(int row) const;

    int rows() const override;
    QString cell(int row, int column) const override;
    bool fixedRow(int row) const override { return row >= 0 && row < fixedRows_; }

private:
    // Positions of the shown records; empty with no filter (every record shown).
    std::vector<std::uint32_t> shownPositions(const Bytes& content) const;
    int recordRowsOf(const Bytes& content, const std::vector<std::uint32_t>& shown) const;
    ByteView recordOfRowIn(const Bytes& content, const std::vector<std::uint32_t>& shown, int row) const;

    std::size_t recordSize_;
    CellText cellText_;
    RecordFilter filter_;
    RowTexts rowTexts_;
    int fixedRows_ = 0;
    int minimumRows_ = 0;
    Bytes content_;
    std::vector<std::uint32_t> shown_;
};

}  // namespace solvendix::ui
