#pragma once
// The customer file and the supplier file as data: both share the record
// TKundeRec and one pair of windows ("neu" and "anzeigen / ändern"); everything
// in which the two differ is one PartnerFile description.

#include <cstddef>
#include <string_view>
#include <vector>

namespace solvendix {

enum class PartnerKind { Customer, Supplier };

// One of the ten text fields of TKundeRec as the windows show it.
struct PartnerField {
    std::string_view name;          // the record field, e.g. "Firma"
    std::string_view controlName;   // e.g. "Edit_Firma"
    std::string_view label;         // e.g. "Firma:"
    std::size_t maxChars = 0;       // the width of the record field
    bool inBankGroup = false;       // stands in the group " Bankverbindung "
};

struct PartnerFile {
    PartnerKind kind = PartnerKind::Customer;
    std::string_view fileName;

    std::string_view newWindowClass;
    std::string_view newCaption;
    std::string_view newHeading;
    std::string_view newHelpTopic;

    std::string_view showWindowClass;
    std::string_view showCaption;
    std::string_view showHeading;
    std::string_view showHelpTopic;

    std::string_view fullMessage;
    std::string_view emptyMessage;
    std::string_view missingMessage;
    std::string_view deleteQuestion;
    std::string_view mailLabel;

    // The fields of the new window name their limit as a hint ("max. 70 Zeichen").
    bool showsLimitHints = false;
    // After the show window opens, the focus goes to "&Schließen".
    bool focusesCloseOnOpening = false;

    // The ten fields in record order, which is also the order Return moves along.
    std::vector<PartnerField> fields() const;
};

const PartnerFile& partnerFile(PartnerKind kind);
// The description of one of the four window classes; the class must be one of them.
const PartnerFile& partnerFileOfWindow(std::string_view windowClass);

}  // namespace solvendix
