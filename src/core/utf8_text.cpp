/*
 * Walks UTF-8 text one well-formed sequence at a time, as utf8SequenceLength checks it. printable
 * rewrites control characters as visible escapes and malformed bytes as kReplacementCharacter.
 */
#include "core/utf8_text.h"

namespace solvendix {

// Gives the byte length of the sequence at i, or 0 when it is malformed or cut off; i must lie
// inside text.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only encode overlong ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges reject overlong forms (E0, F0), UTF-16 surrogates (ED)
        // and code points above U+10FFFF (F4).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

bool isControlSequence(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    // One-byte controls are C0 and DEL; the two-byte test below covers C1.
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080..U+009F
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

unsigned controlCode(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    return sequence.size() == 1 ? lead : static_cast<unsigned char>(sequence[1]);
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            // A malformed byte is replaced alone, and the scan resumes at the next byte.
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, length);
        if (isControlSequence(sequence)) {
            const unsigned code = controlCode(sequence);
            out += code < 0x80 ? "\\x" : "\\u00";
            out += kHex[(code >> 4) & 0xF];
            out += kHex[code & 0xF];
        } else {
            out += sequence;
        }
        i += length;
    }
    return out;
}

}  // namespace solvendix
