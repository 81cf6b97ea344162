#pragma once
// "Knt_Stand.dat": the opening balance of the bank account the forecast starts from.

#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kOpeningBalanceFileName = "Knt_Stand.dat";

struct TKntStandRec {
    float Betrag = 0;
    double Datum = 0;

    static constexpr std::size_t kSize = 16;
    static constexpr std::string_view kTypeName = "TKntStandRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Betrag", 0, FieldKind::Single}, r.Betrag);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
    }
};

}  // namespace solvendix
