/*
 * Builds the fixed table of register members. For each window it holds the menu place, captions,
 * data file, record layout, grid columns with widths, entry fields and sizes. Small helpers make
 * the fields and column sets that several members share. namedMember fills the parts every member
 * names; costMember adds the cost menu, and paymentMember adds the payment geometry. buildMembers
 * runs once, through the function-local static in registerMembers, and members are looked up by
 * window class. The field lookups by RegisterValue give the labels that lineFromEntry puts into
 * its messages.
 */
#include "bookings/register_member.h"

#include "bookings/booking_texts.h"
#include "bookings/invoice_register.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace solvendix {
namespace {

using V = RegisterValue;
using W = EntryWidget;

// The two date pickers differ only in value, name and label; neither has choice items.
RegisterEntryField documentDate() { return {V::DocumentDate, "DTP_Date", "Datum", W::DateField, {}, 0}; }
RegisterEntryField payDay() { return {V::PayDay, "DTP_Datum", "Tag der Zahlung", W::DateField, {}, 0}; }
// Every member with a VAT field uses this one, so the VAT label in amount messages is always "MwSt
// %".
RegisterEntryField vatRate() { return {V::Vat, "ComboBox_MwSt", "MwSt %", W::EditableChoice, {}, 5}; }
// The label varies by member and is the name that amount error messages show, such as
// "Nettobetrag" or "Netto €".
RegisterEntryField net(std::string_view name, std::string_view label) {
    return {V::Net, name, label, W::AmountEdit, {}, 0};
}
// A list choice for the Text value, always labelled "Kostenart"; the items are the member's kinds.
RegisterEntryField kindList(std::vector<std::string_view> items) {
    return {V::Text, "ComboBox_Art", "Kostenart", W::ListChoice, std::move(items), 0};
}
// typingLimit fills the last slot: travel passes 80, repair 0.
RegisterEntryField comment(int typingLimit) {
    return {V::Comment, "Edit_Kommentar", "Kommentar", W::TextEdit, {}, typingLimit};
}

// The seven columns always come in this order; only the widths vary, and the payment column is 90
// unless given.
std::vector<RegisterColumn> costColumns(int date, int kind, int netWidth, int vat, int gross, int pay = 90) {
    return {{"lfd. Nr.", 40, V::Number},        {"Datum", date, V::DocumentDate}, {"Kostenart", kind, V::Text},
            {"Netto €", netWidth, V::Net},      {"MwSt %", vat, V::Vat},          {"Brutto €", gross, V::Gross},
            {"Tag der Zahlung", pay, V::PayDay}};
}

// Eight columns, with the comment between kind and amounts. Net 70, VAT 50, gross 70 and payment
// 90 are fixed; only number, date, kind and comment widths vary.
std::vector<RegisterColumn> commentColumns(int number, int date, int kind, int commentWidth) {
    return {{"lfd. Nr.", number, V::Number}, {"Datum", date, V::DocumentDate},
            {"Kostenart", kind, V::Text},    {"Kommentar", commentWidth, V::Comment},
            {"Netto €", 70, V::Net},         {"MwSt %", 50, V::Vat},
            {"Brutto €", 70, V::Gross},      {"Tag der Zahlung", 90, V::PayDay}};
}

// All cost members share the general delete question.
constexpr std::string_view kCostQuestion = kDeleteQuestion;

// The parts every member names; the rest keeps the defaults of RegisterMember.
RegisterMember namedMember(std::string_view windowClass, std::string_view menu, std::string_view menuEntry,
                           std::string_view caption, std::string_view heading, std::string_view helpTopic,
                           std::string_view fileName, RegisterRecordKind record, std::string_view gridName,
                           std::string_view sortOperation, std::string_view fillOperation,
                           std::string_view question) {
    // Starts from RegisterMember's defaults and overwrites only the parts passed in.
    RegisterMember m;
    m.windowClass = windowClass;
    m.menu = menu;
    m.menuEntry = menuEntry;
    m.caption = caption;
    m.heading = heading;
    m.helpTopic = helpTopic;
    m.fileName = fileName;
    m.record = record;
    m.gridName = gridName;
    m.sortOperation = sortOperation;
    m.fillOperation = fillOperation;
    m.deleteQuestion = question;
    return m;
}

RegisterMember costMember(std::string_view windowClass, std::string_view menuEntry, std::string_view caption,
                          std::string_view heading, std::string_view helpTopic, std::string_view fileName,
                          RegisterRecordKind record, std::string_view gridName, std::string_view sortOperation,
                          std::string_view fillOperation) {
    // Every cost member starts in the "Kostenarten" menu with the shared question; a caller may
    // overwrite the menu afterwards, as otherRevenue does.
    return namedMember(windowClass, "Kostenarten", menuEntry, caption, heading, helpTopic, fileName, record, gridName,
                       sortOperation, fillOperation, kCostQuestion);
}

RegisterMember paymentMember(std::string_view windowClass, std::string_view menu, std::string_view menuEntry,
                             std::string_view caption, std::string_view heading, std::string_view helpTopic,
                             std::string_view fileName, RegisterRecordKind record, std::string_view gridName,
                             std::string_view sortOperation, std::string_view fillOperation,
                             std::string_view question) {
    RegisterMember m = namedMember(windowClass, menu, menuEntry, caption, heading, helpTopic, fileName, record,
                                   gridName, sortOperation, fillOperation, question);
    // All three payment members share this geometry; columns and fields are left to the caller.
    m.gridWidth = 500;
    m.browseHeight = 345;
    m.entryHeight = 281;
    m.rowHeight = 20;
    // Without a sort group, RegisterBook::effectiveKey turns every requested key into PayDay.
    m.hasSortGroup = false;
    return m;
}

// Each member is built and appended; registerMembers hands out the vector in this order.
std::vector<RegisterMember> buildMembers() {
    std::vector<RegisterMember> members;

    auto room =
        costMember("TForm_Raumkosten", "Raumkosten", "Solvendix - Raumkosten", "Raumkosten", "Raumkosten",
                   "Raumkosten.dat", RegisterRecordKind::Kosten, "StringGrid_RK", "R_Kosten_sort", "R_Kosten_anz");
    // Widths: number 40, date 80, kind 170, net 70, VAT 45, gross 70, payment 90.
    room.columns = costColumns(80, 170, 70, 45, 70);
    room.gridWidth = 605;
    room.browseHeight = 293;
    room.entryHeight = 225;
    // The Text value is a fixed list of room cost kinds, and the amount's label is "Nettobetrag".
    room.fields = {
        documentDate(),
        kindList({"Miete / Pacht", "Heizung", "Gas", "Strom", "Wasser", "Reinigung", "Instandhaltung", "Sonstiges"}),
        net("Edit_Betrag", "Nettobetrag"), vatRate(), payDay()};
    members.push_back(std::move(room));

    auto insurance =
        costMember("TForm_Versicherung", "Versicherungen / Beiträge", "Solvendix - Versicherungen / Beiträge",
                   "Versicherungen und Beiträge", "Versicherungen und Beiträge", "Versicherung.dat",
                   RegisterRecordKind::Versicherung, "StringGrid_VB", "VB_sort", "VB_anz");
    // A free text with a wide column (350) takes the place of a kind list.
    insurance.columns = {
        {"lfd. Nr.", 40, V::Number},       {"Datum", 80, V::DocumentDate}, {"Versicherung / Beitrag", 350, V::Text},
        {"Netto €", 65, V::Net},           {"MwSt %", 50, V::Vat},         {"Brutto €", 65, V::Gross},
        {"Tag der Zahlung", 90, V::PayDay}};
    insurance.gridWidth = 780;
    insurance.browseHeight = 281;
    insurance.entryHeight = 209;
    // Only insurance and corrections set formWidth; the other members keep the default.
    insurance.formWidth = 820;
    insurance.fields = {documentDate(),
                        {V::Text, "Edit_Text", "Versicherung / Beitrag", W::TextEdit, {}, 0},
                        net("Edit_Netto", "Nettobetrag"),
                        vatRate(),
                        payDay()};
    members.push_back(std::move(insurance));

    auto vehicle =
        costMember("TForm_Kfz", "Kfz-Kosten", "Solvendix - Kfz-Kosten", "Kfz - Kosten", "Kfz-Kosten", "KfzKosten.dat",
                   RegisterRecordKind::Kosten, "StringGrid_KK", "K_Kosten_sort", "K_Kosten_anz");
    // Vehicle widths: date 70, kind 250, net 80, VAT 50, gross 80.
    vehicle.columns = costColumns(70, 250, 80, 50, 80);
    vehicle.gridWidth = 700;
    vehicle.browseHeight = 293;
    vehicle.entryHeight = 225;
    vehicle.fields = {
        documentDate(),
        kindList({"Kfz-Steuer", "Kfz-Versicherung", "Laufende Kfz-Betriebskosten", "Kfz-Reparaturen", "Garagenmiete",
                  "Mautgebühren", "Leasingfahrzeugkosten", "Fremdfahrzeugkosten", "Sonstige Kfz-Kosten"}),
        net("Edit_Netto", "Netto €"), vatRate(), payDay()};
    members.push_back(std::move(vehicle));

    auto travel = costMember("TForm_WerbeReise", "Werbe- / Reisekosten", "Solvendix - Werbe- und Reisekosten",
                             "Werbe- und Reisekosten", "Werbe- und Reisekosten", "WerbeReise.dat",
                             RegisterRecordKind::KommentarKosten, "StringGrid_WR", "WR_Kosten_sort", "WR_Kosten_anz");
    // The comment column is 300 wide, and the comment field passes 80 as its limit.
    travel.columns = commentColumns(35, 65, 115, 300);
    travel.gridWidth = 833;
    travel.browseHeight = 297;
    travel.entryHeight = 225;
    travel.fields = {documentDate(),
                     kindList({"Werbekosten", "Geschenke", "Repräsentationskosten", "Bewirtungskosten", "Reisekosten",
                               "Verpflegung", "Übernachtung", "Spesen", "Sonstiges"}),
                     comment(80),
                     net("Edit_Netto", "Netto €"),
                     vatRate(),
                     payDay()};
    members.push_back(std::move(travel));

    auto repair = costMember("TForm_Rep", "Reparaturen / Instandhaltung", "Solvendix - Reparaturen / Instandhaltung",
                             "Reparaturen und Instandhaltung", "Reparaturen und Instandhaltungen", "RepInst.dat",
                             RegisterRecordKind::KommentarKosten, "StringGrid_RI", "RI_Kosten_sort", "RI_Kosten_anz");
    // Same layout as travel, with a narrower comment column (230) and comment(0).
    repair.columns = commentColumns(35, 70, 115, 230);
    repair.gridWidth = 761;
    repair.browseHeight = 293;
    repair.entryHeight = 225;
    repair.fields = {documentDate(), kindList({"Wartungskosten", "Reparaturkosten", "Instandhaltungskosten"}),
                     comment(0),     net("Edit_Netto", "Netto €"),
                     vatRate(),      payDay()};
    members.push_back(std::move(repair));

    // Uses the Sonst layout, like otherRevenue, but shows no status column or field.
    auto otherCost = costMember("TForm_sonst_Kosten", "sonstige Kosten", "Solvendix - sonstige Kosten",
                                "sonstige Kosten", "sonstige Kosten", "sonstKosten.dat", RegisterRecordKind::Sonst,
                                "StringGrid_SK", "sonst_Kosten_sort", "sonst_Kosten_anz");
    otherCost.columns = commentColumns(35, 65, 115, 300);
    otherCost.gridWidth = 833;
    otherCost.browseHeight = 297;
    otherCost.entryHeight = 225;
    // The cost kind is typed freely into "Edit_Art" instead of being chosen from a list.
    otherCost.fields = {documentDate(), {V::Text, "Edit_Art", "Kostenart", W::TextEdit, {}, 0},
                        comment(80),    net("Edit_Netto", "Netto €"),
                        vatRate(),      payDay()};
    members.push_back(std::move(otherCost));

    auto otherRevenue = costMember("TForm_sonst_Erlos", "sonstige Erlöse", "Solvendix - sonstige Erlöse",
                                   "sonstige Erlöse", "sonstige Erlöse", "sonstErtrag.dat", RegisterRecordKind::Sonst,
                                   "StringGrid_SE", "sonst_Ertrag_sort", "sonst_Ertrag_anz");
    // The menu is overwritten after costMember, so this revenue register keeps the shared cost
    // delete question.
    otherRevenue.menu = "Umsatzerlöse";
    // The only cost-style member with a Status column, placed before the payment day.
    otherRevenue.columns = {
        {"lfd. Nr.", 40, V::Number},    {"Datum", 80, V::DocumentDate}, {"Kostenart", 100, V::Text},
        {"Kommentar", 245, V::Comment}, {"Netto €", 65, V::Net},        {"MwSt %", 60, V::Vat},
        {"Brutto €", 65, V::Gross},     {"Status", 50, V::Status},      {"Tag der Zahlung", 90, V::PayDay}};
    otherRevenue.gridWidth = 833;
    otherRevenue.browseHeight = 297;
    otherRevenue.entryHeight = 225;
    otherRevenue.fields = {
        documentDate(), {V::Text, "Edit_Art", "Kostenart", W::TextEdit, {}, 0},
        comment(80),    net("Edit_Netto", "Netto €"),
        vatRate(),      {V::Status, "ComboBox_Status", "Status", W::ListChoice, {kStatusOpen, kStatusPaid}, 0},
        payDay()};
    // New lines start with the open status.
    otherRevenue.newStatus = kStatusOpen;
    members.push_back(std::move(otherRevenue));

    // The Zinsertrag layout has no document date or VAT field, so lineFromEntry reads its amount
    // as a double.
    auto interestIncome =
        paymentMember("TForm_Zinsertrag", "Umsatzerlöse", "Zinserträge", "Solvendix - Zinserträge", "Zinserträge",
                      "Zinserträge", "H_Zins.dat", RegisterRecordKind::Zinsertrag, "StringGrid_Z", "H_Zins_sort",
                      "H_Zins_anz", "ausgewählten Zinsertrag löschen ?");
    interestIncome.columns = {{"lfd. Nr.", 50, V::Number},
                              {"Kontoname oder Nr.", 170, V::Text},
                              {"Betrag €", 75, V::Net},
                              {"Status", 75, V::Status},
                              {"Eingangs-Datum", 90, V::PayDay}};
    interestIncome.fields = {
        {V::Text, "Edit_Konto", "Konto - Name / Nr.", W::TextEdit, {}, 0},
        net("Edit_Betrag", "Betrag"),
        {V::Status, "ComboBox_Status", "Status", W::ListChoice, {kStatusReceived, kStatusExpected}, 0},
        {V::PayDay, "DTP_Dat", "Eingangs-Datum", W::DateField, {}, 0}};
    // New lines start with the expected status.
    interestIncome.newStatus = kStatusExpected;
    members.push_back(std::move(interestIncome));

    // Shares the grid name "StringGrid_Z" with interestIncome; registerMember tells the two apart
    // by window class.
    auto interestExpense =
        paymentMember("TForm_Zinsaufwand", "Kostenarten", "Zinsaufwand", "Solvendix - Zinsaufwendungen",
                      "Zinsaufwendungen", "Zinsaufwand", "S_Zins.dat", RegisterRecordKind::Zahlung, "StringGrid_Z",
                      "S_Zins_sort", "S_Zins_anz", "ausgewählten Zinsaufwand löschen ?");
    interestExpense.columns = {{"lfd. Nr.", 50, V::Number},
                               {"Konto-Name oder Nr.", 200, V::Text},
                               {"Betrag €", 75, V::Net},
                               {"Zahlungs-Datum", 90, V::PayDay}};
    // No status field or column, matching a Zahlung record, which stores no status.
    interestExpense.fields = {{V::Text, "Edit_Konto", "Konto - Name / Nr.", W::TextEdit, {}, 0},
                              net("Edit_Betrag", "Betrag"),
                              {V::PayDay, "DTP_Dat", "Tag der Zahlung", W::DateField, {}, 0}};
    members.push_back(std::move(interestExpense));

    // The same Zahlung layout as interestExpense, kept in its own file.
    auto loan = paymentMember("TForm_Kredit", "Kostenarten", "Darlehen / Kredite", "Solvendix - Darlehen und Kredite",
                              "Darlehen und Kredite", "Darlehen und Kredite", "Kredit.dat", RegisterRecordKind::Zahlung,
                              "StringGrid_K", "Kredit_sort", "Kredit_anz", "ausgewähltes Darlehen löschen ?");
    loan.columns = {{"lfd. Nr.", 50, V::Number},
                    {"Darlehenname / Konto-Nr.", 200, V::Text},
                    {"Betrag €", 75, V::Net},
                    {"Zahlungs-Datum", 90, V::PayDay}};
    loan.fields = {{V::Text, "Edit_Kredit", "Darlehenname / Konto-Nr.", W::TextEdit, {}, 0},
                   net("Edit_Betrag", "Betrag"),
                   {V::PayDay, "DTP_Dat", "Tag der Zahlung", W::DateField, {}, 0}};
    members.push_back(std::move(loan));

    // Filled directly instead of through namedMember; hasSortGroup keeps its default.
    RegisterMember corrections;
    corrections.windowClass = "TForm_K_Werte";
    corrections.menu = "Optionen";
    corrections.menuEntry = "Korrekturwerte / Gutschriften";
    corrections.caption = "Solvendix - Korrekturwerte";
    corrections.heading = "Korrekturwerte / Gutschriften";
    corrections.helpTopic = "Korrekturwerte";
    corrections.fileName = "K-Werte.dat";
    corrections.record = RegisterRecordKind::KWerte;
    corrections.gridName = "StringGrid_KWerte";
    corrections.sortOperation = "KW_sort";
    corrections.fillOperation = "KW_anz";
    corrections.columns = {{"lfd. Nr.", 35, V::Number},    {"Datum", 65, V::DocumentDate},
                           {"Beschreibung", 340, V::Text}, {"Netto €", 67, V::Net},
                           {"MwSt %", 45, V::Vat},         {"Skonto", 45, V::Discount},
                           {"Brutto €", 68, V::Gross},     {"Tag der Zahlung", 85, V::PayDay}};
    corrections.gridWidth = 780;
    corrections.browseHeight = 281;
    corrections.entryHeight = 209;
    corrections.formWidth = 820;
    // Discount choices from 0 to 20 as texts; when saved, they are read like any other amount.
    std::vector<std::string_view> discounts = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                               "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    // The only member whose net field is a SignedAmountEdit, and the only one with a Discount
    // field.
    corrections.fields = {documentDate(),
                          {V::Text, "Edit_Text", "Beschreibung Korrekturwert / Gutschrift", W::TextEdit, {}, 0},
                          {V::Net, "Edit_Netto", "Nettobetrag", W::SignedAmountEdit, {}, 0},
                          vatRate(),
                          {V::Discount, "ComboBox_Skonto", "Skonto %", W::EditableChoice, std::move(discounts), 0},
                          payDay()};
    corrections.deleteQuestion = "ausgewählten Korrekturwert löschen ?";
    // documentDateSortLabel and notice are set on this member only.
    corrections.documentDateSortLabel = "Rech.-Datum";
    corrections.notice = "Erklärungen zu den Korrekturwerten lesen Sie bitte in der Hilfe (F1) nach!";
    members.push_back(std::move(corrections));

    return members;
}

}  // namespace

// Linear search that returns the first field with the value, or nullptr when the member has none.
const RegisterEntryField* RegisterMember::field(RegisterValue value) const {
    for (const auto& f : fields)
        if (f.value == value) return &f;
    return nullptr;
}

std::string_view RegisterMember::labelOf(RegisterValue value) const {
    const RegisterEntryField* f = field(value);
    // A missing field gives an empty label. Every member built here has a Net field, so the net
    // label that lineFromEntry uses is never empty.
    return f ? f->label : std::string_view{};
}

const std::vector<RegisterMember>& registerMembers() {
    // Built on the first call only, so the references RegisterBook keeps to members stay valid for
    // the rest of the run.
    static const std::vector<RegisterMember> kMembers = buildMembers();
    return kMembers;
}

const RegisterMember& registerMember(std::string_view windowClass) {
    for (const auto& member : registerMembers())
        if (member.windowClass == windowClass) return member;
    // An unknown window class throws; there is no default member.
    throw std::invalid_argument("unknown register window " + std::string(windowClass));
}

std::vector<SortKey> openingSortKeys(const TIniRec& settings) {
    std::vector<SortKey> keys;
    // With both flags set the keys are PayDay, then DocumentDate; with neither, the list is empty.
    if (settings.EUeR) keys.push_back(SortKey::PayDay);
    if (settings.Bilanzrecht) keys.push_back(SortKey::DocumentDate);
    return keys;
}

}  // namespace solvendix
