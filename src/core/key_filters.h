#pragma once
// What the key filters of amount, signed-amount and number fields do with one
// typed character, given the field's current text. (The caller passes only
// printable characters and Backspace/Enter; keys such as Tab or the arrows are
// not characters and never reach these rules.)

#include <cstddef>
#include <string>
#include <string_view>

namespace solvendix {

inline constexpr char32_t kBackspaceKey = 0x08;
inline constexpr char32_t kEnterKey = 0x0D;

struct KeyDecision {
    enum class Kind {
        Discard,      // nothing happens, no sound
        Type,         // `character` is typed as usual (replacing a selection)
        ReplaceText,  // the field's text becomes `text`, the caret goes to its end
    };
    Kind kind = Kind::Discard;
    char32_t character = 0;
    std::string text;

    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// Digits, Backspace, comma and point (typed as a comma); a comma only while the
// text holds none, even if the existing comma is selected.
KeyDecision amountKey(std::string_view text, char32_t typed);

// As amountKey, plus the minus sign: refused when the text already holds one;
// in a non-empty text it is put in front (the text becomes "-" + text, however
// long the text already is) instead of being typed.
KeyDecision signedAmountKey(std::string_view text, char32_t typed);

// Digits, Backspace and Enter.
KeyDecision digitKey(char32_t typed);

}  // namespace solvendix
