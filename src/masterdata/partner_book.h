#pragma once
// The operations on the customer or the supplier file, each one self-contained:
// wait until the file is free, read or change, close. Records are addressed by
// their number (position + 1); paging reads one record, never the whole file.
//
// The show window keeps the bytes of the record it shows; "Speichern" after
// "ändern" and "löschen" hand them back, and nothing is written when that record
// no longer stands at its number (another workstation changed the file).

#include <cstddef>
#include <string>
#include <vector>

#include "core/expected.h"
#include "core/record_codec.h"
#include "masterdata/customer_record.h"
#include "masterdata/partner_file.h"
#include "store/file_wait.h"

namespace solvendix {

// The ten texts of a record in record order (the order of PartnerFile::fields()).
std::vector<std::string> partnerTexts(const TKundeRec& record);
// A record from ten texts in record order; missing texts stay empty. Texts longer
// than their field are cut when the record is encoded.
TKundeRec partnerRecord(const std::vector<std::string>& texts);

enum class PartnerFileState { Shown, Empty, Missing };

// What one paging step found.
struct PartnerPage {
    PartnerFileState state = PartnerFileState::Missing;
    std::size_t number = 0;  // the record shown, 1 = first; 0 when none is
    std::size_t count = 0;   // records in the file
    Bytes shown;             // the record's bytes as read

    TKundeRec record() const { return decodeRecord<TKundeRec>(shown); }
    bool hasNext() const { return number < count; }
    bool hasPrevious() const { return count > 1 && number > 1; }
};

enum class PartnerOutcome {
    Done,
    Full,              // the file already holds kMaxCustomerRecords records: nothing written
    ChangedElsewhere,  // the record is no longer at its number: nothing written
    Missing,           // the file is gone: nothing written
};

struct PartnerChange {
    PartnerOutcome outcome = PartnerOutcome::Done;
    // After ChangedElsewhere: the number the shown record has now, 0 when it is gone.
    std::size_t foundAt = 0;
};

class PartnerBook {
public:
    // `dataFolder` as VZ_lesen gives it.
    PartnerBook(const PartnerFile& file, const std::string& dataFolder);

    const PartnerFile& file() const { return *file_; }
    const std::string& path() const { return path_; }

    // The record with the given number; a number past the end gives the last
    // record (the file may have shrunk since the window counted it), 0 the first.
    Expected<PartnerPage> page(std::size_t number, FileWait& wait) const;
    // Appends the record; a missing file is created first. A full file is refused.
    Expected<PartnerChange> append(const TKundeRec& record, FileWait& wait) const;
    // Writes the record over record `number`, which must still hold `shown`.
    Expected<PartnerChange> change(std::size_t number, ByteView shown, const TKundeRec& record,
                                   FileWait& wait) const;
    // Removes record `number`, which must still hold `shown`; the later records
    // move up one place (the file is cut, or replaced at once).
    Expected<PartnerChange> erase(std::size_t number, ByteView shown, FileWait& wait) const;

private:
    // A failed open of a file that is no longer there counts as Missing.
    bool vanished() const;

    const PartnerFile* file_;
    std::string path_;
};

}  // namespace solvendix
