#pragma once
// The salary payment dates ("GZD.dat"): 8-byte dates kept in the order the
// exchange sort leaves them. Every call is one self-contained action; a change
// writes the new content with the least file work (see store/record_changes.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"

namespace solvendix {

inline constexpr std::string_view kDeleteSalaryDateQuestion = "Termin löschen?";
inline constexpr std::string_view kNoSalaryDateChosenMessage =
    "Sie müssen zuerst einen Termin aus der Liste markieren.";

struct SalaryDatesUpdate {
    std::vector<double> dates;     // the file as the action left it
    bool changedElsewhere = false;  // the shown date was no longer at its place; nothing written
};

class SalaryDates {
public:
    // `dataFolder` as VZ_lesen gives it.
    explicit SalaryDates(const std::string& dataFolder);

    const std::string& path() const { return path_; }
    Status ensureFile() const;
    Expected<std::vector<double>> read(FileWait& wait) const;
    // Appends the date and sorts the file.
    Expected<SalaryDatesUpdate> add(double date, FileWait& wait) const;
    // Removes the date at list position `index`, which must still be `shown`,
    // then sorts the file.
    Expected<SalaryDatesUpdate> erase(std::size_t index, double shown, FileWait& wait) const;

private:
    std::string path_;
};

// The net pay due on `date` over every salary period of "Personal2.dat" (any
// employee), as the salary payment dates window shows it; nothing when the
// file does not exist.
Expected<std::optional<float>> netPayOfAllPeriodsOn(const std::string& dataFolder, double date, FileWait& wait);

}  // namespace solvendix
