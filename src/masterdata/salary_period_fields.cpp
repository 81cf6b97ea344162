/*
 * Builds the one table of the period panel's 26 amount fields and uses it in both directions.
 * Field texts are parsed into a salary period record through each entry's member pointer, and a
 * stored period is turned back into texts. A save builds on the parse: it adds the number and
 * dates, fills the derived values and refuses an employer cost too large to show. Fields are
 * parsed in table order, so the first bad field in that order is the one reported.
 */
#include "masterdata/salary_period_fields.h"

#include "bookings/register_amounts.h"
#include "core/amount.h"
#include "core/record_codec.h"
#include "masterdata/salary_derivations.h"

namespace solvendix {

const std::array<PeriodAmountField, 26>& periodAmountFields() {
    using G = PeriodGroup;
    // Function-local static, built on the first call and returned by reference, so pointers from
    // periodAmountField stay valid for the program's run. The last member of each entry points at
    // the TGehaltRec float that the field reads and writes.
    static const std::array<PeriodAmountField, 26> kFields = {{
        {"Edit_Gehalt", "mtl. Bruttolohn:", G::Pay, 11, {}, &TGehaltRec::Gehalt},
        {"Edit_U_Geld", "Urlaubsgeld:", G::Pay, 10, {}, &TGehaltRec::U_Geld},
        {"Edit_W_Geld", "Weihnachtsgeld:", G::Pay, 10, {}, &TGehaltRec::W_Geld},
        {"Edit_Overtime", "Überstunden:", G::Pay, 10, {}, &TGehaltRec::Overtime},
        {"Edit_VWL", "VWL AG-Anteil:", G::Pay, 0, {}, &TGehaltRec::VWL},
        {"Edit_Fahrtko", "mtl. Fahrtkostenzuschuss:", G::Pay, 10, {}, &TGehaltRec::Fahrtko},
        {"Edit_Sonst", "sonstige Zahlungen:", G::Pay, 10, {}, &TGehaltRec::Sonst},
        {"Edit_KV_AG", "Krankenversicherung Arbeitgeber", G::SocialInsurance, 7, {}, &TGehaltRec::KV_AG},
        {"Edit_KV_AN", "Krankenversicherung Arbeitnehmer", G::SocialInsurance, 7, {}, &TGehaltRec::KV_AN},
        {"Edit_RV_AG", "Rentenversicherung Arbeitgeber", G::SocialInsurance, 7, {}, &TGehaltRec::RV_AG},
        {"Edit_RV_AN", "Rentenversicherung Arbeitnehmer", G::SocialInsurance, 7, {}, &TGehaltRec::RV_AN},
        {"Edit_AV_AG", "Arbeitslosenversicherung Arbeitgeber", G::SocialInsurance, 7, {}, &TGehaltRec::AV_AG},
        {"Edit_AV_AN", "Arbeitslosenversicherung Arbeitnehmer", G::SocialInsurance, 7, {}, &TGehaltRec::AV_AN},
        {"Edit_PV_AG", "Pflegeversicherung Arbeitgeber", G::SocialInsurance, 7, {}, &TGehaltRec::PV_AG},
        {"Edit_PV_AN", "Pflegeversicherung Arbeitnehmer", G::SocialInsurance, 7, {}, &TGehaltRec::PV_AN},
        {"Edit_U1", "Ausgleichskassen U1", G::SocialInsurance, 7, {}, &TGehaltRec::U1},
        {"Edit_U2", "Ausgleichskassen U2", G::SocialInsurance, 7, {}, &TGehaltRec::U2},
        {"Edit_LSt", "Lohnsteuer:", G::Taxes, 0, "Lohnsteuer für Gesamt-Brutto nach Lohnsteuertabelle", &TGehaltRec::LSt},
        {"Edit_SolZ", "Solidaritäts-Zuschlag:", G::Taxes, 0, "Solidaritätszuschlag nach Lohnsteuertabelle",
         &TGehaltRec::SolZ},
        {"Edit_KiSt", "Kirchensteuer:", G::Taxes, 0, "Kirchensteuer", &TGehaltRec::KiSt},
        {"Edit_Pausch_Steuer", "Pauschalsteuer:", G::Taxes, 0, "Pauschalsteuer vom AG zu bezahlen",
         &TGehaltRec::Pausch_Steuer},
        {"Edit_Sachbez", "Sachbezug", G::NetChanges, 0, "Sachbezug der mit USt versteuert wird", &TGehaltRec::Sachbez},
        {"ComboBox_USt", "Umsatzsteuer %", G::NetChanges, 0,
         "Umsatzsteuer-Satz mit dem der\rSachbezug versteuert wird.", &TGehaltRec::USt},
        {"Edit_Zahlanw", "Zahlungsanweisung", G::NetChanges, 0,
         "Abzüge vor Nettoauszahlung, die vom AG\rauf andere Konten überwiesen werden. Z.B. VWL,\r"
         "Gehaltspfändungen o. ä.",
         &TGehaltRec::Zahlanw},
        {"Edit_Nettoabz", "Netto-Abzug", G::NetChanges, 0,
         "Abzug vom Nettogehalt, der nicht ausbezahlt wird\rz.B. Schadensersatzansprüche, Rückzahlung von "
         "Vorauszahlungen",
         &TGehaltRec::Nettoabz},
        {"Edit_Nettobez", "Netto-Bezug", G::NetChanges, 0,
         "steuerfreie Nettoauszahlung\rzum regulären Nettogehalt\rz.B. Vorauszahlungen, Kindergeld",
         &TGehaltRec::Nettobez},
    }};
    return kFields;
}

// Search over all 26 entries by control name; an unknown name gives nullptr.
const PeriodAmountField* periodAmountField(std::string_view name) {
    for (const PeriodAmountField& f : periodAmountFields())
        if (f.name == name) return &f;
    return nullptr;
}

Expected<TGehaltRec> periodFromTexts(const PeriodTexts& texts) {
    TGehaltRec period;
    for (const PeriodAmountField& f : periodAmountFields()) {
        // A control missing from the map is parsed like an empty text.
        const auto found = texts.find(f.name);
        const std::string text = found == texts.end() ? std::string() : found->second;
        auto value = parseSingleEntryAmount(f.label, text);
        // Stops at the first refused field and drops the partly filled period.
        if (!value) return value.error();
        period.*f.value = *value;
    }
    // ZA_Text is set only when its control is in the map; otherwise it keeps its default empty
    // string.
    if (const auto found = texts.find(kPaymentTextName); found != texts.end())
        period.ZA_Text = cutToField(found->second, kPaymentTextLength);
    return period;
}

Expected<TGehaltRec> periodToSave(const PeriodTexts& texts, std::uint16_t personNumber, double from, double to) {
    auto period = periodFromTexts(texts);
    if (!period) return period.error();
    period->P_Nr = personNumber;
    period->Gueltig_von = from;
    period->Gueltig_bis = to;
    // The derived values come from the complete record, after P_Nr and the dates are set. The size
    // check then runs on the derived Kosten_AG, not on any single input.
    const TGehaltRec record = withDerivedValues(*period);
    if (!fitsAmountDisplay(record.Kosten_AG)) return Error{std::string(kEmployerCostTooLargeMessage)};
    return record;
}

PeriodTexts textsOfPeriod(const TGehaltRec& period) {
    PeriodTexts texts;
    // Every field is written, so the result holds 27 entries: the 26 amounts plus the payment
    // text.
    for (const PeriodAmountField& f : periodAmountFields()) texts[std::string(f.name)] = formatAmount(period.*f.value);
    texts[std::string(kPaymentTextName)] = period.ZA_Text;
    return texts;
}

}  // namespace solvendix
