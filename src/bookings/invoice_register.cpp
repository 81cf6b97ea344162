/*
 * Builds the two register descriptions as function-local statics. Each is built on its first call
 * and stays alive for the rest of the program, so the returned references stay valid. The two
 * differ in texts, file names, window classes and whether closing the payment calendar moves the
 * focus to saving.
 */
#include "bookings/invoice_register.h"

#include "bookings/invoice_record.h"
#include "masterdata/customer_record.h"

namespace solvendix {

const InvoiceRegister& customerInvoices() {
    // Designated initializers must follow the declaration order of InvoiceRegister's members, so a
    // new member has to be placed here in the same order.
    static const InvoiceRegister kCustomers{
        .windowClass = "TForm_Rech",
        .caption = "Solvendix - Kunden-Rechnungen",
        .heading = "Kunden - Rechnungen",
        .helpTopic = "Kunden-Rechnungen",
        .fileName = kCustomerInvoiceFileName,
        .masterFileName = kCustomerFileName,
        .rulesFileName = kCustomerRulesFileName,
        .rulesWindowClass = "TForm_R_Regeln",
        .printTitle = "Solvendix-Kd.-Rechnungen",
        .printHeading = "Kunden-Rechnungen   Seite: ",
        .printFileName = "Kunden-Rechnungen.pdf",
        .partnerTitle = "Kunde",
        .paymentTitle = "Zahlungseing.",
        .choiceLabel = "Kunde auswählen",
        .paymentLabel = "Zahlungseingang",
        .paymentField = "DTP_ZE",
        .calendarCloseMovesToSave = true,
        .masterMissing = "Kunden-Datei ist nicht vorhanden!",
        .masterEmpty = "Kunden-Datei ist leer!",
        .rulesCaption = "Solvendix - Kunden-Rechnungen / Anzeige-Regeln",
        .rulesHeading = "Regeln der Kunden-Rechnungs-Anzeige",
        .rulesHelpTopic = "Regeln",
        .nameSortLabel = "Kunden-Name",
        .paymentSortLabel = "Zahlungseingang",
    };
    return kCustomers;
}

// The supplier register sets calendarCloseMovesToSave to false, which overrides the struct's
// default of true.
const InvoiceRegister& supplierInvoices() {
    static const InvoiceRegister kSuppliers{
        .windowClass = "TForm_Lieferungen",
        .caption = "Solvendix - Lieferanten-Rechnungen",
        .heading = "Lieferanten - Rechnungen",
        .helpTopic = "Lieferanten-Rechnungen",
        .fileName = kSupplierInvoiceFileName,
        .masterFileName = kSupplierFileName,
        .rulesFileName = kSupplierRulesFileName,
        .rulesWindowClass = "TForm_L_Regeln",
        .printTitle = "Solvendix-Lf.-Rechnungen",
        .printHeading = "Lieferanten-Rechnungen   Seite: ",
        .printFileName = "Lieferanten-Rechnungen.pdf",
        .partnerTitle = "Lieferant",
        .paymentTitle = "Zahlungsabg.",
        .choiceLabel = "Lieferant auswählen",
        .paymentLabel = "Zahlungsabgang",
        .paymentField = "DTP_ZA",
        .calendarCloseMovesToSave = false,
        .masterMissing = "Keine Lieferanten-Stammdaten vorhanden!",
        .masterEmpty = "Lieferanten-Datei ist leer!",
        .rulesCaption = "Solvendix - Lieferanten-Rechnungen / Anzeige-Regeln",
        .rulesHeading = "Regeln der Lieferanten-Rechnungs-Anzeige",
        .rulesHelpTopic = "Regeln",
        .nameSortLabel = "Lieferant-Name",
        .paymentSortLabel = "Zahlungsabgang",
    };
    return kSuppliers;
}

}  // namespace solvendix
