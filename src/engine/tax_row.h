#pragma once
// One generated tax row: a VAT advance payment, the payroll taxes or the social
// contributions of one period, due on one day.

#include <string>
#include <string_view>
#include <vector>

namespace solvendix {

inline constexpr std::string_view kVatRowKind = "Umsatzsteuer";
inline constexpr std::string_view kPayrollTaxRowKind = "Lohn-, Pauschal-, Kirchensteuer, Solidaritätszuschlag";
inline constexpr std::string_view kSocialContributionRowKind = "Sozial-Abgaben";

struct TSteuerZeile {
    std::string Art;
    std::string Zeitraum;
    // Positive: to be paid; negative: a refund.
    double Betrag = 0;
    // The due date as a whole day number, already moved past weekends and holidays.
    double Zahltag = 0;

    friend bool operator==(const TSteuerZeile&, const TSteuerZeile&) = default;
};

// Rows in the order of their first contribution.
using TaxRows = std::vector<TSteuerZeile>;

}  // namespace solvendix
