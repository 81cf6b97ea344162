// Each record layout against bytes laid out by hand: offsets, widths, singles vs
// doubles, string widths.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "access/password.h"
#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "evaluations/opening_balance_record.h"
#include "evaluations/record_catalog.h"
#include "masterdata/customer_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/settings.h"
#include "store/version_record.h"

namespace solvendix {
namespace {

// Builds a record image byte by byte.
class Fixture {
public:
    // Every byte starts at zero, so any field a test leaves unset is expected to encode as zero
    // bytes.
    explicit Fixture(std::size_t size) : bytes_(size, 0) {}
    // bytes_.at throws std::out_of_range for an offset past the image, so a wrong offset fails the
    // test instead of writing outside the vector.
    Fixture& u8(std::size_t at, std::uint8_t v) { bytes_.at(at) = v; return *this; }
    // Little-endian, low byte first: 513 (0x0201) puts 0x01 at `at` and 0x02 at `at + 1`.
    Fixture& u16(std::size_t at, std::uint16_t v) { return u8(at, v & 0xFF).u8(at + 1, v >> 8); }
    Fixture& i32(std::size_t at, std::int32_t v) {
        // Shifting an unsigned copy keeps negative values well defined: -1 becomes four 0xFF
        // bytes.
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) u8(at + i, (u >> (8 * i)) & 0xFF);
        return *this;
    }
    Fixture& f32(std::size_t at, float v) {
        // memcpy takes the float's IEEE bit pattern unchanged, and i32 then lays it out low byte
        // first.
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(at, static_cast<std::int32_t>(u));
    }
    Fixture& f64(std::size_t at, double v) {
        std::uint64_t u;
        // Like f32, but with all eight bytes of the double's bit pattern, least significant first.
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) u8(at + i, (u >> (8 * i)) & 0xFF);
        return *this;
    }
    // Length byte then the raw Windows-1252 bytes.
    Fixture& str(std::size_t at, std::string_view cp1252) {
        // The length byte counts bytes, not characters, so callers pass text already in
        // single-byte form. A slot's width is the gap up to the next field's offset.
        u8(at, static_cast<std::uint8_t>(cp1252.size()));
        for (std::size_t i = 0; i < cp1252.size(); ++i) u8(at + 1 + i, static_cast<std::uint8_t>(cp1252[i]));
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

// Makes three checks per layout. The image must have the record's declared size, and encoding the
// expected record must give exactly the hand-built bytes. Decoding the image and encoding it again
// must also give the same bytes back, so encoder and decoder agree on every byte, including bytes
// that no field sets.
template <class R>
void expectRoundTrip(const Fixture& fixture, const R& expected) {
    ASSERT_EQ(fixture.bytes().size(), R::kSize);
    EXPECT_EQ(encodeRecord(expected), fixture.bytes());
    EXPECT_EQ(encodeRecord(decodeRecord<R>(fixture.bytes())), fixture.bytes());
}

TEST(RecordLayouts, Settings) {
    TIniRec r;
    r.Datenverzeichnis = "/daten/Solvendix";
    r.Bundesland = 12;
    r.Dispositionskredit = "5000,00";
    r.MwStRegulaer = "19,00";
    r.MwStErmaessigt = "7,00";
    r.Wochenbeginn = 2;
    r.UStMonatlich = false;
    r.UStQuartal = true;
    r.EUeR = true;
    r.Bilanzrecht = false;
    r.Dauerfrist = false;
    r.DruckDialog = true;
    Fixture f(288);
    // Slot widths follow from the offsets. 257 to 268 is 11 bytes: one length byte and up to 10
    // characters. 268 to 274 leaves five characters, which "19,00" fills exactly.
    f.str(0, "/daten/Solvendix").u8(256, 12).str(257, "5000,00").str(268, "19,00").str(274, "7,00").u8(280, 2);
    // The flags take one byte each from 281 to 287, 1 for true and 0 for false, and end the
    // 288-byte record.
    f.u8(281, 0).u8(282, 1).u8(283, 0).u8(284, 0).u8(285, 1).u8(286, 0).u8(287, 1);
    expectRoundTrip(f, r);
}

TEST(RecordLayouts, DefaultSettingsBytes) {
    Fixture f(288);
    // defaultSettings builds the data folder from the folder it is given ("/prog" gives
    // "/prog/SolvendixDaten") and puts "0,00" into all three number strings.
    f.str(0, "/prog/SolvendixDaten").u8(256, 0).str(257, "0,00").str(268, "0,00").str(274, "0,00");
    f.u8(280, 2).u8(281, 1).u8(284, 1).u8(286, 1).u8(287, 1);
    expectRoundTrip(f, defaultSettings("/prog"));
}

TEST(RecordLayouts, PasswordAndVersion) {
    TPasswortRec p{true, "213521572179", false, "1431"};
    // Bytes 0 and 257 are single flags. The string at 1 has a 256-byte slot that ends just before
    // the second flag.
    expectRoundTrip(Fixture(514).u8(0, 1).str(1, "213521572179").u8(257, 0).str(258, "1431"), p);

    TVersionRec v{"Version 1.0", 0x3A6B5C21, "/opt/solvendix"};
    // The first string's slot takes 24 bytes, the 4-byte integer follows at 24, and the last
    // string starts at 28.
    expectRoundTrip(Fixture(232).str(0, "Version 1.0").i32(24, 0x3A6B5C21).str(28, "/opt/solvendix"), v);
}

TEST(RecordLayouts, CustomerWithUmlautsInWindows1252) {
    TKundeRec k{"Müller GmbH", "Frau Weiß", "Hauptstr. 1", "12345 Köln", "0221 1", "0221 2",
                "a@b.de", "Sparkasse", "37050198", "123"};
    Fixture f(530);
    // The members hold UTF-8 text, but each umlaut takes one Windows-1252 byte in the image and
    // counts once in the length byte. The first slot runs from 0 to 71, so Firma holds at most 70
    // characters.
    f.str(0, "M\xFCller GmbH").str(71, "Frau Wei\xDF").str(132, "Hauptstr. 1").str(198, "12345 K\xF6ln");
    f.str(269, "0221 1").str(320, "0221 2").str(371, "a@b.de").str(422, "Sparkasse").str(493, "37050198");
    // The last slot runs from 509 to the record's end at 530.
    f.str(509, "123");
    expectRoundTrip(f, k);
}

TEST(RecordLayouts, StaffAndSalaryPeriod) {
    TPersonRec p;
    p.P_Nr = 513;
    p.P_Name = "Anna";
    p.P_KV = "AOK";
    p.Konto = "42";
    // 513 sets both bytes of the 2-byte number, so swapped bytes would show. The name starts right
    // after it, at offset 2.
    expectRoundTrip(Fixture(436).u16(0, 513).str(2, "Anna").str(261, "AOK").str(414, "42"), p);

    TGehaltRec g;
    g.P_Nr = 7;
    g.Gueltig_von = 39083.969984;
    g.Gueltig_bis = 39447.970058;
    g.Gehalt = 2500.5f;
    g.U2 = 1.25f;
    g.KiSt = 9.5f;
    g.USt = 19;
    g.ZA_Text = "Bausparen";
    g.Nettoabz = 3;
    g.Kosten_AG = 3100.75f;
    Fixture f(168);
    // After the 2-byte number, bytes 2 to 7 stay zero and the first double starts at 8. USt and
    // Nettoabz are stored as 4-byte singles, so their whole numbers 19 and 3 are written with f32.
    f.u16(0, 7).f64(8, 39083.969984).f64(16, 39447.970058).f32(24, 2500.5f).f32(76, 1.25f).f32(104, 9.5f);
    f.f32(120, 19).str(128, "Bausparen").f32(152, 3).f32(160, 3100.75f);
    expectRoundTrip(f, g);

    // TGZDRec is a single 8-byte double.
    expectRoundTrip(Fixture(8).f64(0, 39114.5), TGZDRec{39114.5});
}

TEST(RecordLayouts, InvoiceAndRules) {
    TRechnungRec r;
    r.lfd_Nr = 3;
    r.Datum = 39142.941049;
    r.Firma = "Muster GmbH";
    r.Netto = 100;
    r.MwStSatz = 19;
    r.Skonto = 2;
    r.Brutto = 116.62;
    r.Zahlungsziel = 39172.517526;
    r.Status = "bezahlt";
    r.Zahlungsdatum = 39150.5;
    Fixture f(152);
    // Skonto is a single byte at 100, and the next double starts at 104, which leaves bytes 101 to
    // 103 zero.
    f.i32(0, 3).f64(8, 39142.941049).str(16, "Muster GmbH").f64(88, 100).f32(96, 19).u8(100, 2);
    f.f64(104, 116.62).f64(112, 39172.517526).str(120, "bezahlt").f64(144, 39150.5);
    expectRoundTrip(f, r);

    // A default TRegelnRec is all zero except bytes 5 and 6, which encode as 1.
    expectRoundTrip(Fixture(9).u8(5, 1).u8(6, 1), TRegelnRec{});
}

TEST(RecordLayouts, CostRegisters) {
    TKostenRec k{2, 39142.5, "Miete", 100, 19, 119, 39150.25};
    expectRoundTrip(Fixture(120).u16(0, 2).f64(8, 39142.5).str(16, "Miete").f32(100, 100).f32(104, 19)
                        .f32(108, 119).f64(112, 39150.25),
                    k);
    TVersicherungRec v{1, 39142.5, "Haftpflicht", 50, 0, 50, 39143};
    // The 0 member needs no write, because its four bytes at 124 are already zero in the image.
    expectRoundTrip(Fixture(144).u16(0, 1).f64(8, 39142.5).str(16, "Haftpflicht").f32(120, 50).f32(128, 50)
                        .f64(136, 39143),
                    v);
    TKommentarKostenRec w{4, 1, "Anzeigen", "Zeitung", 10, 7, 10.7f, 2};
    // Two strings share the span from 16 to 180; the first slot ends where the second starts at
    // 97.
    expectRoundTrip(Fixture(200).u16(0, 4).f64(8, 1).str(16, "Anzeigen").str(97, "Zeitung").f32(180, 10)
                        .f32(184, 7).f32(188, 10.7f).f64(192, 2),
                    w);
    TSonstRec s{5, 1, "Provision", "Q1", 10, 19, 11.9f, "offen", 3};
    expectRoundTrip(Fixture(216).u16(0, 5).f64(8, 1).str(16, "Provision").str(97, "Q1").f32(180, 10)
                        .f32(184, 19).f32(188, 11.9f).str(192, "offen").f64(208, 3),
                    s);
}

TEST(RecordLayouts, InterestLoansCorrectionsCashTaxesBalance) {
    TZinsertragRec z{1, "Festgeld", 12.5, 39200.5, "eingegangen"};
    // Here the string follows the 2-byte number directly at offset 2, with no gap up to 8.
    expectRoundTrip(Fixture(120).u16(0, 1).str(2, "Festgeld").f64(80, 12.5).f64(88, 39200.5).str(96, "eingegangen"),
                    z);
    TZahlungRec d{2, "Darlehen 1", 500, 39201};
    expectRoundTrip(Fixture(96).u16(0, 2).str(2, "Darlehen 1").f64(80, 500).f64(88, 39201), d);
    TKWerteRec kw{1, 39100, "Gutschrift", -100, 19, 2, -116.62f, 39101};
    expectRoundTrip(Fixture(144).u16(0, 1).f64(8, 39100).str(16, "Gutschrift").f32(120, -100).f32(124, 19)
                        .f32(128, 2).f32(132, -116.62f).f64(136, 39101),
                    kw);
    TKasseRec c{2, 39100, "Zugang Giro", "Bank", 200, 0, 0, 0, 39102, 250.5f};
    // The three zero members between 144 and 160 are not written, since zero is the image's
    // starting value.
    expectRoundTrip(Fixture(176).u16(0, 2).f64(8, 39100).str(16, "Zugang Giro").str(37, "Bank").f32(140, 200)
                        .f64(160, 39102).f32(168, 250.5f),
                    c);
    TSteuernRec t{"Gewerbesteuer", "Q1/2007", 1234.5f, 39200};
    expectRoundTrip(Fixture(216).str(0, "Gewerbesteuer").str(81, "Q1/2007").f32(204, 1234.5f).f64(208, 39200), t);
    // The single at 0 is followed by four zero bytes before the double at 8.
    expectRoundTrip(Fixture(16).f32(0, -50.25f).f64(8, 39000), TKntStandRec{-50.25f, 39000});
}

TEST(RecordCodec, StringsAreCutToTheirFieldAndUnmappableCharactersBecomeQuestionMarks) {
    TSteuernRec t;
    t.Steuerart = std::string(90, 'x');
    t.Bemerkung = "Zahlung €, Ω-Test";
    // Text longer than its slot is cut to the slot width: the slot from 0 to 81 keeps 80
    // characters. Windows-1252 has a byte for the euro sign but none for Ω, so only Ω becomes '?'.
    const auto decoded = decodeRecord<TSteuernRec>(encodeRecord(t));
    EXPECT_EQ(decoded.Steuerart, std::string(80, 'x'));
    EXPECT_EQ(decoded.Bemerkung, "Zahlung €, ?-Test");
    // A length byte beyond the field is read as the whole field.
    Bytes overlong = encodeRecord(TKundeRec{});
    overlong[493] = 255;  // BLZ is 15 characters wide
    // The decoder caps the length at the slot width instead of reading on into the next field at
    // 509.
    EXPECT_EQ(decodeRecord<TKundeRec>(overlong).BLZ.size(), 15u);
}

TEST(RecordCodec, EveryLayoutSurvivesRandomBytes) {
    // The fixed seed gives every run the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    for (const auto& entry : fileCatalog()) {
        for (int round = 0; round < 200; ++round) {
            // Each catalog entry gets 200 images, each filled with random bytes of exactly that
            // layout's record size.
            Bytes bytes(entry.layout.recordSize);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
            for (const auto& field : entry.layout.fields) {
                // Each field must fit inside the record before it is decoded. decodeFieldValue
                // must then return on arbitrary bytes, since an exception fails the test.
                ASSERT_LE(field.offset + field.width(), entry.layout.recordSize) << entry.fileName << field.name;
                (void)decodeFieldValue(bytes, field);
            }
        }
    }
    // The typed decoders too.
    Bytes noise(530);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    const auto k = decodeRecord<TKundeRec>(noise);
    // Whatever the length byte holds, Firma re-encoded stays within its 70-character slot.
    EXPECT_LE(utf8ToCp1252(k.Firma).size(), 70u);
}

TEST(RecordCatalog, RecordSizesMatchTheFileTable) {
    const std::pair<const char*, std::size_t> sizes[] = {
        {"Solvendix.ini", 288}, {"PZF.dat", 514},         {"Version.dat", 232},      {"Kunden.dat", 530},
        {"Lieferant.dat", 530}, {"Personal1.dat", 436},   {"Personal2.dat", 168},    {"GZD.dat", 8},
        {"RRegeln.dat", 9},     {"LRegeln.dat", 9},       {"Rechnung.dat", 152},     {"Lieferung.dat", 152},
        {"Raumkosten.dat", 120}, {"KfzKosten.dat", 120},  {"Versicherung.dat", 144}, {"WerbeReise.dat", 200},
        {"RepInst.dat", 200},   {"sonstKosten.dat", 216}, {"sonstErtrag.dat", 216},  {"H_Zins.dat", 120},
        {"S_Zins.dat", 96},     {"Kredit.dat", 96},       {"K-Werte.dat", 144},      {"Kasse.dat", 176},
        {"Steuern.dat", 216},   {"Knt_Stand.dat", 16}};
    // The count check makes sure the catalog holds no file beyond these 26; the loop checks that
    // each one is found with its size.
    EXPECT_EQ(fileCatalog().size(), std::size(sizes));
    for (const auto& [name, size] : sizes) {
        const auto* entry = findCatalogEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->layout.recordSize, size) << name;
    }
}

}  // namespace
}  // namespace solvendix
