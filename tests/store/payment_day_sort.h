#pragma once
// The date sort of a costs register by payment day, the way the registers sort:
// the content is sorted and renumbered in memory under the exclusive lock and
// written back by changeRecordFile (an atomic replace when records moved).

#include <cstddef>
#include <string>

#include "bookings/register_records.h"
#include "core/record_codec.h"
#include "store/record_changes.h"

namespace solvendix::testing {

inline std::size_t paymentDayOffset() { return fieldNamed<TKostenRec>("Tag_der_Zahlung").offset; }

inline Status sortByPaymentDay(const std::string& path, FileWait& wait) {
    const auto sorted = changeRecordFile(path, TKostenRec::kSize, wait, [](Bytes& content, ChangedRecords& changed) -> Status {
        dateSortContent(content, TKostenRec::kSize, paymentDayOffset(), changed);
        return {};
    });
    if (!sorted) return sorted.error();
    return {};
}

}  // namespace solvendix::testing
