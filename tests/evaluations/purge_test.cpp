/*
 * Exercises purgeOldData, which removes bookings paid on or before a cut-off day from each
 * register in a data folder and folds their amounts into the single opening-balance record. It
 * also covers the helpers that pick and check the cut-off and weigh an invoice payment. Each test
 * builds a fresh TempFolder, writes records through encodeRecords and runs the purge. It then
 * decodes the files again and compares record lists, running numbers, the balance amount and its
 * date. Further tests cover the cash book's opening record, salary dates, a missing balance file,
 * a register held open elsewhere, and a balance write that fails after a register changed.
 */
#include "evaluations/purge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bookings/invoice_record.h"
#include "bookings/register_records.h"
#include "bookings/tax_record.h"
#include "core/date.h"
#include "evaluations/opening_balance_record.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/staff_records.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using testing::TempFolder;

// Every purge and file open here gives up after 100 ms. The held-register test depends on the
// purge failing within this wait instead of blocking.
BoundedWait shortWait{std::chrono::milliseconds(100)};

const double kToday = dayNumberOf(2024, 6, 14);
// The cut-off carries a time of day of 12:54:08. Bookings later on that same date, such as
// kCutOffDay, still count as due, so only the calendar day of the cut-off decides.
const double kCutOff = dayNumberOf(2023, 12, 13) + timeOfDay(12, 54, 8);
const double kOld = dayNumberOf(2023, 11, 20) + 0.5;  // due
const double kCutOffDay = dayNumberOf(2023, 12, 13) + 0.9;  // the cut-off day itself, late in the day: due
const double kLater = dayNumberOf(2023, 12, 14);  // the day after: stays

template <class R>
void writeRecordsTo(const TempFolder& folder, std::string_view name, std::vector<R> records) {
    // Only record types that satisfy NumberedRecord get lfd_Nr set in order here. The tax records
    // are written exactly as built, without running numbers.
    if constexpr (NumberedRecord<R>) renumber(records);
    folder.write(std::string(name), encodeRecords(records));
}

template <class R>
std::vector<R> recordsIn(const TempFolder& folder, std::string_view name) {
    return decodeRecords<R>(folder.read(std::string(name)));
}

// Replaces the opening-balance file with one record holding the given amount and date.
// purgeOldData refuses to remove due bookings without this file.
void writeBalance(const TempFolder& folder, float amount, double date) {
    TKntStandRec balance;
    balance.Betrag = amount;
    balance.Datum = date;
    folder.write(std::string(kOpeningBalanceFileName), encodeRecord(balance));
}

TKntStandRec balanceIn(const TempFolder& folder) {
    return decodeRecord<TKntStandRec>(folder.read(std::string(kOpeningBalanceFileName)));
}

TEST(Purge, CutOffMustLieSixCalendarMonthsBack) {
    struct Case {
        double today;
        int latest;
    };
    // latestCutOffDay goes back six calendar months to the same day number, clamped to the last
    // day of a shorter month. So 31 August 2024 gives 29 February 2024, and 31 August 2025 gives
    // 28 February 2025. A time of day on today (0.7) changes nothing.
    const Case cases[] = {
        {double(dayNumberOf(2024, 6, 14)), dayNumberOf(2023, 12, 14)},
        {double(dayNumberOf(2024, 8, 31)), dayNumberOf(2024, 2, 29)},  // the shorter month's last day
        {dayNumberOf(2025, 8, 31) + 0.7, dayNumberOf(2025, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDate(c.today));
        EXPECT_EQ(latestCutOffDay(c.today), c.latest);
        // presetCutOffDay is one day before the latest. Any time within the latest day is allowed,
        // the following midnight is not, and today itself is refused.
        EXPECT_EQ(presetCutOffDay(c.today), c.latest - 1);
        EXPECT_TRUE(cutOffAllowed(presetCutOffDay(c.today) + 0.99, c.today));
        EXPECT_TRUE(cutOffAllowed(c.latest + 0.99, c.today));
        EXPECT_FALSE(cutOffAllowed(c.latest + 1, c.today));
        EXPECT_FALSE(cutOffAllowed(c.today, c.today));
    }
}

TEST(Purge, AdjustmentValueIsThePaymentLessItsVat) {
    // The payment is the gross, net·(1 + rate/100), less the discount percentage, minus the VAT on
    // the net. For example: 100 → 119 → 116.62 after 2 % → 97.62 after subtracting 19. Without a
    // discount the VAT cancels and the net comes back.
    EXPECT_NEAR(adjustmentValue(100, 19, 2), 97.62f, 1e-4);
    EXPECT_EQ(adjustmentValue(100, 19, 0), 100.0f);
    EXPECT_EQ(adjustmentValue(250.5, 0, 0), 250.5f);
    EXPECT_NEAR(adjustmentValue(1000, 7, 3), 1000 * 1.07f * 0.97f - 70, 1e-3);
}

// One register: which of its bookings go, and by how much the balance moves.
struct RegisterCase {
    const char* name;
    // Writes this case's register files into the folder before the purge.
    std::function<void(const TempFolder&)> write;
    std::function<std::vector<std::string>(const TempFolder&)> remaining;  // the bookings left, by a text
    std::vector<std::string> expectedRemaining;
    // Expected change of the opening amount of 1000: positive for money received, negative for
    // money paid.
    double balanceChange;
    double balanceDate;  // the latest payment day purged
};

// Builds an invoice whose Status and Zahlungsdatum decide whether the purge takes it. In the cases
// below only "bezahlt" invoices paid by the cut-off day leave.
TRechnungRec invoice(const char* firm, double net, float vat, std::uint8_t discount, const char* status, double paid) {
    TRechnungRec r;
    r.Firma = firm;
    r.Netto = net;
    r.MwStSatz = vat;
    r.Skonto = discount;
    r.Status = status;
    r.Zahlungsdatum = paid;
    return r;
}

// Fills whichever description field the record type has, checked in the order Kostenart,
// Bezeichnung, Beschreibung, so one helper serves the different cost record types.
template <class R>
R cost(const char* what, float net, float vat, double paid) {
    R r;
    if constexpr (requires { r.Kostenart; }) r.Kostenart = what;
    else if constexpr (requires { r.Bezeichnung; }) r.Bezeichnung = what;
    else r.Beschreibung = what;
    r.Netto = net;
    r.MwSt = vat;
    r.Tag_der_Zahlung = paid;
    return r;
}

template <class R>
std::vector<std::string> costTexts(const TempFolder& folder, std::string_view name) {
    std::vector<std::string> texts;
    std::uint32_t number = 0;
    for (const R& r : recordsIn<R>(folder, name)) {
        // Running numbers after the purge must count 1, 2, 3… without gaps, so removed records
        // leave no holes.
        EXPECT_EQ(r.lfd_Nr, ++number) << name;
        if constexpr (requires { r.Kostenart; }) texts.push_back(r.Kostenart);
        else if constexpr (requires { r.Bezeichnung; }) texts.push_back(r.Bezeichnung);
        else texts.push_back(r.Beschreibung);
    }
    return texts;
}

template <class R>
RegisterCase costCase(const char* name, std::string_view file) {
    return {name,
            [file](const TempFolder& f) {
                writeRecordsTo<R>(f, file,
                                  {cost<R>("spät", 5, 19, kLater), cost<R>("alt", 100, 19, kOld),
                                   cost<R>("Stichtag", 10, 0, kCutOffDay), cost<R>("neu", 7, 7, kToday)});
            },
            [file](const TempFolder& f) { return costTexts<R>(f, file); },
            {"spät", "neu"},
            -110,
            kCutOffDay};
}

template <class R>
std::vector<std::string> invoiceFirms(const TempFolder& f, std::string_view file) {
    std::vector<std::string> firms;
    std::int32_t number = 0;
    for (const R& r : recordsIn<R>(f, file)) {
        EXPECT_EQ(r.lfd_Nr, ++number);
        firms.push_back(r.Firma);
    }
    return firms;
}

TEST(Purge, EachRegisterLosesItsSettledBookingsIntoTheOpeningBalance) {
    const std::vector<RegisterCase> cases = {
        {"customer invoices",
         [](const TempFolder& f) {
             // A (+97.62 after discount and VAT) and C (+10) are paid by the cut-off day. B is
             // still open and D is paid a day too late, so both stay.
             writeRecordsTo<TRechnungRec>(f, kCustomerInvoiceFileName,
                                          {invoice("A", 100, 19, 2, "bezahlt", kOld),
                                           invoice("B", 50, 19, 0, "offen", kOld),
                                           invoice("C", 10, 0, 0, "bezahlt", kCutOffDay),
                                           invoice("D", 10, 0, 0, "bezahlt", kLater)});
         },
         [](const TempFolder& f) { return invoiceFirms<TRechnungRec>(f, kCustomerInvoiceFileName); },
         {"B", "D"},
         97.62 + 10,
         kCutOffDay},
        {"supplier invoices",
         [](const TempFolder& f) {
             // A supplier invoice lowers the balance by the same 97.62. The one only expected
             // ("voraussichtlich") stays although its date is old.
             writeRecordsTo<TRechnungRec>(f, kSupplierInvoiceFileName,
                                          {invoice("A", 100, 19, 2, "bezahlt", kOld),
                                           invoice("B", 100, 19, 0, "voraussichtlich", kOld)});
         },
         [](const TempFolder& f) { return invoiceFirms<TRechnungRec>(f, kSupplierInvoiceFileName); },
         {"B"},
         -97.62,
         kOld},
        {"interest income",
         [](const TempFolder& f) {
             // Only the received interest is folded in. The open entry stays despite its old date,
             // even though it comes first in the file.
             TZinsertragRec in;
             in.Konto = "Tagesgeld";
             in.Betrag = 12.5;
             in.Eingangs_Datum = kOld;
             in.Status = "eingegangen";
             TZinsertragRec open = in;
             open.Konto = "Festgeld";
             open.Status = "offen";
             writeRecordsTo<TZinsertragRec>(f, kInterestIncomeFileName, {open, in});
         },
         [](const TempFolder& f) {
             std::vector<std::string> accounts;
             for (const auto& r : recordsIn<TZinsertragRec>(f, kInterestIncomeFileName)) accounts.push_back(r.Konto);
             return accounts;
         },
         {"Festgeld"},
         12.5,
         kOld},
        {"other revenues count their net amount once",
         [](const TempFolder& f) {
             // Counts 100, the net without its 19 % VAT. The expected subsidy stays.
             TSonstRec paid = cost<TSonstRec>("Verkauf", 100, 19, kOld);
             paid.Status = "bezahlt";
             TSonstRec expected = cost<TSonstRec>("Zuschuss", 300, 0, kOld);
             expected.Status = "voraussichtlich";
             writeRecordsTo<TSonstRec>(f, kOtherRevenueFileName, {paid, expected});
         },
         [](const TempFolder& f) { return costTexts<TSonstRec>(f, kOtherRevenueFileName); },
         {"Zuschuss"},
         100,
         kOld},
        costCase<TKostenRec>("room costs", kRoomCostFileName),
        costCase<TKostenRec>("vehicle costs", kVehicleCostFileName),
        costCase<TVersicherungRec>("insurance", kInsuranceFileName),
        costCase<TKommentarKostenRec>("advertising and travel", kAdvertisingTravelFileName),
        costCase<TKommentarKostenRec>("repairs", kRepairFileName),
        costCase<TSonstRec>("other costs, whatever their status", kOtherCostFileName),
        costCase<TKWerteRec>("correction values", kCorrectionFileName),
        {"business taxes (no running numbers)",
         [](const TempFolder& f) {
             // TSteuernRec has no lfd_Nr, so the remaining list is checked without numbers. Two
             // identical old records each take 300 off.
             TSteuernRec old;
             old.Steuerart = "Gewerbesteuer";
             old.Betrag = 300;
             old.Zahltag = kOld;
             TSteuernRec later = old;
             later.Steuerart = "Grundsteuer";
             later.Zahltag = kLater;
             writeRecordsTo<TSteuernRec>(f, kTaxFileName, {old, later, old});
         },
         [](const TempFolder& f) {
             std::vector<std::string> kinds;
             for (const auto& r : recordsIn<TSteuernRec>(f, kTaxFileName)) kinds.push_back(r.Steuerart);
             return kinds;
         },
         {"Grundsteuer"},
         -600,
         kOld},
        {"loans and interest expense",
         [](const TempFolder& f) {
             // Two old loan payments and one old interest payment leave their files, taking 3 ×
             // 200 = 600 off the balance.
             TZahlungRec old;
             old.Konto = "Darlehen";
             old.Betrag = 200;
             old.Zahlungs_Datum = kOld;
             TZahlungRec later = old;
             later.Konto = "später";
             later.Zahlungs_Datum = kLater;
             writeRecordsTo<TZahlungRec>(f, kLoanFileName, {old, old, later});
             writeRecordsTo<TZahlungRec>(f, kInterestExpenseFileName, {later, old});
         },
         [](const TempFolder& f) {
             std::vector<std::string> accounts;
             for (const auto name : {kLoanFileName, kInterestExpenseFileName}) {
                 std::uint16_t number = 0;
                 for (const auto& r : recordsIn<TZahlungRec>(f, name)) {
                     // Running numbers restart at 1 for each file, and the file-name prefix keeps
                     // the two registers apart in one list.
                     EXPECT_EQ(r.lfd_Nr, ++number);
                     accounts.push_back(std::string(name) + ":" + r.Konto);
                 }
             }
             return accounts;
         },
         {"Kredit.dat:später", "S_Zins.dat:später"},
         -600,
         kOld},
    };
    // Each case gets a fresh folder with 1000 dated 1 January 2023. That date is earlier than
    // every payment here, so it must move to the case's latest purged payment day.
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const double balanceDay = dayNumberOf(2023, 1, 1);
        writeBalance(folder, 1000, balanceDay);
        c.write(folder);
        const auto result = purgeOldData(folder.path(), kCutOff, shortWait);
        ASSERT_TRUE(result) << result.error().message;
        EXPECT_EQ(c.remaining(folder), c.expectedRemaining);
        const TKntStandRec balance = balanceIn(folder);
        EXPECT_NEAR(balance.Betrag, 1000 + c.balanceChange, 1e-3);
        EXPECT_EQ(balance.Datum, c.balanceDate);
    }
}

TEST(Purge, TheBalanceDateMovesForwardToTheLatestPaymentAndNeverBack) {
    struct Case {
        int storedDate;
        std::vector<double> paid;
        double expectedDate;
    };
    const double later = dayNumberOf(2023, 12, 10);
    // Record order does not matter: the date becomes the latest purged payment. A stored date of 1
    // December, later than the only payment on 20 November, stays, though the amount still falls
    // by 1 for each purged booking.
    const Case cases[] = {
        {dayNumberOf(2023, 1, 1), {kOld, later}, later},
        {dayNumberOf(2023, 1, 1), {later, kOld}, later},
        {dayNumberOf(2023, 12, 1), {kOld}, double(dayNumberOf(2023, 12, 1))},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeBalance(folder, 0, c.storedDate);
        std::vector<TKostenRec> records;
        for (const double day : c.paid) records.push_back(cost<TKostenRec>("x", 1, 0, day));
        writeRecordsTo<TKostenRec>(folder, kRoomCostFileName, records);
        ASSERT_TRUE(purgeOldData(folder.path(), kCutOff, shortWait));
        EXPECT_EQ(balanceIn(folder).Datum, c.expectedDate);
        EXPECT_FLOAT_EQ(balanceIn(folder).Betrag, -static_cast<float>(c.paid.size()));
    }
}

TEST(Purge, ASalaryDateLowersTheBalanceByTheNetPayOfEveryoneItCovers) {
    TempFolder folder;
    writeBalance(folder, 5000, dayNumberOf(2023, 1, 1));
    TGehaltRec first;
    first.P_Nr = 1;
    first.Gueltig_von = dayNumberOf(2023, 1, 1);
    first.Gueltig_bis = dayNumberOf(2023, 12, 31);
    first.Gehalt = 3000;
    first.W_Geld = 500;
    first.LSt = 400;
    first.SozVers_AN = 600;
    TGehaltRec second = first;
    second.P_Nr = 2;
    second.Gehalt = 1000;
    second.W_Geld = 0;
    second.LSt = 0;
    second.SozVers_AN = 200;
    TGehaltRec ended = first;
    ended.P_Nr = 3;
    ended.Gueltig_bis = dayNumberOf(2023, 10, 31);
    writeRecordsTo<TGehaltRec>(folder, kSalaryPeriodFileName, {first, second, ended});
    // Only the salary date on kOld is due. On it the first and second periods apply, while the
    // third ended on 31 October. The expected drop is 2500 (3000 + 500 − 400 − 600) plus 800 (1000
    // − 200).
    writeRecordsTo<TGZDRec>(folder, kSalaryDateFileName, {{kOld}, {kLater}});

    ASSERT_TRUE(purgeOldData(folder.path(), kCutOff, shortWait));
    EXPECT_FLOAT_EQ(balanceIn(folder).Betrag, 5000 - 2500 - 800);
    EXPECT_EQ(balanceIn(folder).Datum, kOld);
    const auto dates = recordsIn<TGZDRec>(folder, kSalaryDateFileName);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0].Datum, kLater);
    EXPECT_EQ(recordsIn<TGehaltRec>(folder, kSalaryPeriodFileName).size(), 3u);  // only read
}

TEST(Purge, TheCashBookKeepsItsOpeningRecordWhichTakesOverThePurgedBalance) {
    TempFolder folder;
    writeBalance(folder, 100, dayNumberOf(2023, 1, 1));
    TKasseRec opening;
    opening.Art = "Anfangsbestand";
    opening.Zahltag = dayNumberOf(2022, 12, 31);
    opening.Kassenstand = 50;
    TKasseRec fromBank;
    fromBank.Art = "Zugang Giro";
    fromBank.Einlage = 200;
    fromBank.Zahltag = dayNumberOf(2023, 3, 1);
    fromBank.Kassenstand = 250;
    TKasseRec out;
    out.Art = "Abgang";
    out.Netto = 100;
    out.MwSt = 19;
    out.Zahltag = dayNumberOf(2023, 4, 1);
    out.Kassenstand = 131;
    TKasseRec in;
    in.Art = "Zugang";
    in.Netto = 31;
    in.Zahltag = dayNumberOf(2023, 12, 20);  // after the cut-off
    in.Kassenstand = 150;
    TKasseRec lateIn = in;
    lateIn.Zahltag = dayNumberOf(2023, 5, 1);
    lateIn.Kassenstand = 162;
    // The records are written out of date order, with lateIn (1 May) last. All but the opening
    // record are on or before the cut-off.
    writeRecordsTo<TKasseRec>(folder, kCashBookFileName, {opening, fromBank, out, lateIn});

    ASSERT_TRUE(purgeOldData(folder.path(), kCutOff, shortWait));
    const auto onlyOpening = recordsIn<TKasseRec>(folder, kCashBookFileName);
    ASSERT_EQ(onlyOpening.size(), 1u);
    EXPECT_EQ(onlyOpening[0].lfd_Nr, 1);
    EXPECT_EQ(onlyOpening[0].Art, "Anfangsbestand");
    EXPECT_EQ(onlyOpening[0].Zahltag, lateIn.Zahltag);
    // The opening record takes over the date and Kassenstand of lateIn (1 May, 162) and keeps
    // running number 1.
    EXPECT_EQ(onlyOpening[0].Kassenstand, 162);
    // The bank balance falls by the 200 moved into the cash box. The +19 matches the out record's
    // MwSt.
    EXPECT_FLOAT_EQ(balanceIn(folder).Betrag, 100 - 200 + 19);
    EXPECT_EQ(balanceIn(folder).Datum, out.Zahltag);  // a cash payment in changes no bank balance

    // Second run: the booking after the cut-off sits between older ones. Only fromBank is purged,
    // the opening record takes its Kassenstand of 250, and the kept booking is renumbered 2.
    writeRecordsTo<TKasseRec>(folder, kCashBookFileName, {opening, in, fromBank});
    ASSERT_TRUE(purgeOldData(folder.path(), kCutOff, shortWait));
    const auto kept = recordsIn<TKasseRec>(folder, kCashBookFileName);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].lfd_Nr, 2);
    EXPECT_EQ(kept[1].Zahltag, in.Zahltag);
    EXPECT_EQ(kept[0].Kassenstand, 250);
}

TEST(Purge, WithoutAnOpeningBalanceNothingIsFoldedNorDeleted) {
    TempFolder folder;
    writeRecordsTo<TKostenRec>(folder, kRoomCostFileName, {cost<TKostenRec>("später", 1, 0, kLater)});
    ASSERT_TRUE(purgeOldData(folder.path(), kCutOff, shortWait));  // nothing due: nothing needed

    // Now a due booking exists, so the missing Knt_Stand.dat must stop the purge before any
    // register is rewritten. Comparing the file's bytes proves nothing changed.
    writeRecordsTo<TKostenRec>(folder, kRoomCostFileName, {cost<TKostenRec>("alt", 1, 0, kOld)});
    const Bytes before = folder.read(std::string(kRoomCostFileName));
    const auto result = purgeOldData(folder.path(), kCutOff, shortWait);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find("Knt_Stand.dat"), std::string::npos) << result.error().message;
    EXPECT_NE(result.error().message.find("Es wurde keine Datei geändert."), std::string::npos);
    EXPECT_EQ(folder.read(std::string(kRoomCostFileName)), before);
}

TEST(Purge, AFailurePartWayNamesTheChangedFilesAndLeavesTheOthersAsTheyWere) {
    TempFolder folder;
    writeBalance(folder, 0, dayNumberOf(2023, 1, 1));
    writeRecordsTo<TRechnungRec>(folder, kCustomerInvoiceFileName, {invoice("A", 100, 0, 0, "bezahlt", kOld)});
    writeRecordsTo<TKostenRec>(folder, kRoomCostFileName, {cost<TKostenRec>("Miete", 40, 0, kOld)});
    TSteuernRec tax;
    tax.Betrag = 10;
    tax.Zahltag = kOld;
    writeRecordsTo<TSteuernRec>(folder, kTaxFileName, {tax});
    writeRecordsTo<TKostenRec>(folder, kVehicleCostFileName, {cost<TKostenRec>("Benzin", 5, 0, kOld)});
    const Bytes taxes = folder.read(std::string(kTaxFileName));
    const Bytes vehicle = folder.read(std::string(kVehicleCostFileName));

    // Another workstation holds the tax register past the wait.
    auto held = RecordFile::open(folder.file(std::string(kTaxFileName)), TSteuernRec::kSize, FileAccess::Read, shortWait);
    ASSERT_TRUE(held);
    // The message and file checks show invoices and room costs were purged before the held tax
    // register stopped the run. Vehicle costs stay as written.
    const auto result = purgeOldData(folder.path(), kCutOff, shortWait);
    ASSERT_FALSE(result);
    const std::string& message = result.error().message;
    EXPECT_NE(message.find("Steuern.dat wird von einem anderen Programm benutzt"), std::string::npos) << message;
    EXPECT_NE(message.find("Rechnung.dat, Raumkosten.dat."), std::string::npos) << message;
    EXPECT_TRUE(recordsIn<TRechnungRec>(folder, kCustomerInvoiceFileName).empty());
    EXPECT_TRUE(recordsIn<TKostenRec>(folder, kRoomCostFileName).empty());
    EXPECT_EQ(folder.read(std::string(kTaxFileName)), taxes);
    EXPECT_EQ(folder.read(std::string(kVehicleCostFileName)), vehicle);
    EXPECT_FLOAT_EQ(balanceIn(folder).Betrag, 100 - 40);  // exactly what the changed files held
    // The failed tax register leaves no temporary file next to it.
    EXPECT_TRUE(leftoverTemporaryFiles(folder.file(std::string(kTaxFileName))).empty());
}

TEST(Purge, ABalanceThatCannotBeWrittenAfterARegisterChangedSaysByHowMuchToCorrectIt) {
    TempFolder folder;
    writeBalance(folder, 0, dayNumberOf(2023, 1, 1));
    // The invoice is open, so only the room cost record is due, and its register shrinks to
    // nothing.
    writeRecordsTo<TRechnungRec>(folder, kCustomerInvoiceFileName, {invoice("A", 100, 0, 0, "offen", kOld)});
    writeRecordsTo<TKostenRec>(folder, kRoomCostFileName, {cost<TKostenRec>("Miete", 40, 0, kOld)});
    // Runs in a child process so the file size limit does not reach the test process. The child
    // hands back the purge's message as text.
    const std::string message = testing::textFromChild([&] {
        // The register only loses its last record (a cut, no new bytes); the
        // balance's sixteen bytes then find the disk full.
        testing::limitFileSize(8);
        const auto result = purgeOldData(folder.path(), kCutOff, shortWait);
        return result ? std::string("purged") : result.error().message;
    });
    EXPECT_NE(message.find("Aus der Datei Raumkosten.dat sind die alten Buchungen gelöscht, aber der "
                           "Anfangs-Kontostand in Knt_Stand.dat konnte nicht angepasst werden."),
              std::string::npos)
        << message;
    // The correction is the 40 room cost that was not folded in, printed with a decimal comma.
    EXPECT_NE(message.find("um -40,00 Euro ändern"), std::string::npos) << message;
    EXPECT_TRUE(recordsIn<TKostenRec>(folder, kRoomCostFileName).empty());
    // The balance keeps its old amount, and the invoice register stays as written.
    EXPECT_EQ(balanceIn(folder).Betrag, 0);
    EXPECT_EQ(recordsIn<TRechnungRec>(folder, kCustomerInvoiceFileName).size(), 1u);
}

}  // namespace
}  // namespace solvendix
