/*
 * Gives the in-memory form of the two record types and, through each type's describe, the fixed
 * byte layout the record codec maps them to. describe calls the visitor once per field with its
 * name, byte offset, kind and, for strings, a length. Because it is a template over Self, one list
 * serves const and non-const records, so reading and writing share it. kSize is the step by which
 * the files are cut into records.
 */
#pragma once
// Staff ("Personal1.dat") and their salary periods ("Personal2.dat").

#include <cstdint>
#include <string>
#include <string_view>

#include "core/record_codec.h"

namespace solvendix {

inline constexpr std::string_view kStaffFileName = "Personal1.dat";
inline constexpr std::string_view kSalaryPeriodFileName = "Personal2.dat";

// Each string field is followed by one byte more than its length before the next offset: for
// example P_Name at 2 with 70 ends before P_Adr at 73, and Konto at 414 with 20 leaves the layout
// inside kSize 436.
struct TPersonRec {
    std::uint16_t P_Nr = 0;
    std::string P_Name, P_Adr, P_Ort, P_Tel, P_KV, Bank, BLZ, Konto;

    static constexpr std::size_t kSize = 436;
    static constexpr std::string_view kTypeName = "TPersonRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        // P_Nr sits at offset 0 as a 16-bit field in both layouts; the staff register relies on
        // this to read the number of either record with one offset.
        v(FieldInfo{"P_Nr", 0, FieldKind::UInt16}, r.P_Nr);
        v(FieldInfo{"P_Name", 2, FieldKind::String, 70}, r.P_Name);
        v(FieldInfo{"P_Adr", 73, FieldKind::String, 65}, r.P_Adr);
        v(FieldInfo{"P_Ort", 139, FieldKind::String, 70}, r.P_Ort);
        v(FieldInfo{"P_Tel", 210, FieldKind::String, 50}, r.P_Tel);
        v(FieldInfo{"P_KV", 261, FieldKind::String, 65}, r.P_KV);
        v(FieldInfo{"Bank", 327, FieldKind::String, 70}, r.Bank);
        v(FieldInfo{"BLZ", 398, FieldKind::String, 15}, r.BLZ);
        v(FieldInfo{"Konto", 414, FieldKind::String, 20}, r.Konto);
    }
};

// Declaration order does not set the file layout; only what describe lists, at its offsets,
// reaches the file.
struct TGehaltRec {
    std::uint16_t P_Nr = 0;
    double Gueltig_von = 0;
    double Gueltig_bis = 0;
    float Gehalt = 0, Pausch_Steuer = 0, U_Geld = 0, W_Geld = 0, Overtime = 0, VWL = 0, Fahrtko = 0, Sonst = 0;
    float KV_AG = 0, RV_AG = 0, AV_AG = 0, PV_AG = 0, U1 = 0, U2 = 0;
    float KV_AN = 0, RV_AN = 0, AV_AN = 0, PV_AN = 0;
    float LSt = 0, SolZ = 0, KiSt = 0;
    float SozVers_AG = 0, SozVers_AN = 0;
    float Sachbez = 0, USt = 0, Zahlanw = 0;
    std::string ZA_Text;
    float Nettoabz = 0, Nettobez = 0, Kosten_AG = 0;

    static constexpr std::size_t kSize = 168;
    static constexpr std::string_view kTypeName = "TGehaltRec";
    template <class Self, class Visitor>
    static void describe(Self& r, Visitor&& v) {
        v(FieldInfo{"P_Nr", 0, FieldKind::UInt16}, r.P_Nr);
        // The dates are 8-byte values at 8 and 16, so bytes 2 to 7 belong to no field.
        v(FieldInfo{"Gueltig_von", 8, FieldKind::Date}, r.Gueltig_von);
        v(FieldInfo{"Gueltig_bis", 16, FieldKind::Date}, r.Gueltig_bis);
        v(FieldInfo{"Gehalt", 24, FieldKind::Single}, r.Gehalt);
        v(FieldInfo{"Pausch_Steuer", 28, FieldKind::Single}, r.Pausch_Steuer);
        v(FieldInfo{"U_Geld", 32, FieldKind::Single}, r.U_Geld);
        v(FieldInfo{"W_Geld", 36, FieldKind::Single}, r.W_Geld);
        v(FieldInfo{"Overtime", 40, FieldKind::Single}, r.Overtime);
        v(FieldInfo{"VWL", 44, FieldKind::Single}, r.VWL);
        v(FieldInfo{"Fahrtko", 48, FieldKind::Single}, r.Fahrtko);
        v(FieldInfo{"Sonst", 52, FieldKind::Single}, r.Sonst);
        v(FieldInfo{"KV_AG", 56, FieldKind::Single}, r.KV_AG);
        v(FieldInfo{"RV_AG", 60, FieldKind::Single}, r.RV_AG);
        v(FieldInfo{"AV_AG", 64, FieldKind::Single}, r.AV_AG);
        v(FieldInfo{"PV_AG", 68, FieldKind::Single}, r.PV_AG);
        v(FieldInfo{"U1", 72, FieldKind::Single}, r.U1);
        v(FieldInfo{"U2", 76, FieldKind::Single}, r.U2);
        v(FieldInfo{"KV_AN", 80, FieldKind::Single}, r.KV_AN);
        v(FieldInfo{"RV_AN", 84, FieldKind::Single}, r.RV_AN);
        v(FieldInfo{"AV_AN", 88, FieldKind::Single}, r.AV_AN);
        v(FieldInfo{"PV_AN", 92, FieldKind::Single}, r.PV_AN);
        v(FieldInfo{"LSt", 96, FieldKind::Single}, r.LSt);
        v(FieldInfo{"SolZ", 100, FieldKind::Single}, r.SolZ);
        v(FieldInfo{"KiSt", 104, FieldKind::Single}, r.KiSt);
        v(FieldInfo{"SozVers_AG", 108, FieldKind::Single}, r.SozVers_AG);
        v(FieldInfo{"SozVers_AN", 112, FieldKind::Single}, r.SozVers_AN);
        v(FieldInfo{"Sachbez", 116, FieldKind::Single}, r.Sachbez);
        v(FieldInfo{"USt", 120, FieldKind::Single}, r.USt);
        v(FieldInfo{"Zahlanw", 124, FieldKind::Single}, r.Zahlanw);
        // ZA_Text has the 24 bytes from 128 up to Nettoabz at 152, so a longer text needs the
        // three floats after it moved.
        v(FieldInfo{"ZA_Text", 128, FieldKind::String, 20}, r.ZA_Text);
        v(FieldInfo{"Nettoabz", 152, FieldKind::Single}, r.Nettoabz);
        v(FieldInfo{"Nettobez", 156, FieldKind::Single}, r.Nettobez);
        // Kosten_AG ends at 164, and kSize 168 leaves the last 4 bytes unmapped.
        v(FieldInfo{"Kosten_AG", 160, FieldKind::Single}, r.Kosten_AG);
    }
};

}  // namespace solvendix
