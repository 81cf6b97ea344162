/*
 * Describes the customer file and the supplier file as two static values that differ only in texts
 * and two behaviour flags. `fields` derives the ten field widths from the `TKundeRec` layout, so
 * the windows and the record cannot disagree on a limit. The window code finds the right
 * description either by kind or by the class name of the window.
 */
#include "masterdata/partner_file.h"

#include <stdexcept>
#include <string>

#include "core/record_codec.h"
#include "masterdata/customer_record.h"

namespace solvendix {
namespace {

// Compared with suppliers, the customer windows show limit hints and leave the focus where it is
// on opening.
PartnerFile customers() {
    PartnerFile f;
    f.kind = PartnerKind::Customer;
    f.fileName = kCustomerFileName;
    f.newWindowClass = "TForm_Kunde_neu";
    f.newCaption = "Solvendix - neuer Kunde";
    f.newHeading = "neue Kunden-Stammdaten";
    f.newHelpTopic = "neue Kunden-Daten";
    f.showWindowClass = "TForm_Kunde_anz";
    f.showCaption = "Solvendix - Kunden-Daten anzeigen / ändern";
    f.showHeading = "Kunden-Daten anzeigen / ändern";
    f.showHelpTopic = "Kunden-Daten anzeigen oder ändern";
    f.fullMessage = "Kunden-Datei ist voll!";
    f.emptyMessage = "Kunden-Datei ist leer!";
    f.missingMessage = "Kunden-Datei ist nicht vorhanden!";
    f.deleteQuestion = "ausgewählen Kunden löschen ?";
    f.mailLabel = "E-Mail Adresse:";
    f.showsLimitHints = true;
    f.focusesCloseOnOpening = false;
    return f;
}

// `partnerFileOfWindow` compares these window class strings exactly, so they must match the window
// classes character for character.
PartnerFile suppliers() {
    PartnerFile f;
    f.kind = PartnerKind::Supplier;
    f.fileName = kSupplierFileName;
    f.newWindowClass = "TForm_Lieferant_neu";
    f.newCaption = "Solvendix - neuer Lieferant";
    f.newHeading = "neue Lieferanten-Stammdaten";
    f.newHelpTopic = "neue Lieferanten-Daten";
    f.showWindowClass = "TForm_Lieferanten_anz";
    f.showCaption = "Solvendix - Lieferanten anzeigen / ändern";
    f.showHeading = "Lieferanten-Daten anzeigen / ändern";
    f.showHelpTopic = "Lieferanten-Daten anzeigen oder ändern";
    f.fullMessage = "Lieferant-Datei ist voll!";
    f.emptyMessage = "Lieferanten-Datei ist leer!";
    f.missingMessage = "Lieferanten-Datei ist nicht vorhanden!";
    f.deleteQuestion = "ausgewählen Lieferanten löschen ?";
    f.mailLabel = "E-Mail";
    f.showsLimitHints = false;
    f.focusesCloseOnOpening = true;
    return f;
}

// Throws when the layout has no field of that name. A misspelt entry in `fields()` therefore fails
// on the first call instead of producing a width of 0.
std::size_t widthOf(const std::vector<FieldInfo>& layout, std::string_view name) {
    for (const FieldInfo& field : layout)
        if (field.name == name) return field.maxChars;
    throw std::logic_error("TKundeRec has no field " + std::string(name));
}

}  // namespace

std::vector<PartnerField> PartnerFile::fields() const {
    // The list must follow record order. The width is given as 0 here and filled in below, and the
    // last three entries sit in the bank group.
    std::vector<PartnerField> fields = {
        {"Firma", "Edit_Firma", "Firma:"},
        {"Ansprech", "Edit_Ansprech", "Ansprechpartner:"},
        {"Adr", "Edit_Adr", "Adresse:"},
        {"Ort", "Edit_Ort", "PLZ Ort:"},
        {"Tel", "Edit_Tel", "Telefon:"},
        {"Fax", "Edit_Fax", "Fax:"},
        {"Mail", "Edit_Mail", mailLabel},
        {"Bank", "Edit_Bank", "Bank-Name:", 0, true},
        {"BLZ", "Edit_BLZ", "BLZ:", 0, true},
        {"Konto", "Edit_Konto", "Konto-Nr.:", 0, true},
    };
    // Gives, for example, 70 for Firma, 15 for BLZ and 20 for Konto.
    const std::vector<FieldInfo> layout = fieldsOf<TKundeRec>();
    // The widths are looked up again on every call, because `fields()` builds a new vector each
    // time.
    for (PartnerField& field : fields) field.maxChars = widthOf(layout, field.name);
    return fields;
}

const PartnerFile& partnerFile(PartnerKind kind) {
    // Both descriptions are built once, on the first call.
    static const PartnerFile kCustomers = customers();
    static const PartnerFile kSuppliers = suppliers();
    // Any kind other than Customer yields the supplier description.
    return kind == PartnerKind::Customer ? kCustomers : kSuppliers;
}

const PartnerFile& partnerFileOfWindow(std::string_view windowClass) {
    // Customers are checked first, and the first class that matches wins.
    for (const PartnerKind kind : {PartnerKind::Customer, PartnerKind::Supplier}) {
        const PartnerFile& file = partnerFile(kind);
        if (windowClass == file.newWindowClass || windowClass == file.showWindowClass) return file;
    }
    // An unknown window class is a programming error, so it throws instead of returning a default.
    throw std::logic_error("no customer or supplier window " + std::string(windowClass));
}

}  // namespace solvendix
