#pragma once
// The two invoice registers as data: customer invoices and supplier invoices are
// one design that differs only by the texts and files below. The windows, the
// rules windows and the tests read the same descriptions.

#include <string_view>

namespace solvendix {

struct InvoiceRegister {
    std::string_view windowClass;       // TForm_Rech, TForm_Lieferungen
    std::string_view caption;
    std::string_view heading;
    std::string_view helpTopic;
    std::string_view fileName;          // the invoices
    std::string_view masterFileName;    // the names offered in the choice list
    std::string_view rulesFileName;
    std::string_view rulesWindowClass;  // TForm_R_Regeln, TForm_L_Regeln
    std::string_view printTitle;        // the printed list's name in the print queue
    std::string_view printHeading;      // the printed list's heading before the page number
    std::string_view printFileName;     // suggested when the list is saved as PDF
    std::string_view partnerTitle;      // grid column 3: "Kunde", "Lieferant"
    std::string_view paymentTitle;      // grid column 10
    std::string_view choiceLabel;       // "Kunde auswählen"
    std::string_view paymentLabel;      // "Zahlungseingang"
    std::string_view paymentField;      // the payment date picker: DTP_ZE, DTP_ZA
    // Closing the payment date picker's calendar moves the focus to "speichern".
    bool calendarCloseMovesToSave = true;
    std::string_view masterMissing;
    std::string_view masterEmpty;

    // The rules window of this register.
    std::string_view rulesCaption;
    std::string_view rulesHeading;
    std::string_view rulesHelpTopic;
    std::string_view nameSortLabel;     // "Kunden-Name"
    std::string_view paymentSortLabel;  // "Zahlungseingang"
};

const InvoiceRegister& customerInvoices();
const InvoiceRegister& supplierInvoices();

// Texts both registers share.
inline constexpr std::string_view kRulesMissingMessage = "Bitte zuerst die Regeln einstellen!";
inline constexpr std::string_view kDeleteInvoiceQuestion = "ausgewählte Rechnung löschen ?";
inline constexpr std::string_view kStatusPaid = "bezahlt";
inline constexpr std::string_view kStatusOpen = "offen";
inline constexpr std::string_view kStatusExpected = "voraussichtlich";
// The interest income's counterpart of "bezahlt".
inline constexpr std::string_view kStatusReceived = "eingegangen";

}  // namespace solvendix
