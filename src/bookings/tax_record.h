/*
 * Defines the 216-byte record of the hand-recorded taxes file, which tax_register.cpp decodes into
 * register rows and encodes from entries.
 */
#pragma once
// "Steuern.dat": the business taxes the user records by hand.

#include <string>
#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kTaxFileName = "Steuern.dat";

struct TSteuernRec {
    std::string Steuerart;
    std::string Bemerkung;
    float Betrag = 0;
    double Zahltag = 0;

    static constexpr std::size_t kSize = 216;
    static constexpr std::string_view kTypeName = "TSteuernRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Steuerart", 0, FieldKind::String, 80}, r.Steuerart);
        // Bemerkung starts at 81 (Steuerart's 80 characters plus one byte) and ends at 201, so
        // Betrag starts at 204.
        v(FieldInfo{"Bemerkung", 81, FieldKind::String, 120}, r.Bemerkung);
        v(FieldInfo{"Betrag", 204, FieldKind::Single}, r.Betrag);
        v(FieldInfo{"Zahltag", 208, FieldKind::Date}, r.Zahltag);
    }
};

}  // namespace solvendix
