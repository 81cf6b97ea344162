#pragma once
// The file operations of the staff register: "Personal1.dat" (one record per
// employee, in the order of creation) and "Personal2.dat" (the salary periods
// of all employees, mixed, linked by P_Nr). Every call is one self-contained
// action (wait until free, read or change, close); a change of several records
// replaces the file at once.
//
// Changes and deletes hand back the bytes of the record the window showed;
// when the record at that position no longer holds them (another workstation
// changed the file), nothing is written and the outcome says so.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "masterdata/staff_records.h"
#include "store/file_wait.h"

namespace solvendix {

inline constexpr std::string_view kNoStaffMessage = "Keine Personal-Daten vorhanden !";
inline constexpr std::string_view kMissingNumberMessage = "eine Personal-Nr. muss vergeben werden!";
inline constexpr std::string_view kDuplicateNumberMessage = "Personal-Nr. ist schon vorhanden!";
inline constexpr std::string_view kNumberTooLargeMessage =
    "Die Personal-Nr. darf höchstens 65535 sein.\rBitte geben Sie eine kleinere Nummer ein.";
inline constexpr std::string_view kDeleteEmployeeQuestion = "Alle Daten des ausgewählten Mitarbeiters löschen ?";
inline constexpr std::string_view kDeletePeriodQuestion = "Ausgewählten Datensatz löschen ?";

// The number typed into "Personal-Nr.": empty, not a number or above 65535 is
// refused with the German message.
Expected<std::uint16_t> parsePersonNumber(std::string_view text);

// One employee of the file with the bytes it was read as.
struct ShownPerson {
    std::size_t index = 0;  // position in "Personal1.dat"
    std::size_t count = 0;  // records in the file
    Bytes bytes;            // empty when the file holds no record
    TPersonRec person;
};

// One period of the shown employee with its position in "Personal2.dat".
struct ShownPeriod {
    std::size_t position = 0;
    Bytes bytes;
    TGehaltRec period;
};

enum class ChangeOutcome {
    Done,
    ChangedElsewhere,  // the shown record is no longer at its place; nothing written
    DuplicateNumber,   // a new employee's number is taken; nothing written
};

struct PersonChange {
    ChangeOutcome outcome = ChangeOutcome::Done;
    std::size_t index = 0;  // the employee to show afterwards
};

class StaffRegister {
public:
    // `dataFolder` as VZ_lesen gives it.
    explicit StaffRegister(const std::string& dataFolder);

    const std::string& staffPath() const { return staffPath_; }
    const std::string& periodPath() const { return periodPath_; }

    // Creates either file empty when it does not exist.
    Status ensureFiles() const;

    // The employee at `index`, cut to the last one; with no employee, bytes stay empty.
    Expected<ShownPerson> personAt(std::size_t index, FileWait& wait) const;
    // The periods with the number, in file order.
    Expected<std::vector<ShownPeriod>> periodsOf(std::uint16_t number, FileWait& wait) const;

    // Appends a new employee unless the number is taken (checked under the same lock).
    Expected<PersonChange> addPerson(const TPersonRec& person, FileWait& wait) const;
    // Writes over the employee at `index`, which must still hold `shown`. The
    // number is not checked for duplicates.
    Expected<PersonChange> changePerson(std::size_t index, ByteView shown, const TPersonRec& person,
                                        FileWait& wait) const;
    // Removes the employee at `index` (which must still hold `shown`), then every
    // period with the employee's number. The index to show is cut to the new last one.
    Expected<PersonChange> erasePerson(std::size_t index, ByteView shown, FileWait& wait) const;

    // Appends a period.
    Expected<ChangeOutcome> addPeriod(const TGehaltRec& period, FileWait& wait) const;
    // Writes over the period at `position`, which must still hold `shown`.
    Expected<ChangeOutcome> changePeriod(std::size_t position, ByteView shown, const TGehaltRec& period,
                                         FileWait& wait) const;
    // Removes the period at `position`, which must still hold `shown`.
    Expected<ChangeOutcome> erasePeriod(std::size_t position, ByteView shown, FileWait& wait) const;

private:
    std::string staffPath_;
    std::string periodPath_;
};

}  // namespace solvendix
