#pragma once
// The tax register "betriebliche Steuern": the taxes the user records by hand in
// "Steuern.dat" together with the VAT advance payments, payroll taxes and social
// contributions the engine generates, in one list ordered by the day of payment.
//
// Only recorded rows can be changed or deleted. Each of them keeps the position
// and the bytes of its record as read, and a change or deletion acts on that
// position only while the record there still has those bytes (another
// workstation may have changed the file meanwhile).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bookings/tax_record.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "engine/generated_taxes.h"
#include "engine/tax_row.h"
#include "store/file_wait.h"
#include "store/settings.h"

namespace solvendix {

class HolidayCalendar;

// The kinds a recorded tax is chosen from, in the order of the list; the first
// is the one a new entry starts with.
inline constexpr std::array<std::string_view, 3> kRecordedTaxKinds = {"Gewerbesteuer", "Körperschaftssteuer",
                                                                       "Kapitalertragssteuer"};

// The label of the amount field, which its messages name.
inline constexpr std::string_view kTaxAmountLabel = "Betrag €";

enum class TaxRowOrigin { Recorded, Vat, PayrollTax, SocialContribution };

struct TaxRegisterRow {
    TaxRowOrigin origin = TaxRowOrigin::Recorded;
    std::string Art;       // Steuerart, or the kind of the generated row
    std::string Zeitraum;  // Bemerkung, or the period of the generated row
    double Betrag = 0;
    double Zahltag = 0;
    // Recorded rows only: the record's position in "Steuern.dat" and its bytes as read.
    std::size_t recordIndex = 0;
    Bytes record;
};

using TaxRegisterRows = std::vector<TaxRegisterRow>;

// "lfd. Nr.", "Steuerart", "Zeitraum / Bemerkung", "Betrag €", "Tag der Zahlung".
inline constexpr std::size_t kTaxRegisterColumns = 5;
struct TaxRegisterColumn {
    std::string_view title;
    int width;  // pixels
};
inline constexpr std::array<TaxRegisterColumn, kTaxRegisterColumns> kTaxRegisterGrid = {{
    {"lfd. Nr.", 40},
    {"Steuerart", 275},
    {"Zeitraum / Bemerkung", 125},
    {"Betrag €", 80},
    {"Tag der Zahlung", 100},
}};

// The cell texts of the row shown at `position` (0 = top row): the number is
// the display position, so the numbers run 1..n from top to bottom.
std::array<std::string, kTaxRegisterColumns> taxRegisterCells(const TaxRegisterRow& row, std::size_t position);

// The list: the generated VAT, payroll-tax and social-contribution rows and
// the records of the tax file in file order, then sorted by the day of payment
// with the registers' exchange sort (the calendar day decides, not the time of
// day; equal days keep the order that sort leaves them in).
TaxRegisterRows taxRegisterRows(const GeneratedTaxes& generated, ByteView taxFileContent);

enum class TaxAction { Change, Erase };

// Why a generated row cannot be changed or deleted here; empty for a recorded row.
std::string_view generatedRowRefusal(TaxRowOrigin origin, TaxAction action);

// The texts of the entry panel when "speichern" is pressed; the day already
// carries its field's time of day.
struct TaxEntry {
    std::string kind;
    std::string remark;
    std::string amount;
    double payDay = 0;
};

// The record to store: the texts cut to their fields (the remark to 120
// characters), an empty amount as 0. An amount that is not a number or too
// large is refused with a message naming the field "Betrag €".
Expected<TSteuernRec> taxRecordFromEntry(const TaxEntry& entry);

// What a change did.
struct TaxUpdate {
    // Nothing was written: the record the window showed is no longer at its place.
    bool changedElsewhere = false;
};

// The file operations, each one self-contained (wait until free, read or
// change, close).
class TaxRegister {
public:
    // `dataFolder` as VZ_lesen gives it (a separator at the end is optional).
    explicit TaxRegister(const std::string& dataFolder);

    const std::string& path() const { return path_; }
    const std::string& dataFolder() const { return dataFolder_; }

    // Creates the file empty when it does not exist.
    Status ensureFile() const;

    // Runs the generators for the settings and reads the tax file; a tax file
    // that is not there gives no recorded rows. A source that cannot be read
    // ends the list with a message naming it.
    Expected<TaxRegisterRows> SG_anzeigen(const TIniRec& settings, FileWait& wait, HolidayCalendar& calendar) const;
    Expected<TaxRegisterRows> SG_anzeigen(const TIniRec& settings, FileWait& wait) const;

    // Appends the record.
    Expected<TaxUpdate> saveNew(const TSteuernRec& record, FileWait& wait) const;
    // Writes the record over the one at `index`, which must still hold `shown`.
    Expected<TaxUpdate> saveChanged(std::size_t index, ByteView shown, const TSteuernRec& record,
                                    FileWait& wait) const;
    // Deletes the record at `index`, which must still hold `shown`; the later ones move up.
    Expected<TaxUpdate> erase(std::size_t index, ByteView shown, FileWait& wait) const;

private:
    std::string dataFolder_;
    std::string path_;
};

// The row that shows the record with these bytes (the first of identical
// ones), counted from 0; -1 when there is none.
int rowOfRecord(const TaxRegisterRows& rows, ByteView record);

}  // namespace solvendix
