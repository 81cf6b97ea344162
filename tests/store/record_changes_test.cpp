/*
 * Checks two helpers that rewrite record content in memory: removeRecordsIf, which drops the
 * records matching a predicate from a start position on, and renumberRecords, which rewrites the
 * running numbers from a position on. Both tests also read the ChangedRecords each helper fills,
 * the first and last position the later write must touch.
 */
#include "store/record_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "store/record_store.h"

namespace solvendix {
namespace {

std::vector<std::uint16_t> numbersOf(const std::vector<TSonstRec>& records) {
    std::vector<std::uint16_t> numbers;
    for (const TSonstRec& r : records) numbers.push_back(r.lfd_Nr);
    return numbers;
}

// Numbers the records 1, 2, 3 and so on in order and leaves every field except lfd_Nr and Netto at
// its default.
std::vector<TSonstRec> register16(std::vector<float> nets) {
    std::vector<TSonstRec> records;
    for (const float net : nets) {
        TSonstRec r;
        r.lfd_Nr = static_cast<std::uint16_t>(records.size() + 1);
        r.Netto = net;
        records.push_back(r);
    }
    return records;
}

// Which records go, what the rest looks like, and which records the write must touch.
TEST(RemoveRecordsIf, KeepsTheOthersInOrderAndNotesWhatMoved) {
    struct Case {
        const char* name;
        std::size_t first;
        std::vector<float> nets;  // records whose net is 0 go
        std::vector<float> left;
        std::optional<std::pair<std::size_t, std::size_t>> marked;  // first and last noted record
    };
    // Removing only the tail or everything marks nothing, as the content is just cut short. In {1,
    // 0, 2, 0, 3} positions 1 and 2 now hold 2 and 3, so 1 to 2 are noted; with first 1 the
    // leading 0 stays, and only position 1, where 5 moved to, is noted.
    const Case cases[] = {
        {"nothing goes", 0, {1, 2, 3}, {1, 2, 3}, std::nullopt},
        {"the last goes: a cut", 0, {1, 2, 0}, {1, 2}, std::nullopt},
        {"middle ones go", 0, {1, 0, 2, 0, 3}, {1, 2, 3}, std::pair{1, 2}},
        {"everything goes", 0, {0, 0}, {}, std::nullopt},
        {"records before first stay", 1, {0, 0, 5}, {0, 5}, std::pair{1, 1}},
    };
    for (const Case& c : cases) {
        Bytes content = encodeRecords(register16(c.nets));
        ChangedRecords changed(c.nets.size());
        std::vector<float> seen;
        removeRecordsIf(
            content, TSonstRec::kSize, c.first,
            [&](ByteView record) {
                const float net = decodeRecord<TSonstRec>(record).Netto;
                seen.push_back(net);
                return net == 0;
            },
            changed);
        std::vector<float> left;
        for (const TSonstRec& r : decodeRecords<TSonstRec>(content)) left.push_back(r.Netto);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(seen, std::vector<float>(c.nets.begin() + static_cast<std::ptrdiff_t>(c.first), c.nets.end()))
            << c.name << ": each record once, in order";
        ASSERT_EQ(changed.any(), c.marked.has_value()) << c.name;
        if (c.marked) {
            EXPECT_EQ(std::pair(changed.first(), changed.last()), *c.marked) << c.name;
        }
    }
}

TEST(RenumberRecords, SetsTheNumberFieldOfItsWidthFromAPositionOn) {
    std::vector<TSonstRec> records = register16({1, 2, 3});
    records[1].lfd_Nr = 7;
    records[2].lfd_Nr = 9;
    Bytes content = encodeRecords(records);
    ChangedRecords changed(3);
    renumberRecords<TSonstRec>(content, 1, changed);
    EXPECT_EQ(numbersOf(decodeRecords<TSonstRec>(content)), (std::vector<std::uint16_t>{1, 2, 3}));
    // Position 0 lies before the start and keeps its 1; positions 1 and 2 go from 7 and 9 to 2 and
    // 3, so exactly 1 to 2 are noted.
    EXPECT_EQ(std::pair(changed.first(), changed.last()), (std::pair<std::size_t, std::size_t>{1, 2}));

    std::vector<TRechnungRec> invoices(2);
    invoices[0].lfd_Nr = 70000;  // beyond 16 bits
    invoices[1].lfd_Nr = 2;
    Bytes invoiceContent = encodeRecords(invoices);
    ChangedRecords invoicesChanged(2);
    renumberRecords<TRechnungRec>(invoiceContent, 0, invoicesChanged);
    const auto renumbered = decodeRecords<TRechnungRec>(invoiceContent);
    EXPECT_EQ(renumbered[0].lfd_Nr, 1);
    EXPECT_EQ(renumbered[1].lfd_Nr, 2);
    // The second invoice already carried 2, so only position 0 is noted: a record whose number is
    // already right is not marked.
    EXPECT_EQ(std::pair(invoicesChanged.first(), invoicesChanged.last()), (std::pair<std::size_t, std::size_t>{0, 0}));
}

}  // namespace
}  // namespace solvendix
