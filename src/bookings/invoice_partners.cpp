/*
 * Reads the master file and takes, from each whole record in file order, the text of the first
 * field TKundeRec describes.
 */
#include "bookings/invoice_partners.h"

#include "masterdata/customer_record.h"
#include "store/record_file.h"
#include "store/record_store.h"

namespace solvendix {

Expected<std::vector<std::string>> readPartnerNames(const std::string& masterPath, FileWait& wait) {
    auto content = readContent(masterPath, TKundeRec::kSize, wait);
    if (!content) return content.error();
    const FieldInfo firma = fieldsOf<TKundeRec>().front();
    std::vector<std::string> names;
    names.reserve(content->size() / TKundeRec::kSize);
    // The loop stops at the last whole record, so trailing bytes shorter than a record are
    // skipped.
    for (std::size_t offset = 0; offset + TKundeRec::kSize <= content->size(); offset += TKundeRec::kSize)
        names.push_back(loadString(ByteView(*content).subspan(offset, TKundeRec::kSize), firma.offset, firma.maxChars));
    return names;
}

}  // namespace solvendix
