#include "core/amount.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace solvendix {

namespace {

// Two decimals of a value that lies on no decimal tie: the correctly rounded
// digits are the same whether ties go to even or away from zero.
std::optional<std::string> formatWithoutTie(double value) {
    char digits[64];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 2);
    if (error != std::errc()) return std::nullopt;
    std::string text(digits, end);
    text[text.size() - 3] = ',';
    const bool isZero = text.find_first_not_of("0,") == std::string::npos;
    return value < 0 && !isZero ? "-" + text : text;
}

// A binary value can lie exactly on a tie at the third decimal (x.xx5) only when
// it is a multiple of 1/8: (2n+1)/200 has no other binary form.
bool mayLieOnATie(double value) {
    const double eighths = std::fabs(value) * 8;
    return eighths == std::floor(eighths);
}

}  // namespace

std::string formatAmount(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    if (!mayLieOnATie(value))
        if (auto text = formatWithoutTie(value)) return *text;
    // Forty decimals of the exact expansion decide the rounding of every value
    // that does not already round to zero: a binary value lies at least ~1e-21
    // away from a decimal tie unless it is the tie itself.
    // to_chars gives the digits printf's "%.40f" gives, exactly and much faster.
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 40);
    std::string text(digits, written.ptr);
    const auto point = text.find('.');
    std::string integerPart = text.substr(0, point);
    std::string cents = text.substr(point + 1, 2);
    const bool roundUp = text[point + 3] >= '5';
    if (roundUp) {
        std::string all = integerPart + cents;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
        integerPart = all.substr(0, all.size() - 2);
        cents = all.substr(all.size() - 2);
    }
    const bool isZero = integerPart.find_first_not_of('0') == std::string::npos && cents == "00";
    return (value < 0 && !isZero ? "-" : "") + integerPart + "," + cents;
}

bool fitsAmountDisplay(double value) { return std::isfinite(value) && std::fabs(value) < kAmountLimit; }

std::string notANumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
}

Expected<double> parseAmount(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') --end;
    std::string normalised;
    bool sawDigit = false;
    bool sawComma = false;
    for (std::size_t k = i; k < end; ++k) {
        const char c = text[k];
        if ((c == '-' || c == '+') && k == i) {
            normalised += c;
        } else if (c >= '0' && c <= '9') {
            normalised += c;
            sawDigit = true;
        } else if (c == ',' && !sawComma) {
            normalised += '.';
            sawComma = true;
        } else {
            return Error{notANumberMessage(text)};
        }
    }
    if (!sawDigit) return Error{notANumberMessage(text)};
    if (!normalised.empty() && normalised.front() == '+') normalised.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (ec != std::errc() || ptr != normalised.data() + normalised.size() || !std::isfinite(value))
        return Error{notANumberMessage(text)};
    return value;
}

}  // namespace solvendix
