#pragma once
// "GZD.dat": the days on which net salaries are paid, ascending.

#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kSalaryDateFileName = "GZD.dat";

struct TGZDRec {
    double Datum = 0;

    static constexpr std::size_t kSize = 8;
    static constexpr std::string_view kTypeName = "TGZDRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Datum", 0, FieldKind::Date}, r.Datum);
    }
};

}  // namespace solvendix
