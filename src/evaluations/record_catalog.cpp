/*
 * Builds one fixed table of every file the program keeps and decodes single fields from raw record
 * bytes. The table is built once and then only read. `findCatalogEntry` searches it by name, and
 * `decodeFieldValue` and `stringLengthByte` read a field at the offset its `FieldInfo` gives. With
 * these a dump or a check can walk any catalogued file without knowing its record type.
 */
#include "evaluations/record_catalog.h"

#include "access/password.h"
#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "evaluations/opening_balance_record.h"
#include "masterdata/customer_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/settings.h"
#include "store/version_record.h"

namespace solvendix {
namespace {

// Takes the type name, record size and field list from the record type itself, so the table cannot
// disagree with the layout. The numbered flag is whatever `NumberedRecord<R>` yields for that
// type.
template <class R>
CatalogEntry entry(std::string_view fileName, FileFolder folder = FileFolder::Data) {
    return {fileName, folder, RecordLayout{R::kTypeName, R::kSize, fieldsOf<R>(), NumberedRecord<R>}};
}

}  // namespace

// The function-local static is built on the first call only, so the pointers `findCatalogEntry`
// hands out stay valid for the rest of the run.
const std::vector<CatalogEntry>& fileCatalog() {
    static const std::vector<CatalogEntry> catalog = {
        entry<TIniRec>(kSettingsFileName, FileFolder::Program),
        entry<TPasswortRec>(kPasswordFileName, FileFolder::Program),
        entry<TVersionRec>(kVersionFileName, FileFolder::Program),
        entry<TKundeRec>(kCustomerFileName),
        entry<TKundeRec>(kSupplierFileName),
        entry<TPersonRec>(kStaffFileName),
        entry<TGehaltRec>(kSalaryPeriodFileName),
        entry<TGZDRec>(kSalaryDateFileName),
        entry<TRegelnRec>(kCustomerRulesFileName),
        entry<TRegelnRec>(kSupplierRulesFileName),
        entry<TRechnungRec>(kCustomerInvoiceFileName),
        entry<TRechnungRec>(kSupplierInvoiceFileName),
        entry<TKostenRec>(kRoomCostFileName),
        entry<TKostenRec>(kVehicleCostFileName),
        entry<TVersicherungRec>(kInsuranceFileName),
        entry<TKommentarKostenRec>(kAdvertisingTravelFileName),
        entry<TKommentarKostenRec>(kRepairFileName),
        entry<TSonstRec>(kOtherCostFileName),
        entry<TSonstRec>(kOtherRevenueFileName),
        entry<TZinsertragRec>(kInterestIncomeFileName),
        entry<TZahlungRec>(kInterestExpenseFileName),
        entry<TZahlungRec>(kLoanFileName),
        entry<TKWerteRec>(kCorrectionFileName),
        entry<TKasseRec>(kCashBookFileName),
        entry<TSteuernRec>(kTaxFileName),
        entry<TKntStandRec>(kOpeningBalanceFileName),
    };
    return catalog;
}

// Linear search where the first exact match wins. Customers and suppliers share a record type but
// have different file names, so the name alone picks the entry.
const CatalogEntry* findCatalogEntry(std::string_view fileName) {
    for (const auto& e : fileCatalog())
        if (e.fileName == fileName) return &e;
    return nullptr;
}

// Each field kind maps onto one variant alternative. The integer kinds widen to int64, Single
// widens to double, and Double and Date are both read as an 8-byte double.
FieldValue decodeFieldValue(ByteView record, const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::UInt8: return std::int64_t{record[field.offset]};
        case FieldKind::Bool: return record[field.offset] != 0;
        case FieldKind::UInt16: return std::int64_t{loadScalar<std::uint16_t>(record, field.offset)};
        case FieldKind::Int32: return std::int64_t{loadScalar<std::int32_t>(record, field.offset)};
        case FieldKind::Single: return double{loadScalar<float>(record, field.offset)};
        case FieldKind::Double:
        case FieldKind::Date: return loadScalar<double>(record, field.offset);
        case FieldKind::String: return loadString(record, field.offset, field.maxChars);
    }
    // Reached only when `kind` holds a value outside the enumerators listed above.
    return std::int64_t{0};
}

// Gives the stored byte at the field's offset as it is. For a string field that byte comes before
// the characters.
std::uint8_t stringLengthByte(ByteView record, const FieldInfo& field) { return record[field.offset]; }

}  // namespace solvendix
