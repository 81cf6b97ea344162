#include "bookings/register_line.h"

#include "bookings/register_amounts.h"
#include "core/amount.h"
#include "core/date.h"

namespace solvendix {
namespace {

bool storesSingles(RegisterRecordKind record) {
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

    auto net = parseEntryAmount(member.labelOf(RegisterValue::Net), entry.net);
    if (!net) return net.error();
    double vat = 0;
    double discount = 0;
    if (member.has(RegisterValue::Vat)) {
        auto parsed = parseEntryAmount(member.labelOf(RegisterValue::Vat), entry.vat);
        if (!parsed) return parsed.error();
        vat = *parsed;
    }
    if (member.has(RegisterValue::Discount)) {
        auto parsed = parseEntryAmount(member.labelOf(RegisterValue::Discount), entry.discount);
        if (!parsed) return parsed.error();
        discount = *parsed;
    }

    if (!storesSingles(member.record)) {
        line.net = *net;
        return line;
    }
    const auto netSingle = static_cast<float>(*net);
    const auto vatSingle = static_cast<float>(vat);
    const auto discountSingle = static_cast<float>(discount);
    float gross = grossAmount(netSingle, vatSingle);
    if (member.record == RegisterRecordKind::KWerte) gross = discountedGross(gross, discountSingle);
    line.net = netSingle;
    line.vat = vatSingle;
    line.discount = discountSingle;
    line.gross = gross;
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
    return {};
}

std::vector<std::string> rowTexts(const RegisterMember& member, const RegisterLine& line) {
    std::vector<std::string> texts;
    texts.reserve(member.columns.size());
    for (const auto& column : member.columns) texts.push_back(cellText(line, column.value));
    return texts;
}

}  // namespace solvendix
