/*
 * Defines the fixed byte layout of each register file's records. Each struct holds the decoded
 * values, its record size kSize and type name, and a describe list that hands every field to a
 * visitor with its name, byte offset, kind and, for strings, character count. A file is read as a
 * run of kSize-byte records, so changing an offset or a size makes existing files read wrongly.
 */
#pragma once
// The records of the cost and revenue registers, the interest and loan
// registers, the correction values and the cash book.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

// Bare file names without a folder.
inline constexpr std::string_view kRoomCostFileName = "Raumkosten.dat";
inline constexpr std::string_view kVehicleCostFileName = "KfzKosten.dat";
inline constexpr std::string_view kInsuranceFileName = "Versicherung.dat";
inline constexpr std::string_view kAdvertisingTravelFileName = "WerbeReise.dat";
inline constexpr std::string_view kRepairFileName = "RepInst.dat";
inline constexpr std::string_view kOtherCostFileName = "sonstKosten.dat";
inline constexpr std::string_view kOtherRevenueFileName = "sonstErtrag.dat";
inline constexpr std::string_view kInterestIncomeFileName = "H_Zins.dat";
inline constexpr std::string_view kInterestExpenseFileName = "S_Zins.dat";
inline constexpr std::string_view kLoanFileName = "Kredit.dat";
inline constexpr std::string_view kCorrectionFileName = "K-Werte.dat";
inline constexpr std::string_view kCashBookFileName = "Kasse.dat";

// "Raumkosten.dat", "KfzKosten.dat"
struct TKostenRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Kostenart;
    float Netto = 0, MwSt = 0, Brutto = 0;
    double Tag_der_Zahlung = 0;

    // Worked from the offsets: lfd_Nr takes bytes 0–1 and Datum starts at 8. Kostenart spans 81
    // bytes (16 to 96), one more than its 80 characters. Netto starts at 100 after three unused
    // bytes, and Tag_der_Zahlung fills 112 to 119, ending exactly at kSize 120.
    static constexpr std::size_t kSize = 120;
    static constexpr std::string_view kTypeName = "TKostenRec";
    // Self is deduced as a const or a mutable record, so this one field list serves both reading
    // values out and filling a record in. The visitor is called once per field, in offset order.
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Kostenart", 16, FieldKind::String, 80}, r.Kostenart);
        v(FieldInfo{"Netto", 100, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 104, FieldKind::Single}, r.MwSt);
        v(FieldInfo{"Brutto", 108, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Tag_der_Zahlung", 112, FieldKind::Date}, r.Tag_der_Zahlung);
    }
};

// "Versicherung.dat"
struct TVersicherungRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Bezeichnung;
    float Netto = 0, MwSt = 0, Brutto = 0;
    double Tag_der_Zahlung = 0;

    // Bezeichnung's 100 characters span 16 to 116, so the amounts sit 20 bytes later than in
    // TKostenRec. Brutto ends at 131, and Tag_der_Zahlung starts at 136 after four unused bytes.
    static constexpr std::size_t kSize = 144;
    static constexpr std::string_view kTypeName = "TVersicherungRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Bezeichnung", 16, FieldKind::String, 100}, r.Bezeichnung);
        v(FieldInfo{"Netto", 120, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 124, FieldKind::Single}, r.MwSt);
        v(FieldInfo{"Brutto", 128, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Tag_der_Zahlung", 136, FieldKind::Date}, r.Tag_der_Zahlung);
    }
};

// "WerbeReise.dat", "RepInst.dat"
struct TKommentarKostenRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Kostenart;
    std::string Kommentar;
    float Netto = 0, MwSt = 0, Brutto = 0;
    double Tag_der_Zahlung = 0;

    static constexpr std::size_t kSize = 200;
    static constexpr std::string_view kTypeName = "TKommentarKostenRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Kostenart", 16, FieldKind::String, 80}, r.Kostenart);
        // Kommentar starts at 97, directly after the 81 bytes of Kostenart with no gap between
        // them. It ends at 177, and Netto starts at 180.
        v(FieldInfo{"Kommentar", 97, FieldKind::String, 80}, r.Kommentar);
        v(FieldInfo{"Netto", 180, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 184, FieldKind::Single}, r.MwSt);
        v(FieldInfo{"Brutto", 188, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Tag_der_Zahlung", 192, FieldKind::Date}, r.Tag_der_Zahlung);
    }
};

// "sonstKosten.dat", "sonstErtrag.dat"
struct TSonstRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Kostenart;
    std::string Kommentar;
    float Netto = 0, MwSt = 0, Brutto = 0;
    std::string Status;
    double Tag_der_Zahlung = 0;

    // Up to Brutto the offsets match TKommentarKostenRec byte for byte. Status (10 characters)
    // spans 192 to 202, which moves Tag_der_Zahlung from 192 to 208 and the size from 200 to 216.
    static constexpr std::size_t kSize = 216;
    static constexpr std::string_view kTypeName = "TSonstRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Kostenart", 16, FieldKind::String, 80}, r.Kostenart);
        v(FieldInfo{"Kommentar", 97, FieldKind::String, 80}, r.Kommentar);
        v(FieldInfo{"Netto", 180, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 184, FieldKind::Single}, r.MwSt);
        v(FieldInfo{"Brutto", 188, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Status", 192, FieldKind::String, 10}, r.Status);
        v(FieldInfo{"Tag_der_Zahlung", 208, FieldKind::Date}, r.Tag_der_Zahlung);
    }
};

// "H_Zins.dat"
struct TZinsertragRec {
    std::uint16_t lfd_Nr = 0;
    std::string Konto;
    double Betrag = 0;
    double Eingangs_Datum = 0;
    std::string Status;

    static constexpr std::size_t kSize = 120;
    static constexpr std::string_view kTypeName = "TZinsertragRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        // This record has no document date: Konto follows lfd_Nr directly at offset 2 and spans 71
        // bytes, to 72. Betrag is a Double of 8 bytes at 80, not a Single like the amounts of the
        // cost records.
        v(FieldInfo{"Konto", 2, FieldKind::String, 70}, r.Konto);
        v(FieldInfo{"Betrag", 80, FieldKind::Double}, r.Betrag);
        v(FieldInfo{"Eingangs_Datum", 88, FieldKind::Date}, r.Eingangs_Datum);
        // Status here holds up to 20 characters, not 10 as in TSonstRec. It spans 96 to 116,
        // leaving three bytes unused before kSize 120.
        v(FieldInfo{"Status", 96, FieldKind::String, 20}, r.Status);
    }
};

// "S_Zins.dat", "Kredit.dat"
struct TZahlungRec {
    std::uint16_t lfd_Nr = 0;
    std::string Konto;
    double Betrag = 0;
    double Zahlungs_Datum = 0;

    // Its four fields have the same offsets as the first four of TZinsertragRec. Without Status,
    // the record ends right after Zahlungs_Datum (88 + 8 = 96).
    static constexpr std::size_t kSize = 96;
    static constexpr std::string_view kTypeName = "TZahlungRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Konto", 2, FieldKind::String, 70}, r.Konto);
        v(FieldInfo{"Betrag", 80, FieldKind::Double}, r.Betrag);
        v(FieldInfo{"Zahlungs_Datum", 88, FieldKind::Date}, r.Zahlungs_Datum);
    }
};

// "K-Werte.dat"
struct TKWerteRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Beschreibung;
    float Netto = 0, MwSt = 0, Skonto = 0, Brutto = 0;
    double Tag_der_Zahlung = 0;

    static constexpr std::size_t kSize = 144;
    static constexpr std::string_view kTypeName = "TKWerteRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Beschreibung", 16, FieldKind::String, 100}, r.Beschreibung);
        v(FieldInfo{"Netto", 120, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 124, FieldKind::Single}, r.MwSt);
        // Compared with TVersicherungRec, Skonto at 128 pushes Brutto to 132. Tag_der_Zahlung
        // still starts at 136 and the size stays 144, because Brutto now ends exactly where the
        // unused bytes were.
        v(FieldInfo{"Skonto", 128, FieldKind::Single}, r.Skonto);
        v(FieldInfo{"Brutto", 132, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Tag_der_Zahlung", 136, FieldKind::Date}, r.Tag_der_Zahlung);
    }
};

// "Kasse.dat"; record 0 is the opening record.
struct TKasseRec {
    std::uint16_t lfd_Nr = 0;
    double Datum = 0;
    std::string Art;
    std::string Beschreibung;
    float Einlage = 0, Netto = 0, MwSt = 0, Brutto = 0;
    double Zahltag = 0;
    float Kassenstand = 0;

    static constexpr std::size_t kSize = 176;
    static constexpr std::string_view kTypeName = "TKasseRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"lfd_Nr", 0, FieldKind::UInt16}, r.lfd_Nr);
        v(FieldInfo{"Datum", 8, FieldKind::Date}, r.Datum);
        v(FieldInfo{"Art", 16, FieldKind::String, 20}, r.Art);
        // Art takes 21 bytes (16 to 36), so Beschreibung starts at 37 and ends at 137. Einlage
        // starts at 140.
        v(FieldInfo{"Beschreibung", 37, FieldKind::String, 100}, r.Beschreibung);
        v(FieldInfo{"Einlage", 140, FieldKind::Single}, r.Einlage);
        v(FieldInfo{"Netto", 144, FieldKind::Single}, r.Netto);
        v(FieldInfo{"MwSt", 148, FieldKind::Single}, r.MwSt);
        v(FieldInfo{"Brutto", 152, FieldKind::Single}, r.Brutto);
        v(FieldInfo{"Zahltag", 160, FieldKind::Date}, r.Zahltag);
        // Kassenstand ends at 171, and kSize 176 leaves the last four bytes unused.
        v(FieldInfo{"Kassenstand", 168, FieldKind::Single}, r.Kassenstand);
    }
};

}  // namespace solvendix
