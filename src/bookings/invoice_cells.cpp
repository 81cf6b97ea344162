/*
 * Turns an invoice into the texts of its grid row. Dates go through formatDate and amounts through
 * formatAmount. The row is built by asking for columns 0 to kInvoiceColumns − 1 in turn.
 */
#include "bookings/invoice_cells.h"

#include "bookings/invoice_register.h"
#include "core/amount.h"
#include "core/date.h"

namespace solvendix {

std::string invoiceCellText(const TRechnungRec& invoice, int column) {
    switch (column) {
        case 0: return std::to_string(invoice.lfd_Nr);
        case 1: return formatDate(invoice.Datum);
        case 2: return invoice.Firma;
        case 3: return formatAmount(invoice.Netto);
        case 4: return formatAmount(invoice.MwStSatz);
        case 5: return std::to_string(invoice.Skonto);
        case 6: return formatAmount(invoice.Brutto);
        case 7: return formatDate(invoice.Zahlungsziel);
        case 8: return invoice.Status;
        // The payment date shows only when the status equals "bezahlt" exactly. Any other status
        // leaves the cell empty.
        case 9: return invoice.Status == kStatusPaid ? formatDate(invoice.Zahlungsdatum) : std::string();
        // A column outside 0..9 gives an empty text.
        default: return {};
    }
}

std::vector<std::string> invoiceRowTexts(const TRechnungRec& invoice) {
    std::vector<std::string> texts;
    texts.reserve(kInvoiceColumns);
    for (int column = 0; column < kInvoiceColumns; ++column) texts.push_back(invoiceCellText(invoice, column));
    return texts;
}

}  // namespace solvendix
