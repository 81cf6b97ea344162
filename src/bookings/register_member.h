#pragma once
// The booking registers as data: every window of the register family is one
// description (captions, grid columns, entry fields, lists, file and record
// type). The windows and the tests read the same descriptions.

#include <optional>
#include <string_view>
#include <vector>

#include "store/settings.h"

namespace solvendix {

// The record layout a register file uses (see register_records.h).
enum class RegisterRecordKind {
    Kosten,           // TKostenRec
    Versicherung,     // TVersicherungRec
    KommentarKosten,  // TKommentarKostenRec
    Sonst,            // TSonstRec
    Zinsertrag,       // TZinsertragRec
    Zahlung,          // TZahlungRec
    KWerte,           // TKWerteRec
};

// One value of a register line, as a grid column shows it and an entry field edits it.
enum class RegisterValue {
    Number,        // lfd_Nr
    DocumentDate,  // Datum
    Text,          // Kostenart, Bezeichnung, Beschreibung or Konto
    Comment,       // Kommentar
    Net,           // Netto, or Betrag in the interest and loan registers
    Vat,           // MwSt
    Discount,      // Skonto
    Gross,         // Brutto
    Status,        // Status
    PayDay,        // Tag_der_Zahlung, Eingangs_Datum or Zahlungs_Datum
};

enum class SortKey { DocumentDate, PayDay };

struct RegisterColumn {
    std::string_view title;
    int width = 0;
    RegisterValue value = RegisterValue::Number;
};

enum class EntryWidget {
    DateField,         // date picker with the field's fixed time of day
    ListChoice,        // drop-down list, not editable
    EditableChoice,    // editable combo box with suggestions, amount key filter
    TextEdit,          // free text
    AmountEdit,        // amount key filter
    SignedAmountEdit,  // signed amount key filter
};

struct RegisterEntryField {
    RegisterValue value = RegisterValue::Text;
    std::string_view name;  // control name, e.g. "ComboBox_Art"
    std::string_view label;
    EntryWidget widget = EntryWidget::TextEdit;
    // List items; the VAT field takes its items from the settings instead.
    std::vector<std::string_view> items;
    int typingLimit = 0;  // 0: no limit while typing (the record still cuts)
};

struct RegisterMember {
    std::string_view windowClass;
    std::string_view menu;
    std::string_view menuEntry;
    std::string_view caption;
    std::string_view heading;
    std::string_view helpTopic;
    std::string_view fileName;
    RegisterRecordKind record = RegisterRecordKind::Kosten;
    std::string_view gridName;
    std::string_view sortOperation;
    std::string_view fillOperation;
    std::vector<RegisterColumn> columns;
    int gridWidth = 0;
    int browseHeight = 0;
    int entryHeight = 0;
    int formWidth = 0;                       // 0: as wide as the grid needs
    int rowHeight = 0;                       // 0: as the grid's font needs
    std::vector<RegisterEntryField> fields;  // in tab order
    std::string_view deleteQuestion;
    // The sort group " Sortieren nach " with the label of the document-date button;
    // members without it always sort by their one date and never read the settings.
    bool hasSortGroup = true;
    std::string_view documentDateSortLabel = "Datum";
    // The status a new line starts with, if the member has a status list.
    std::string_view newStatus;
    // The red notice beside the heading and the help button (correction values).
    std::string_view notice;

    const RegisterEntryField* field(RegisterValue value) const;
    bool has(RegisterValue value) const { return field(value) != nullptr; }
    // The label an entry field shows, for messages about its content.
    std::string_view labelOf(RegisterValue value) const;
    // The field that receives the focus when the entry panel opens.
    RegisterValue firstEntryValue() const { return fields.front().value; }
};

// The eleven members in menu order: the seven cost and revenue registers, the
// three interest and loan registers and the correction values.
const std::vector<RegisterMember>& registerMembers();
// The member of a window class; the class must be one of registerMembers().
const RegisterMember& registerMember(std::string_view windowClass);

// The sorts a register window runs as it opens, in order: the payment day for
// the cash basis, then the document date for accrual. A settings file with
// both flags (written elsewhere) gives both sorts, which can leave equal
// document dates in another order than one sort would; the last key stays.
std::vector<SortKey> openingSortKeys(const TIniRec& settings);

}  // namespace solvendix
