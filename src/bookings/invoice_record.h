/*
 * Declares the record layouts of the invoice files and of their rules files, together with the
 * file names. Each describe visits the fields in file order with their name, byte offset, kind
 * and, for texts, their character limit. Encoding, decoding and field lookup by name can all work
 * from that one list.
 */
#pragma once
// Customer invoices ("Rechnung.dat") and supplier invoices ("Lieferung.dat"),
// and their display rules ("RRegeln.dat", "LRegeln.dat").

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kCustomerInvoiceFileName = "Rechnung.dat";
inline constexpr std::string_view kSupplierInvoiceFileName = "Lieferung.dat";
inline constexpr std::string_view kCustomerRulesFileName = "RRegeln.dat";
inline constexpr std::string_view kSupplierRulesFileName = "LRegeln.dat";

struct TRechnungRec {
    std::int32_t lfd_Nr = 0;
    double Datum = 0;
    std::string Firma;
    double Netto = 0;
    float MwStSatz = 0;
    std::uint8_t Skonto = 0;
    double Brutto = 0;
    double Zahlungsziel = 0;
    std::string Status;
    double Zahlungsdatum = 0;

    // The last field, Zahlungsdatum, starts at byte 144 and is 8 bytes wide, so a record ends at
    // byte 152.
    static constexpr std::size_t kSize = 152;
    static constexpr std::string_view kTypeName = "TRechnungRec";
    // Self is a template parameter, so the same field list can be visited on a const record or on
    // a mutable one.
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::Int32}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Firma", 16, FieldKind::String, 70}, r.Firma);
        v(FieldInfo{"Netto", 88, FieldKind::Double}, r.Netto);
        v(FieldInfo{"MwStSatz", 96, FieldKind::Single}, r.MwStSatz);
        v(FieldInfo{"Skonto", 100, FieldKind::UInt8}, r.Skonto);
        v(FieldInfo{"Brutto", 104, FieldKind::Double}, r.Brutto);
        v(FieldInfo{"Zahlungsziel", 112, FieldKind::Date}, r.Zahlungsziel);
        v(FieldInfo{"Status", 120, FieldKind::String, 20}, r.Status);
        v(FieldInfo{"Zahlungsdatum", 144, FieldKind::Date}, r.Zahlungsdatum);
    }
};

// The defaults set SortStatus and MwSt1. These are the flags sortKeyOf and vatSourceOf fall back
// to, so the default record sorts by status with the regular rate.
struct TRegelnRec {
    bool SortDatum = false, SortName = false, SortNetto = false, SortZiel = false, SortZahlung = false,
         SortStatus = true;
    bool MwSt1 = true, MwSt2 = false, MwStManuell = false;

    // The nine flags take one byte each, at offsets 0 to 8.
    static constexpr std::size_t kSize = 9;
    static constexpr std::string_view kTypeName = "TRegelnRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"SortDatum", 0, FieldKind::Bool}, r.SortDatum);
        v(FieldInfo{"SortName", 1, FieldKind::Bool}, r.SortName);
        v(FieldInfo{"SortNetto", 2, FieldKind::Bool}, r.SortNetto);
        v(FieldInfo{"SortZiel", 3, FieldKind::Bool}, r.SortZiel);
        v(FieldInfo{"SortZahlung", 4, FieldKind::Bool}, r.SortZahlung);
        v(FieldInfo{"SortStatus", 5, FieldKind::Bool}, r.SortStatus);
        v(FieldInfo{"MwSt1", 6, FieldKind::Bool}, r.MwSt1);
        v(FieldInfo{"MwSt2", 7, FieldKind::Bool}, r.MwSt2);
        v(FieldInfo{"MwStManuell", 8, FieldKind::Bool}, r.MwStManuell);
    }
};

}  // namespace solvendix
