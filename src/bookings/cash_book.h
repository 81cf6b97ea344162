#pragma once
// The cash book "Kasse.dat": record 0 is the opening record (the opening balance
// and its day), the movements follow sorted by payment day, and every record
// carries the cash balance after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bookings/register_records.h"
#include "core/expected.h"
#include "core/record_codec.h"
#include "store/file_wait.h"
#include "store/record_changes.h"

namespace solvendix {

inline constexpr std::string_view kCashOut = "Abgang";
inline constexpr std::string_view kCashIn = "Zugang";
inline constexpr std::string_view kCashFromBank = "Zugang Giro";
inline constexpr std::string_view kOpeningDescription = "Anfangs-Bestand";

inline constexpr std::string_view kPayDayBeforeOpeningMessage =
    "Das angegebene Datum liegt vor dem Datum\rdes Anfangs-Bestandes der Kasse !\r\rBitte berichtigen Sie das Datum.";
inline constexpr std::string_view kOpeningAfterMovementMessage =
    "Datum muss kleiner sein als erster Eintrag im Kassenbuch";

// The three kinds of movement in list order.
const std::vector<std::string_view>& cashKinds();
bool isCashKind(std::string_view art);

// The opening record as the cash book starts: balance 0 on `day`.
TKasseRec openingRecord(double day);

// Kasse_sortieren_und_berechnen on the file's content in memory (whole
// records): the movements (from the second record on) are put in the
// exchange-sort order of their payment days, all records renumbered, and the
// running balance is accumulated in single precision from the opening balance.
// Only the fields involved are read, so a full cash book takes no decoding.
// Contents of at most one record stay as they are. Records whose bytes change
// are noted in `changed`.
void Kasse_sortieren_und_berechnen(std::span<std::uint8_t> content, ChangedRecords& changed);

// The typed movement. Dates already carry their field's time of day.
struct CashEntry {
    double documentDate = 0;
    std::string kind;
    std::string description;
    std::string amount;  // net amount, or the amount brought from the bank
    std::string vat;
    double payDay = 0;
};

// The movement to store: an empty amount or VAT counts as 0; "Zugang Giro" keeps
// its amount in `Einlage` and has no net, VAT or gross; the gross amount is
// always recomputed from the net amount. A text that is not a number gives a
// message naming its field.
Expected<TKasseRec> cashMovementFromEntry(const CashEntry& entry);

// The columns of the cash book grid.
enum class CashColumn { Number, Date, Kind, Description, Deposit, Net, Vat, Gross, PayDay, Balance };
inline constexpr int kCashColumns = 10;

// The text of one grid cell; the opening record shows "-" where it has no value.
std::string cashCellText(const TKasseRec& record, bool opening, CashColumn column);
// The texts of a grid row (ten columns).
std::vector<std::string> cashRowTexts(const TKasseRec& record, bool opening);
// The cash book's grid shows the opening record and the movements of the three kinds.
bool cashRecordShown(ByteView record, std::size_t position);

// The payment day lies on a calendar day before the opening balance's day.
bool payDayBeforeOpening(double payDay, const TKasseRec& opening);

// The live conversions of the entry panel. Both replace an empty VAT text by
// "0,00" (returned so the field can show it) and give the other amount's text.
struct CashConversion {
    std::string vat;
    std::string result;
};
Expected<CashConversion> NettoInBrutto(std::string_view net, std::string_view vat);
Expected<CashConversion> BruttoInNetto(std::string_view gross, std::string_view vat);

// Brutto = Netto + Netto / 100 × MwSt with every step in single precision.
float cashGrossAmount(float net, float vatRate);

// What a change left in the cash book, for the grid to show at once.
struct CashUpdate {
    enum class Outcome {
        Saved,
        PayDayBeforeOpening,  // nothing written
        ChangedElsewhere,     // nothing written: the movement shown is no longer at its place
    };
    Outcome outcome = Outcome::Saved;
    Bytes content;                // whole records in file order, as the action left them
    std::size_t rowToSelect = 2;  // grid row: 1 is the opening record, movements from 2 on
};

// The file operations, each one self-contained. Changes write only what
// differs: a movement that sorts last is appended; anything that moves records
// or changes more than one balance replaces the file at once.
class CashBook {
public:
    explicit CashBook(const std::string& dataFolder);
    const std::string& path() const { return path_; }

    // Creates the file with the opening record (balance 0 on `today`) when it is
    // missing or holds no record at all.
    Status ensureFile(double today, FileWait& wait) const;
    Expected<Bytes> readContent(FileWait& wait) const;
    Expected<std::vector<TKasseRec>> read(FileWait& wait) const;
    Expected<TKasseRec> readOpening(FileWait& wait) const;
    // Sorts the movements and computes the balances; gives the content.
    Expected<Bytes> sortAndCompute(FileWait& wait) const;

    // Appends the movement (number = count + 1), or writes it over movement
    // `number` (>= 2) when that record still holds `shown`; then sorts and
    // computes the balances. A payment day before the opening balance's day
    // writes nothing. New movements select the last row, changed ones `number`.
    Expected<CashUpdate> save(std::optional<std::int64_t> number, ByteView shown, const TKasseRec& movement,
                              FileWait& wait) const;
    // Deletes movement `number` when it still holds `shown` (the opening record
    // cannot be deleted), then sorts and computes the balances. The row to select
    // is the row that moved into the deleted one's place, or the new last
    // movement row, never above 2.
    Expected<CashUpdate> erase(std::int64_t number, ByteView shown, FileWait& wait) const;

    enum class OpeningOutcome { Saved, LaterThanFirstMovement };
    // Sets the opening balance and its day; refused when a movement's payment day
    // lies on a calendar day before `day`. Does not recompute the balances.
    Expected<OpeningOutcome> saveOpening(double day, float balance, FileWait& wait) const;

private:
    CashUpdate changedElsewhere(Bytes content, ByteView shown) const;

    std::string path_;
};

}  // namespace solvendix
