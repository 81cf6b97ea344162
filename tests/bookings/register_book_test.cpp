/*
 * Exercises RegisterBook, which keeps one register member's fixed-size records in a file in the
 * data folder and saves new lines, saves changed lines, deletes and sorts them by payment or
 * document day. Every change of an existing line passes the record bytes the window showed, so the
 * book can tell that the line was moved or changed elsewhere. The returned update carries the row
 * to select and the file content as written. A reference model that replays the whole-file
 * procedure checks that the book's sparing writes leave the same bytes, and inode checks tell
 * writes in place from replacements.
 */
#include "bookings/register_book.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bookings/register_records.h"
#include "core/exchange_sort.h"
#include "store/record_file.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// Document date and payment day both get the key, so either sort key puts the line in the same
// place.
RegisterLine line(const std::string& text, double key, double net = 10) {
    RegisterLine l;
    l.text = text;
    l.documentDate = key;
    l.payDay = key;
    l.net = net;
    return l;
}

// A failed read is reported and gives an empty list, so the caller's comparison fails too.
std::vector<std::string> texts(const RegisterBook& book, FileWait& wait) {
    auto lines = book.read(wait);
    EXPECT_TRUE(lines) << (lines ? "" : lines.error().message);
    std::vector<std::string> out;
    if (!lines) return out;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        EXPECT_EQ((*lines)[i].number, i + 1) << "running numbers are positions + 1";
        out.push_back((*lines)[i].text);
    }
    return out;
}

using Texts = std::vector<std::string>;

class RegisterBookTest : public ::testing::Test {
protected:
    // The bytes of line `number` as a window shows them.
    Bytes shown(const RegisterBook& book, std::int64_t number) {
        const Bytes content = folder.read(std::string(book.member().fileName));
        const std::size_t size = book.recordSize();
        const std::size_t at = static_cast<std::size_t>(number - 1) * size;
        if (number < 1 || at + size > content.size()) return Bytes(size, 0);
        return Bytes(content.begin() + static_cast<std::ptrdiff_t>(at),
                     content.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    // Expects success without a conflict; 999 is returned on failure so that the caller's expected
    // row cannot match.
    std::size_t erase(const RegisterBook& book, std::int64_t number) {
        const auto update = book.erase(number, shown(book, number), wait);
        EXPECT_TRUE(update && !update->changedElsewhere);
        return update ? update->rowToSelect : 999;
    }

    TempFolder folder;
    std::string dataFolder = folder.path() + "/";
    // Each file access waits at most 200 ms.
    BoundedWait wait{200ms};
};

TEST_F(RegisterBookTest, SaveSortAndDeleteBehaveAlikeInEveryMember) {
    // Runs over every member, so each record layout and file is checked.
    for (const RegisterMember& member : registerMembers()) {
        SCOPED_TRACE(std::string(member.windowClass));
        const RegisterBook book(member, dataFolder);
        ASSERT_TRUE(book.ensureFile());
        EXPECT_TRUE(texts(book, wait).empty());

        // Equal keys are never exchanged with each other: B1 B2 A ends as A B2 B1.
        EXPECT_EQ(book.saveNew(line("B1", 40002.5), SortKey::PayDay, wait)->rowToSelect, 1u);
        EXPECT_EQ(book.saveNew(line("B2", 40002.5), SortKey::PayDay, wait)->rowToSelect, 2u);
        // The expected row is 3 although "A" sorts to the front.
        const auto third = book.saveNew(line("A", 40001.5), SortKey::PayDay, wait);
        EXPECT_EQ(third->rowToSelect, 3u);
        // The content in the update is compared with the bytes on disk after the write.
        EXPECT_EQ(third->content, folder.read(std::string(member.fileName))) << "the update is the file as written";
        EXPECT_EQ(texts(book, wait), (Texts{"A", "B2", "B1"}));

        // A changed line keeps its number until the sort moves it.
        ASSERT_TRUE(book.saveChanged(2, shown(book, 2), line("B2 früher", 40000), SortKey::PayDay, wait));
        EXPECT_EQ(texts(book, wait), (Texts{"B2 früher", "A", "B1"}));

        EXPECT_EQ(erase(book, 3), 2u) << "deleting the last row selects the new last row";
        EXPECT_EQ(texts(book, wait), (Texts{"B2 früher", "A"}));
        EXPECT_EQ(erase(book, 1), 1u) << "the row that moved up is selected";
        EXPECT_EQ(texts(book, wait), (Texts{"A"}));
        EXPECT_EQ(erase(book, 1), 0u) << "nothing left to select";
        // Deleting the last line leaves an empty file, not a missing one.
        EXPECT_TRUE(folder.read(std::string(member.fileName)).empty());
    }
}

// The two lines cross: "später Beleg" has the later document date but the earlier payment day, so
// the two keys give opposite orders.
TEST_F(RegisterBookTest, TheSortKeyDecidesTheOrderWhereTheMemberHasASortGroup) {
    const struct {
        const char* windowClass;
        Texts byDocumentDate;
    } cases[] = {
        {"TForm_Raumkosten", {"früher Beleg", "später Beleg"}},
        {"TForm_K_Werte", {"früher Beleg", "später Beleg"}},
        // Without a sort group the register always sorts by its one date.
        {"TForm_Zinsertrag", {"später Beleg", "früher Beleg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        const RegisterBook book(registerMember(c.windowClass), dataFolder);
        ASSERT_TRUE(book.ensureFile());
        RegisterLine late = line("später Beleg", 40010);
        late.payDay = 40001;
        RegisterLine early = line("früher Beleg", 40001);
        early.payDay = 40010;
        ASSERT_TRUE(book.saveNew(early, SortKey::PayDay, wait));
        ASSERT_TRUE(book.saveNew(late, SortKey::PayDay, wait));
        EXPECT_EQ(texts(book, wait), (Texts{"später Beleg", "früher Beleg"}));
        // For a member without a sort group the order stays as it was under the payment day.
        ASSERT_TRUE(book.sort(SortKey::DocumentDate, wait));
        EXPECT_EQ(texts(book, wait), c.byDocumentDate);
        ASSERT_TRUE(book.sort(SortKey::PayDay, wait));
        EXPECT_EQ(texts(book, wait), (Texts{"später Beleg", "früher Beleg"}));
    }
}

// 120 characters of text and comment and 30 of status exceed every width; a width of 0 means the
// member keeps no such field and reads it back empty.
TEST_F(RegisterBookTest, TextsAreStoredCutToTheirFieldWidths) {
    const struct {
        const char* windowClass;
        std::size_t text, comment, status;
    } cases[] = {
        {"TForm_Raumkosten", 80, 0, 0},    {"TForm_Versicherung", 100, 0, 0}, {"TForm_WerbeReise", 80, 80, 0},
        {"TForm_sonst_Erlos", 80, 80, 10}, {"TForm_Zinsertrag", 70, 0, 20},   {"TForm_Kredit", 70, 0, 0},
        {"TForm_K_Werte", 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        const RegisterBook book(registerMember(c.windowClass), dataFolder);
        ASSERT_TRUE(book.ensureFile());
        // The helper's key 40000 serves as both dates; only the texts matter here.
        RegisterLine l = line(std::string(120, 'x'), 40000);
        l.comment = std::string(120, 'y');
        l.status = std::string(30, 'z');
        ASSERT_TRUE(book.saveNew(l, SortKey::PayDay, wait));
        const auto stored = book.read(wait);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->at(0).text, std::string(c.text, 'x'));
        EXPECT_EQ(stored->at(0).comment, std::string(c.comment, 'y'));
        EXPECT_EQ(stored->at(0).status, std::string(c.status, 'z'));
    }
}

// The costs register stores its amounts as single and the loan register as double, so the same
// value reads back differently.
TEST_F(RegisterBookTest, AmountsKeepTheirStoredPrecision) {
    const RegisterBook costs(registerMember("TForm_Raumkosten"), dataFolder);
    const RegisterBook loans(registerMember("TForm_Kredit"), dataFolder);
    for (const RegisterBook* book : {&costs, &loans}) ASSERT_TRUE(book->ensureFile());
    RegisterLine l = line("x", 40000, 1234.5);
    l.vat = 19;
    l.gross = 1469.055;
    ASSERT_TRUE(costs.saveNew(l, SortKey::PayDay, wait));
    ASSERT_TRUE(loans.saveNew(line("x", 40000, 0.1), SortKey::PayDay, wait));
    // 1469.055 reads back as the float nearest to it.
    EXPECT_EQ(costs.read(wait)->at(0).gross, static_cast<double>(1469.055f));
    // The grid shows amounts with a comma and two places, so the stored gross appears as 1469,06;
    // day 40000 is shown as the date in the second and last column.
    EXPECT_EQ(rowTexts(costs.member(), costs.read(wait)->at(0)),
              (Texts{"1", "06.07.2009", "x", "1234,50", "19,00", "1469,06", "06.07.2009"}));
    EXPECT_EQ(loans.read(wait)->at(0).net, 0.1);
}

// The file is filled with kRegisterCapacity zeroed records, the most a register holds.
TEST_F(RegisterBookTest, ANewLineIntoAFullRegisterIsRefused) {
    const RegisterBook book(registerMember("TForm_Kredit"), dataFolder);
    folder.write("Kredit.dat", Bytes(kRegisterCapacity * TZahlungRec::kSize, 0));
    const auto saved = book.saveNew(line("zu viel", 40000), SortKey::PayDay, wait);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("ist voll"), std::string::npos);
    // The refused save leaves the size unchanged: nothing was appended.
    EXPECT_EQ(folder.read("Kredit.dat").size(), kRegisterCapacity * TZahlungRec::kSize);
}

TEST_F(RegisterBookTest, ALineMovedOrChangedElsewhereIsNeitherChangedNorDeleted) {
    const RegisterBook book(registerMember("TForm_Rep"), dataFolder);
    ASSERT_TRUE(book.ensureFile());
    ASSERT_TRUE(book.saveNew(line("a", 40001), SortKey::PayDay, wait));
    ASSERT_TRUE(book.saveNew(line("b", 40002), SortKey::PayDay, wait));
    const Bytes shownB = shown(book, 2);
    // Another workstation saves a line that sorts in front: "b" is now line 3.
    ASSERT_TRUE(book.saveNew(line("früh", 40000), SortKey::PayDay, wait));
    const Bytes before = folder.read("RepInst.dat");

    const auto erased = book.erase(2, shownB, wait);
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->changedElsewhere);
    // The conflict answer still points to where "b" now stands, and the content is the unchanged
    // file.
    EXPECT_EQ(erased->rowToSelect, 3u) << "the line the user chose, at its new place";
    EXPECT_EQ(erased->content, before);
    const auto changed = book.saveChanged(2, shownB, line("b neu", 40002), SortKey::PayDay, wait);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->changedElsewhere);
    // Numbers 0 and 4 lie outside the three lines and count as changed elsewhere too.
    for (const std::int64_t number : {0, 4}) {
        const auto outside = book.erase(number, shownB, wait);
        ASSERT_TRUE(outside);
        EXPECT_TRUE(outside->changedElsewhere);
    }
    EXPECT_EQ(folder.read("RepInst.dat"), before) << "nothing was written";

    // Changed in place elsewhere (same position, other bytes): gone for the window.
    const Bytes shownA = shown(book, 2);
    ASSERT_TRUE(book.saveChanged(2, shownA, line("a anders", 40001), SortKey::PayDay, wait));
    const auto stale = book.erase(2, shownA, wait);
    ASSERT_TRUE(stale);
    EXPECT_TRUE(stale->changedElsewhere);
    EXPECT_EQ(stale->rowToSelect, 0u);
    EXPECT_EQ(texts(book, wait), (Texts{"früh", "a anders", "b"}));
}

// No file was created for this member, so the read reports the file name instead of waiting.
TEST_F(RegisterBookTest, AFileThatVanishedGivesAMessageInsteadOfAWait) {
    const RegisterBook book(registerMember("TForm_Kfz"), dataFolder);
    const auto read = book.read(wait);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("KfzKosten.dat"), std::string::npos);
    EXPECT_FALSE(book.saveNew(line("a", 40000), SortKey::PayDay, wait));
    EXPECT_FALSE(fileExists(book.path())) << "saving never creates the file";
}

// The full procedure as a window did it before changes were written sparingly:
// read every record, change, sort, renumber, write the whole file.
struct FullProcedure {
    // Records in file order; each lfd_Nr is its position + 1 after renumbering.
    std::vector<TKostenRec> records;

    // The exchange sort's order on the payment day, then renumbered; a file of
    // at most one record stays as it is.
    void sort() {
        // Keys are gathered on the payment day, and the sort's order of source positions rebuilds
        // the list.
        if (records.size() <= 1) return;
        std::vector<double> days;
        for (const TKostenRec& r : records) days.push_back(r.Tag_der_Zahlung);
        std::vector<TKostenRec> sorted;
        for (const std::size_t from : exchangeSortOrderByKey(days)) sorted.push_back(records[from]);
        records = std::move(sorted);
        renumber(records);
    }
    void saveNew(TKostenRec record) {
        // A new record is numbered after the last, appended and then sorted into place.
        record.lfd_Nr = static_cast<std::uint16_t>(records.size() + 1);
        records.push_back(record);
        sort();
    }
    void saveChanged(std::size_t number, TKostenRec record) {
        // A changed record keeps its number and replaces the record at that position before
        // sorting.
        record.lfd_Nr = static_cast<std::uint16_t>(number);
        records[number - 1] = record;
        sort();
    }
    void erase(std::size_t number) {
        // A deletion closes the gap and renumbers, but does not sort.
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(number - 1));
        renumber(records);
    }
};

// Random files and actions, from a fixed seed so that any failing round repeats, must leave the
// bytes of the reference model.
TEST_F(RegisterBookTest, SparingWritesLeaveTheBytesOfTheFullProcedure) {
    const RegisterBook book(registerMember("TForm_Raumkosten"), dataFolder);
    const std::string path = folder.file("Raumkosten.dat");
    std::mt19937 random(20241214);
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto randomLine = [&](std::uint32_t number) {
        // Only six distinct days occur, so equal keys are common and the exchange order is tested.
        RegisterLine l = line("L" + std::to_string(pick(1000)), 40000 + static_cast<double>(pick(6)), pick(500));
        l.number = number;
        l.vat = 19;
        return l;
    };
    // A replaced file gets a new inode, a write in place keeps it; if stat fails the number stays
    // 0.
    const auto inode = [&path] {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    };
    int replaced = 0;
    int inPlace = 0;
    for (int round = 0; round < 300; ++round) {
        // A file as the window leaves it, sorted by payment day, or now and then one in another order.
        FullProcedure full;
        const std::size_t count = pick(8);
        for (std::size_t i = 0; i < count; ++i) {
            const Bytes record = book.recordOf(randomLine(static_cast<std::uint32_t>(i + 1)));
            full.records.push_back(decodeRecord<TKostenRec>(record));
        }
        // One file in four is left in saving order, so the book also meets files that are not
        // sorted.
        if (pick(4) != 0) full.sort();
        folder.write("Raumkosten.dat", encodeRecords(full.records));
        const ino_t before = inode();

        const RegisterLine changed = randomLine(0);
        // An empty file allows only a new line; otherwise the line number ranges over 1..count.
        const std::size_t action = count == 0 ? 0 : pick(3);
        const std::size_t number = count == 0 ? 0 : pick(count) + 1;
        const Bytes shown = count == 0 ? Bytes{} : this->shown(book, static_cast<std::int64_t>(number));
        Expected<RegisterUpdate> update = Error{};
        if (action == 0) {
            update = book.saveNew(changed, SortKey::PayDay, wait);
            // The model gets the record as the book encodes it, so cuts and precision match on
            // both sides.
            full.saveNew(decodeRecord<TKostenRec>(book.recordOf(changed)));
        } else if (action == 1) {
            update = book.saveChanged(static_cast<std::int64_t>(number), shown, changed, SortKey::PayDay, wait);
            full.saveChanged(number, decodeRecord<TKostenRec>(book.recordOf(changed)));
        } else {
            update = book.erase(static_cast<std::int64_t>(number), shown, wait);
            full.erase(number);
        }
        ASSERT_TRUE(update) << update.error().message;
        ASSERT_FALSE(update->changedElsewhere);
        const Bytes expected = encodeRecords(full.records);
        // The round and action are printed so that a failing case can be found again.
        ASSERT_EQ(folder.read("Raumkosten.dat"), expected) << "round " << round << ", action " << action;
        ASSERT_EQ(update->content, expected);
        (inode() == before ? inPlace : replaced) += 1;
    }
    // Both ways of writing were taken: appends, cuts and single records in place,
    // and whole replacements where lines moved.
    EXPECT_GT(inPlace, 50);
    EXPECT_GT(replaced, 50);
}

// Five lines on days 40000 to 40004; each following case must keep the file's inode.
TEST_F(RegisterBookTest, TheUsualSavesWriteInPlace) {
    const RegisterBook book(registerMember("TForm_Raumkosten"), dataFolder);
    ASSERT_TRUE(book.ensureFile());
    for (int day = 0; day < 5; ++day) ASSERT_TRUE(book.saveNew(line("L", 40000 + day), SortKey::PayDay, wait));
    const std::string path = folder.file("Raumkosten.dat");
    struct stat before {};
    ::stat(path.c_str(), &before);
    const struct {
        const char* what;
        std::function<bool()> action;
    } cases[] = {
        {"a line dated last is appended", [&] { return bool(book.saveNew(line("neu", 40010), SortKey::PayDay, wait)); }},
        {"a change that moves nothing rewrites one record",
         [&] { return bool(book.saveChanged(3, shown(book, 3), line("anders", 40002), SortKey::PayDay, wait)); }},
        {"deleting the last line cuts the file", [&] { return bool(book.erase(6, shown(book, 6), wait)); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.action()) << c.what;
        struct stat after {};
        ::stat(path.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    }
    EXPECT_EQ(texts(book, wait), (Texts{"L", "L", "anders", "L", "L"}));
}

// Accrual accounting sorts by document date, cash basis by payment day, neither leaves the opening
// order.
TEST(RegisterOpeningSorts, FollowTheAccountingMethod) {
    using Keys = std::vector<SortKey>;
    const struct {
        bool accrual, cashBasis;
        Keys keys;
    } cases[] = {
        {true, false, {SortKey::DocumentDate}},
        {false, true, {SortKey::PayDay}},
        {false, false, {}},
        {true, true, {SortKey::PayDay, SortKey::DocumentDate}},  // both flags: two sorts, the document date last
    };
    for (const auto& c : cases) {
        TIniRec settings;
        settings.Bilanzrecht = c.accrual;
        settings.EUeR = c.cashBasis;
        EXPECT_EQ(openingSortKeys(settings), c.keys);
    }
}

}  // namespace
}  // namespace solvendix
