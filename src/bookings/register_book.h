#pragma once
// The file operations of one register: every call is one self-contained action
// on the member's file in the data folder (wait until free, read or change,
// close). A change writes only what differs: a line saved at the end of the
// order is appended, a change that moves nothing rewrites one record, and
// anything that moves lines replaces the file at once.
//
// The grid of a register window shows the file's records as read (their bytes);
// "ändern" and "löschen" hand back the bytes of the line the user chose, and
// nothing is written when that line no longer stands at its place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bookings/register_line.h"
#include "bookings/register_member.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"
#include "store/record_changes.h"

namespace solvendix {

// Running numbers are 16-bit: a register holds at most this many lines.
inline constexpr std::size_t kRegisterCapacity = 65535;

// What a change left in the file, for the grid to show at once.
using RegisterUpdate = LineUpdate;

class RegisterBook {
public:
    // `dataFolder` as VZ_lesen gives it.
    RegisterBook(const RegisterMember& member, const std::string& dataFolder);

    const RegisterMember& member() const { return *member_; }
    const std::string& path() const { return path_; }
    std::size_t recordSize() const;

    // Creates the file empty when it does not exist.
    Status ensureFile() const;
    // The whole records in file order.
    Expected<Bytes> readContent(FileWait& wait) const;
    // The lines in file order.
    Expected<std::vector<RegisterLine>> read(FileWait& wait) const;
    // One record of the file's layout as a line.
    RegisterLine lineOf(ByteView record) const;
    // The bytes a line is stored as, with its running number.
    Bytes recordOf(const RegisterLine& line) const;

    // Sorts by the key (members without a sort group always by their date) and
    // renumbers; files with at most one line stay as they are. Gives the content.
    Expected<Bytes> sort(SortKey key, FileWait& wait) const;
    // Appends the line as number count + 1, then sorts by the key. The row to
    // select is the last one. A full file is refused with a message.
    Expected<RegisterUpdate> saveNew(const RegisterLine& line, SortKey key, FileWait& wait) const;
    // Writes the line over the line with running number `number`, which must still
    // hold `shown`, keeping the number; then sorts by the key. The row to select
    // is `number`.
    Expected<RegisterUpdate> saveChanged(std::int64_t number, ByteView shown, const RegisterLine& line, SortKey key,
                                         FileWait& wait) const;
    // Deletes the line with running number `number`, which must still hold
    // `shown`; the later lines move up and all are renumbered. The row to select
    // is the row that moved into the deleted one's place, or the new last row.
    Expected<RegisterUpdate> erase(std::int64_t number, ByteView shown, FileWait& wait) const;

private:
    SortKey effectiveKey(SortKey key) const;
    std::size_t keyOffset(SortKey key) const;

    const RegisterMember* member_;
    std::string path_;
};

}  // namespace solvendix
