/*
 * Builds the line to store from the entry panel's texts, and formats lines as grid cell texts.
 * lineFromEntry takes one of two paths. The interest and payment layouts keep the amount as a
 * double and derive nothing. The other layouts read net, rate and discount as singles, then derive
 * a gross and check it against the display limit.
 */
#include "bookings/register_line.h"

#include "bookings/register_amounts.h"
#include "core/amount.h"
#include "core/date.h"

namespace solvendix {
namespace {

bool storesSingles(RegisterRecordKind record) {
    // Zinsertrag and Zahlung store Betrag as a double; every other kind stores singles.
    return record != RegisterRecordKind::Zinsertrag && record != RegisterRecordKind::Zahlung;
}

}  // namespace

Expected<RegisterLine> lineFromEntry(const RegisterMember& member, const RegisterEntry& entry) {
    RegisterLine line;
    line.documentDate = entry.documentDate;
    line.text = entry.text;
    line.comment = entry.comment;
    line.status = entry.status;
    line.payDay = entry.payDay;

    const std::string_view netLabel = member.labelOf(RegisterValue::Net);
    if (!storesSingles(member.record)) {
        auto net = parseEntryAmount(netLabel, entry.net);
        if (!net) return net.error();
        line.net = *net;
        return line;
    }
    auto net = parseSingleEntryAmount(netLabel, entry.net);
    if (!net) return net.error();
    float vat = 0;
    float discount = 0;
    // A rate the member has no field for stays 0, which reduces the gross rule to gross = net.
    if (member.has(RegisterValue::Vat)) {
        auto parsed = parseSingleEntryAmount(member.labelOf(RegisterValue::Vat), entry.vat);
        if (!parsed) return parsed.error();
        vat = *parsed;
    }
    if (member.has(RegisterValue::Discount)) {
        auto parsed = parseSingleEntryAmount(member.labelOf(RegisterValue::Discount), entry.discount);
        if (!parsed) return parsed.error();
        discount = *parsed;
    }
    float gross = grossAmount(*net, vat);
    // Only KWerte takes off the discount. For example, net 100, VAT 19 and discount 2 give 119,
    // then 116.62.
    if (member.record == RegisterRecordKind::KWerte) gross = discountedGross(gross, discount);
    // An oversized gross is reported against the net field, with its label and typed text, since
    // the gross has no field of its own.
    const auto checkedGross = checkedSingle(netLabel, entry.net, gross);
    if (!checkedGross) return checkedGross.error();
    // Amounts are copied into the line only after every check has passed.
    line.net = *net;
    line.vat = vat;
    line.discount = discount;
    line.gross = *checkedGross;
    return line;
}

std::string cellText(const RegisterLine& line, RegisterValue value) {
    switch (value) {
        case RegisterValue::Number:
            return std::to_string(line.number);
        case RegisterValue::DocumentDate:
            return formatDate(line.documentDate);
        case RegisterValue::Text:
            return line.text;
        case RegisterValue::Comment:
            return line.comment;
        case RegisterValue::Net:
            return formatAmount(line.net);
        case RegisterValue::Vat:
            return formatAmount(line.vat);
        case RegisterValue::Discount:
            return formatAmount(line.discount);
        case RegisterValue::Gross:
            return formatAmount(line.gross);
        case RegisterValue::Status:
            return line.status;
        case RegisterValue::PayDay:
            return formatDate(line.payDay);
    }
    // Reached only for a value outside the listed enumerators, giving an empty cell.
    return {};
}

std::vector<std::string> rowTexts(const RegisterMember& member, const RegisterLine& line) {
    std::vector<std::string> texts;
    texts.reserve(member.columns.size());
    // One text per column, in the member's column order.
    for (const auto& column : member.columns) texts.push_back(cellText(line, column.value));
    return texts;
}

}  // namespace solvendix
