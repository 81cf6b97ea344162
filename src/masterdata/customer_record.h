/*
 * Lays out the 530-byte record shared by both partner files: ten text fields, each taking one
 * length byte followed by `maxChars` characters. Each offset is therefore the previous offset plus
 * its width plus one. For example, Firma at 0 with 70 characters puts Ansprech at 71.
 */
#pragma once
// Customers ("Kunden.dat") and suppliers ("Lieferant.dat") share one record.

#include <string>
#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kCustomerFileName = "Kunden.dat";
inline constexpr std::string_view kSupplierFileName = "Lieferant.dat";
// `PartnerBook::append` uses this as the limit at which it refuses a new record.
inline constexpr std::size_t kMaxCustomerRecords = 65000;

struct TKundeRec {
    std::string Firma, Ansprech, Adr, Ort, Tel, Fax, Mail, Bank, BLZ, Konto;

    // Konto at 509 plus 1 plus 20 ends exactly at 530, so the record has no padding after its last
    // field.
    static constexpr std::size_t kSize = 530;
    static constexpr std::string_view kTypeName = "TKundeRec";
    // `Self` may be const or non-const. `partnerTexts` reads the fields through it, and
    // `partnerRecord` fills them through it.
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"Firma", 0, FieldKind::String, 70}, r.Firma);
        v(FieldInfo{"Ansprech", 71, FieldKind::String, 60}, r.Ansprech);
        v(FieldInfo{"Adr", 132, FieldKind::String, 65}, r.Adr);
        v(FieldInfo{"Ort", 198, FieldKind::String, 70}, r.Ort);
        v(FieldInfo{"Tel", 269, FieldKind::String, 50}, r.Tel);
        v(FieldInfo{"Fax", 320, FieldKind::String, 50}, r.Fax);
        v(FieldInfo{"Mail", 371, FieldKind::String, 50}, r.Mail);
        v(FieldInfo{"Bank", 422, FieldKind::String, 70}, r.Bank);
        v(FieldInfo{"BLZ", 493, FieldKind::String, 15}, r.BLZ);
        v(FieldInfo{"Konto", 509, FieldKind::String, 20}, r.Konto);
    }
};

}  // namespace solvendix
