#pragma once
// The file operations of one register: every call is one self-contained action
// on the member's file in the data folder (wait until free, read or change,
// close). Changes of more than one record replace the file at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bookings/register_line.h"
#include "bookings/register_member.h"
#include "core/expected.h"
#include "store/file_wait.h"

namespace solvendix {

// Running numbers are 16-bit: a register holds at most this many lines.
inline constexpr std::size_t kRegisterCapacity = 65535;

class RegisterBook {
public:
    // `dataFolder` as VZ_lesen gives it.
    RegisterBook(const RegisterMember& member, const std::string& dataFolder);

    const RegisterMember& member() const { return *member_; }
    const std::string& path() const { return path_; }

    // Creates the file empty when it does not exist.
    Status ensureFile() const;
    // The lines in file order.
    Expected<std::vector<RegisterLine>> read(FileWait& wait) const;
    // Sorts by the key (members without a sort group always by their date) and
    // renumbers; files with at most one line stay as they are.
    Status sort(SortKey key, FileWait& wait) const;
    // Appends the line as number count + 1, then sorts by the key. Gives the
    // number of lines afterwards. A full file is refused with a message.
    Expected<std::size_t> saveNew(const RegisterLine& line, SortKey key, FileWait& wait) const;
    // Writes the line over the line with running number `number` (which it keeps),
    // then sorts by the key.
    Status saveChanged(std::int64_t number, const RegisterLine& line, SortKey key, FileWait& wait) const;
    // Deletes the line with running number `number`; the later lines move up and
    // all are renumbered. Gives the grid row to select afterwards: the row that
    // moved into the deleted one's place, or the new last row (0: none left).
    Expected<std::size_t> erase(std::int64_t number, FileWait& wait) const;

private:
    SortKey effectiveKey(SortKey key) const;

    const RegisterMember* member_;
    std::string path_;
};

}  // namespace solvendix
