/*
 * Tests the cash book file of fixed-size TKasseRec records that begins with an opening record:
 * creating it, turning entries into movements with a single-precision gross, sorting by pay day
 * with running balances, and the checks against the opening day. The fixture creates the file and
 * saves an opening balance of 500 before each test. Changes and deletes pass the bytes the window
 * showed for that record, which lets the book detect a record changed elsewhere. Balances are read
 * from column 9 of cashRowTexts in German number format.
 */
#include "bookings/cash_book.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <tuple>

#include "core/date.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;
using Texts = std::vector<std::string>;

// The .8 is a time of day, so the calendar-day checks can be tried with times before and after it
// on the same day.
const double kOpeningDay = dayNumberOf(2024, 3, 1) + 0.8;

// Builds a movement through the same entry conversion a window uses, with the document date equal
// to the pay day; a refused entry fails the test and yields an empty record.
TKasseRec movement(std::string_view kind, const std::string& amount, const std::string& vat, double payDay,
                   const std::string& description = "") {
    CashEntry entry;
    entry.documentDate = payDay;
    entry.kind = std::string(kind);
    entry.description = description;
    entry.amount = amount;
    entry.vat = vat;
    entry.payDay = payDay;
    auto record = cashMovementFromEntry(entry);
    EXPECT_TRUE(record);
    return record ? *record : TKasseRec{};
}

class CashBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(book.ensureFile(kOpeningDay, wait));
        ASSERT_EQ(book.saveOpening(kOpeningDay, 500.0f, wait).value(), CashBook::OpeningOutcome::Saved);
    }
    // The bytes of movement `number` as a window would show them.
    Bytes shown(std::int64_t number) {
        const Bytes content = folder.read("Kasse.dat");
        // Records are numbered from 1, so movement n starts at (n − 1) × kSize bytes.
        const auto at = content.begin() + (number - 1) * static_cast<std::ptrdiff_t>(TKasseRec::kSize);
        return Bytes(at, at + TKasseRec::kSize);
    }
    void save(const TKasseRec& record, std::optional<std::int64_t> number = std::nullopt) {
        // A new movement passes neither a number nor shown bytes.
        const auto outcome = book.save(number, number ? shown(*number) : Bytes{}, record, wait);
        ASSERT_TRUE(outcome) << outcome.error().message;
        ASSERT_EQ(outcome->outcome, CashUpdate::Outcome::Saved);
        EXPECT_EQ(outcome->content, folder.read("Kasse.dat")) << "the update shows the file as written";
    }
    std::size_t erase(std::int64_t number) {
        const auto update = book.erase(number, shown(number), wait);
        EXPECT_TRUE(update);
        EXPECT_EQ(update->outcome, CashUpdate::Outcome::Saved);
        return update->rowToSelect;
    }
    std::vector<TKasseRec> stored() { return book.read(wait).value(); }
    Texts descriptionsAndBalances() {
        Texts out;
        // Column 9 of the row texts is the balance, e.g. "381,00".
        for (const auto& r : stored()) out.push_back(r.Beschreibung + " " + cashRowTexts(r, false)[9]);
        return out;
    }

    TempFolder folder;
    CashBook book{folder.path() + "/"};
    BoundedWait wait{200ms};
};

TEST(CashBookFile, IsCreatedWithTheOpeningRecordAndLeftAloneAfterwards) {
    TempFolder folder;
    BoundedWait wait{200ms};
    const CashBook book(folder.path() + "/");
    const double today = dayNumberOf(2024, 5, 17);
    ASSERT_TRUE(book.ensureFile(today, wait));
    const Bytes created = folder.read("Kasse.dat");
    ASSERT_EQ(created.size(), TKasseRec::kSize);
    const auto opening = decodeRecord<TKasseRec>(created);
    EXPECT_EQ(opening.lfd_Nr, 1);
    EXPECT_EQ(opening.Art, "");
    EXPECT_EQ(opening.Beschreibung, "Anfangs-Bestand");
    EXPECT_EQ(opening.Zahltag, today);
    EXPECT_EQ(opening.Kassenstand, 0.0f);
    EXPECT_EQ(cashRowTexts(opening, true),
              (Texts{"1", "-", "-", "Anfangs-Bestand", "-", "-", "-", "-", "17.05.2024", "0,00"}));

    // A later call finds the file and leaves it byte for byte as it was.
    ASSERT_TRUE(book.ensureFile(today + 5, wait));
    EXPECT_EQ(folder.read("Kasse.dat"), created);

    // A file left without any record would have no opening balance to start from.
    folder.write("Kasse.dat", {});
    // An empty file gets a fresh opening record, identical to the first one.
    ASSERT_TRUE(book.ensureFile(today, wait));
    EXPECT_EQ(folder.read("Kasse.dat"), created);
}

TEST_F(CashBookTest, BalancesFollowTheKindOfEveryMovement) {
    // An outgoing 100 at 19 % costs 119, so 500 becomes 381; incoming 50 gives 431 and 200 from
    // the bank 631.
    save(movement(kCashOut, "100", "19", kOpeningDay + 1, "Büro"));
    save(movement(kCashIn, "50", "", kOpeningDay + 2, "Verkauf"));
    save(movement(kCashFromBank, "200", "", kOpeningDay + 3, "von der Bank"));
    EXPECT_EQ(descriptionsAndBalances(),
              (Texts{"Anfangs-Bestand 500,00", "Büro 381,00", "Verkauf 431,00", "von der Bank 631,00"}));
    const auto records = stored();
    EXPECT_EQ(cashRowTexts(records[1], false),
              (Texts{"2", "02.03.2024", "Abgang", "Büro", "-", "100,00", "19,00", "119,00", "02.03.2024", "381,00"}));
    EXPECT_EQ(cashRowTexts(records[3], false), (Texts{"4", "04.03.2024", "Zugang Giro", "von der Bank", "200,00", "-",
                                                      "-", "-", "04.03.2024", "631,00"}));
    // Money from the bank is held in Einlage, with net and gross left at zero.
    EXPECT_EQ(records[3].Einlage, 200.0f);
    EXPECT_EQ(records[3].Netto, 0.0f);
    EXPECT_EQ(records[3].Brutto, 0.0f);
}

TEST_F(CashBookTest, AnEarlierMovementMovesBeforeTheOthersAndLaterBalancesFollow) {
    save(movement(kCashIn, "100", "0", kOpeningDay + 5, "später"));
    save(movement(kCashOut, "20", "0", kOpeningDay + 9, "zuletzt"));
    // früher pays earliest and sorts right after the opening: 500 − 50 = 450, then + 100 = 550 and
    // − 20 = 530.
    save(movement(kCashOut, "50", "0", kOpeningDay + 2, "früher"));
    EXPECT_EQ(descriptionsAndBalances(),
              (Texts{"Anfangs-Bestand 500,00", "früher 450,00", "später 550,00", "zuletzt 530,00"}));

    // Changing a movement keeps its number until the sort moves it.
    save(movement(kCashIn, "10", "0", kOpeningDay + 10, "geändert"), 2);
    EXPECT_EQ(descriptionsAndBalances(),
              (Texts{"Anfangs-Bestand 500,00", "später 600,00", "zuletzt 580,00", "geändert 590,00"}));
    const auto records = stored();
    // After sorting, the running numbers are 1 to n again.
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].lfd_Nr, i + 1);
}

TEST_F(CashBookTest, APayDayBeforeTheOpeningDayIsRefusedByCalendarDay) {
    const struct {
        double payDay;
        bool refused;
    } cases[] = {
        {kOpeningDay - 1, true},
        {std::floor(kOpeningDay) - 0.01, true},
        {std::floor(kOpeningDay), false},  // same day, earlier time of day
        {kOpeningDay + 1, false},
    };
    // Only the calendar day counts: the start of the opening day is accepted although it lies 0.8
    // of a day before the opening time.
    for (const auto& c : cases) {
        const Bytes before = folder.read("Kasse.dat");
        const auto outcome = book.save(std::nullopt, {}, movement(kCashOut, "1", "0", c.payDay), wait);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->outcome == CashUpdate::Outcome::PayDayBeforeOpening, c.refused) << c.payDay;
        if (c.refused) {
            EXPECT_EQ(folder.read("Kasse.dat"), before) << "nothing is written";
        }
    }
}

TEST_F(CashBookTest, TheOpeningBalanceMustNotLieAfterTheEarliestMovement) {
    const double movementDay = kOpeningDay + 10.2;
    save(movement(kCashOut, "100", "0", movementDay));
    const Bytes before = folder.read("Kasse.dat");
    // An opening one day after the only movement is refused and nothing is written.
    EXPECT_EQ(*book.saveOpening(movementDay + 1, 1000.0f, wait), CashBook::OpeningOutcome::LaterThanFirstMovement);
    EXPECT_EQ(folder.read("Kasse.dat"), before);

    const double sameDayLater = std::floor(movementDay) + 0.9;
    // The movement's calendar day, later in the day than the movement, is accepted.
    EXPECT_EQ(*book.saveOpening(sameDayLater, 1000.0f, wait), CashBook::OpeningOutcome::Saved);
    auto records = stored();
    EXPECT_EQ(records[0].Zahltag, sameDayLater);
    EXPECT_EQ(records[0].Kassenstand, 1000.0f);
    // Saving the opening does not recompute balances: the movement keeps 500 − 100 = 400 until
    // sortAndCompute gives 1000 − 100 = 900.
    EXPECT_EQ(records[1].Kassenstand, 400.0f) << "balances wait for the recomputation";
    ASSERT_TRUE(book.sortAndCompute(wait));
    EXPECT_EQ(stored()[1].Kassenstand, 900.0f);
}

TEST_F(CashBookTest, DeletingNeverTouchesTheOpeningRecord) {
    for (int day = 1; day <= 3; ++day)
        save(movement(kCashOut, "10", "0", kOpeningDay + day, "M" + std::to_string(day)));
    // A request to delete record 1 is answered as if the record had changed elsewhere.
    EXPECT_EQ(book.erase(1, shown(1), wait)->outcome, CashUpdate::Outcome::ChangedElsewhere)
        << "the opening record cannot be deleted";
    // Deleting record 2 of four moves the former record 3 up into row 2, which is selected.
    EXPECT_EQ(erase(2), 2u) << "the row that moved up is selected";
    EXPECT_EQ(descriptionsAndBalances(), (Texts{"Anfangs-Bestand 500,00", "M2 490,00", "M3 480,00"}));
    EXPECT_EQ(erase(3), 2u) << "deleting the last movement selects the new last one";
    EXPECT_EQ(erase(2), 2u) << "never above the first movement row";
    EXPECT_EQ(descriptionsAndBalances(), (Texts{"Anfangs-Bestand 500,00"}));
}

TEST(CashBookBalances, AreAccumulatedInSinglePrecisionAndSkipUnknownKinds) {
    std::vector<TKasseRec> records(4);
    records[0].Kassenstand = 16777216.0f;  // 2^24: adding 1 in single precision changes nothing
    records[1].Art = "Zugang";
    records[1].Brutto = 1.0f;
    records[1].Zahltag = 3;
    records[2].Art = "Umbuchung";
    records[2].Brutto = 1000.0f;
    records[2].Zahltag = 1;
    records[3].Art = "Zugang";
    records[3].Brutto = 1.0f;
    records[3].Zahltag = 2;
    // Umbuchung is no known kind and adds nothing; the sort by Zahltag puts it, with day 1, ahead
    // of the Zugang records with days 2 and 3.
    Bytes content = encodeRecords(records);
    // One changed-record slot per record in the content.
    ChangedRecords changed(content.size() / TKasseRec::kSize);
    Kasse_sortieren_und_berechnen(content, changed);
    records = decodeRecords<TKasseRec>(content);
    EXPECT_EQ(records[1].Art, "Umbuchung");
    EXPECT_EQ(records[1].Kassenstand, 16777216.0f);
    EXPECT_EQ(records[2].Kassenstand, 16777216.0f);
    EXPECT_EQ(records[3].Kassenstand, 16777216.0f);
    // The record with day 3 ends last and is renumbered 4.
    EXPECT_EQ(records[3].lfd_Nr, 4);
}

TEST(CashBookEntry, ComputesTheGrossInSinglePrecisionAtEveryStep) {
    // 123,45 at 19 %: single precision at every step gives 146.905487, one
    // rounding at the end would give 146.905502.
    EXPECT_EQ(cashGrossAmount(123.45f, 19.0f), 146.905487f);
    CashEntry entry;
    entry.kind = "Abgang";
    entry.amount = "123,45";
    entry.vat = "19";
    // The entry path reaches the same gross as the direct call.
    EXPECT_EQ(cashMovementFromEntry(entry)->Brutto, 146.905487f);
}

TEST(CashBookEntry, StoresTheAmountByKindAndRefusesNonNumbers) {
    CashEntry entry;
    entry.kind = "Zugang";
    entry.amount = "";
    entry.vat = "";
    // Empty amount and VAT texts are read as zero instead of being refused.
    const auto empty = cashMovementFromEntry(entry);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Netto, 0.0f);
    EXPECT_EQ(empty->Brutto, 0.0f);

    // A lone comma is no number; the message names the refused field in quotes, amount or VAT
    // rate.
    for (const auto& [amount, vat, field] : {std::tuple{",", "19", "Betrag / Netto €"}, {"10", ",", "MwSt %"}}) {
        entry.amount = amount;
        entry.vat = vat;
        const auto refused = cashMovementFromEntry(entry);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().message.find(std::string("\"") + field + "\""), std::string::npos);
    }
}

TEST(CashBookConversion, ConvertsBetweenNetAndGross) {
    const struct {
        bool netToGross;
        const char* amount;
        const char* vat;
        const char* vatAfter;
        const char* result;
    } cases[] = {
        {true, "100", "19", "19", "119,00"},   {false, "119", "19", "19", "100,00"}, {true, "12,5", "7", "7", "13,38"},
        {false, "14,69", "19", "19", "12,34"}, {true, "100", "", "0,00", "100,00"},  {false, "", "19", "19", "0,00"},
        {true, "", "", "0,00", "0,00"},
    };
    // 12,5 at 7 % is 13.375, shown as 13,38; 14,69 ÷ 1.19 is 12.344…, shown as 12,34. An empty
    // rate comes back as 0,00 in the VAT field, and an empty amount converts to 0,00.
    for (const auto& c : cases) {
        const auto converted = c.netToGross ? NettoInBrutto(c.amount, c.vat) : BruttoInNetto(c.amount, c.vat);
        ASSERT_TRUE(converted) << c.amount;
        EXPECT_EQ(converted->vat, c.vatAfter) << c.amount;
        EXPECT_EQ(converted->result, c.result) << c.amount;
    }
    // A comma alone is refused as amount or as rate in either direction.
    EXPECT_FALSE(NettoInBrutto(",", "19"));
    EXPECT_FALSE(BruttoInNetto("10", ","));
}

}  // namespace
}  // namespace solvendix
