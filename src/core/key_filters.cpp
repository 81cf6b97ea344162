/*
 * Decides for each typed character whether a field types it, drops it or rewrites its text. Amount
 * fields share commaOrDigit, which types a point as a comma.
 */
#include "core/key_filters.h"

namespace solvendix {
namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

KeyDecision discard() { return {}; }
KeyDecision type(char32_t c) { return {KeyDecision::Kind::Type, c, {}}; }

KeyDecision commaOrDigit(std::string_view text, char32_t typed) {
    if (isDigit(typed) || typed == kBackspaceKey) return type(typed);
    // A second comma or point is dropped.
    if (typed == U',' || typed == U'.') return text.find(',') == std::string_view::npos ? type(U',') : discard();
    return discard();
}

}  // namespace

KeyDecision amountKey(std::string_view text, char32_t typed) { return commaOrDigit(text, typed); }

KeyDecision signedAmountKey(std::string_view text, char32_t typed) {
    if (typed != U'-') return commaOrDigit(text, typed);
    if (text.find('-') != std::string_view::npos) return discard();
    if (text.empty()) return type(U'-');
    // Worked: "12,5" with '-' typed becomes "-12,5", and character stays 0.
    return {KeyDecision::Kind::ReplaceText, 0, "-" + std::string(text)};
}

KeyDecision digitKey(char32_t typed) {
    if (isDigit(typed) || typed == kBackspaceKey || typed == kEnterKey) return type(typed);
    return discard();
}

}  // namespace solvendix
