/*
 * Checks that a text is one strict JSON value in well-formed UTF-8, with only blank characters
 * after it, and reports the first fault together with its byte offset. A Validator first scans the
 * whole text for UTF-8 structure. It then descends recursively through value, members, string,
 * number and literal, and all of them advance one shared read position. The fault text is set only
 * once, so the first failure wins. run returns that fault text, or an empty string on success.
 * jsonFault builds a fresh Validator for each call.
 */
#include "cli/json_validator.h"

#include <cctype>

namespace solvendix::testing {
namespace {

class Validator {
public:
    explicit Validator(std::string_view text) : text_(text) {}

    // validUtf8 must run first: on failure it sets pos_ to the bad sequence, and parsing never
    // starts.
    std::string run() {
        if (!validUtf8()) return fault_;
        skipBlank();
        if (!value(0)) return fault_;
        skipBlank();
        // For example, "1 2": value reads 1, the blanks are skipped, and pos_ stops at the 2.
        if (pos_ != text_.size()) fail("text after the value");
        return fault_;
    }

private:
    // Always returns false, so callers can write return fail(...); a later fault never overwrites
    // the first.
    bool fail(const std::string& what) {
        if (fault_.empty()) fault_ = what + " at byte " + std::to_string(pos_);
        return false;
    }
    bool validUtf8() {
        for (std::size_t i = 0; i < text_.size();) {
            const auto lead = static_cast<unsigned char>(text_[i]);
            // The lead byte picks the sequence length, for example 0xC3 gives 2. Continuation
            // bytes 0x80–0xBF, 0xC0, 0xC1 and 0xF5–0xFF give 0 as a lead and are refused.
            std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                                                : 0;
            // A sequence cut off by the end of the text also fails, with pos_ at its lead byte.
            if (length == 0 || i + length > text_.size()) {
                pos_ = i;
                return fail("malformed UTF-8");
            }
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text_[i + k]) & 0xC0) != 0x80) {
                    pos_ = i;
                    return fail("malformed UTF-8");
                }
            i += length;
        }
        return true;
    }
    // Returns '\0' past the end, which matches no expected character, so every check fails there.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void skipBlank() {
        while (pos_ < text_.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }
    bool literal(std::string_view word) {
        // substr clamps at the end, so a truncated "tru" compares unequal.
        if (text_.substr(pos_, word.size()) != word) return fail("bad literal");
        pos_ += word.size();
        return true;
    }
    bool digits() {
        const std::size_t start = pos_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
        // At least one digit is required; fail() supplies the false.
        return pos_ > start || fail("digit expected");
    }
    bool number() {
        if (peek() == '-') ++pos_;
        // A leading 0 stands alone, so "01" stops after the 0 and the caller then fails on the 1.
        if (peek() == '0') {
            ++pos_;
        } else if (!digits()) {
            return false;
        }
        if (peek() == '.') {
            ++pos_;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return false;
        }
        return true;
    }
    // Called with pos_ on the opening quote. Bytes from 0x80 upward pass, since their UTF-8 form
    // was already checked.
    bool string() {
        ++pos_;  // the opening quote
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"') return true;
            if (c < 0x20) return fail("control character in a string");
            if (c != '\\') continue;
            // At the end of the text peek gives '\0', which is not in the escape set, so a
            // trailing backslash fails as a bad escape.
            const char e = peek();
            ++pos_;
            if (e == 'u') {
                for (int k = 0; k < 4; ++k, ++pos_)
                    if (!std::isxdigit(static_cast<unsigned char>(peek()))) return fail("bad \\u escape");
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    bool value(int depth) {
        // Nesting deeper than 64 levels fails, which bounds the recursion.
        if (depth > 64) return fail("too deep");
        skipBlank();
        const char c = peek();
        if (c == '{') return members(depth, '}', true);
        if (c == '[') return members(depth, ']', false);
        if (c == '"') return string();
        if (c == 't') return literal("true");
        if (c == 'f') return literal("false");
        if (c == 'n') return literal("null");
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return number();
        return fail("value expected");
    }
    // Serves both objects and arrays; for objects a string key and ':' come before each value.
    // Called with pos_ on the opening bracket.
    bool members(int depth, char close, bool object) {
        ++pos_;
        skipBlank();
        // Handles the empty container only. A trailing comma as in [1,] loops back and fails in
        // value with "value expected".
        if (peek() == close) {
            ++pos_;
            return true;
        }
        for (;;) {
            skipBlank();
            if (object) {
                if (peek() != '"') return fail("key expected");
                if (!string()) return false;
                skipBlank();
                if (peek() != ':') return fail("':' expected");
                ++pos_;
            }
            if (!value(depth + 1)) return false;
            skipBlank();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == close) {
                ++pos_;
                return true;
            }
            return fail("',' or end expected");
        }
    }

    // A view only: the caller's text must outlive the Validator.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string fault_;
};

}  // namespace

std::string jsonFault(std::string_view text) { return Validator(text).run(); }

}  // namespace solvendix::testing
