#pragma once
// A register line independent of the record layout it is stored in: the values
// the grid shows and the entry panel edits. Layouts without a value leave it at
// its default.

#include <cstdint>
#include <string>
#include <vector>

#include "bookings/register_member.h"
#include "core/expected.h"

namespace solvendix {

struct RegisterLine {
    std::uint32_t number = 0;  // lfd_Nr
    double documentDate = 0;   // Datum
    std::string text;          // Kostenart, Bezeichnung, Beschreibung or Konto
    std::string comment;       // Kommentar
    double net = 0;            // Netto (a single) or Betrag (a double)
    double vat = 0;            // MwSt
    double discount = 0;       // Skonto
    double gross = 0;          // Brutto
    std::string status;        // Status
    double payDay = 0;         // Tag_der_Zahlung, Eingangs_Datum or Zahlungs_Datum
};

// The texts of the entry panel when "speichern" is pressed; dates already carry
// their field's time of day.
struct RegisterEntry {
    double documentDate = 0;
    std::string text;
    std::string comment;
    std::string net;
    std::string vat;
    std::string discount;
    std::string status;
    double payDay = 0;
};

// Converts the entry into the line to store: amounts and rates are converted
// (an empty text counting as 0), rounded to the member's stored precision, and
// the gross amount is computed by the member's rule. A text that is not a
// number gives a message naming its field.
Expected<RegisterLine> lineFromEntry(const RegisterMember& member, const RegisterEntry& entry);

// The text of one grid cell: numbers in decimal, dates "dd.mm.yyyy", amounts and
// rates "#0.00", texts as stored.
std::string cellText(const RegisterLine& line, RegisterValue value);
std::vector<std::string> rowTexts(const RegisterMember& member, const RegisterLine& line);

}  // namespace solvendix
