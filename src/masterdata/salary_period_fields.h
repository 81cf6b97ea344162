#pragma once
// The input fields of a salary period as data: label, control name, typing
// limit, hint and the record field each one fills. The staff window builds its
// period panel from this table and reads a period back through it, so every
// rule about the fields (lengths, messages naming a field) is stated here once.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "masterdata/staff_records.h"

namespace solvendix {

enum class PeriodGroup { Pay, SocialInsurance, Taxes, NetChanges };

struct PeriodAmountField {
    std::string_view name;   // control name
    std::string_view label;  // the text that names the field in messages
    PeriodGroup group;
    int typingLimit;  // characters; 0 = unlimited
    std::string_view hint;
    float TGehaltRec::*value;
};

// In the order of the panel's tab sequence.
const std::array<PeriodAmountField, 26>& periodAmountFields();
const PeriodAmountField* periodAmountField(std::string_view name);

inline constexpr std::string_view kPaymentTextName = "Edit_ZA_Text";
inline constexpr std::string_view kPaymentTextLabel = "Zahlungsanw. Text";
inline constexpr std::string_view kPaymentTextHint = "erläuternder Text zur Zahlungsanweisung";
inline constexpr int kPaymentTextLength = 20;

// The texts of the fields by control name, as typed.
using PeriodTexts = std::map<std::string, std::string, std::less<>>;

// The period's amounts from the field texts; an empty text counts as 0. A text
// that is not a number, or an amount too large to store, is refused with a
// German message naming the field. The payment text is cut to 20 characters.
// Dates, P_Nr and the three derived values are left to the caller.
Expected<TGehaltRec> periodFromTexts(const PeriodTexts& texts);

inline constexpr std::string_view kEmployerCostTooLargeMessage =
    "Die monatlichen Kosten des Arbeitgebers sind zu groß, um gespeichert zu werden.\r"
    "Bitte prüfen Sie die Beträge und den Umsatzsteuer-Satz.";

// The period a save stores: the amounts from the field texts (as
// periodFromTexts), the employee's number, the dates as given and the three
// derived values. Refused like periodFromTexts, and with
// kEmployerCostTooLargeMessage when "mon. Kosten AG" cannot be shown.
Expected<TGehaltRec> periodToSave(const PeriodTexts& texts, std::uint16_t personNumber, double from, double to);

// The texts a stored period shows: every amount in "#0.00", the payment text as stored.
PeriodTexts textsOfPeriod(const TGehaltRec& period);

}  // namespace solvendix
