/*
 * Checks PartnerBook on both partner files, customers and suppliers, through one parameterised
 * fixture that writes TKundeRec records into a TempFolder and reads their Firma names back. Each
 * action goes through a fresh PartnerBook. page shows one record together with its raw bytes
 * (shown), and erase and change take those bytes back so they can refuse to write when the file
 * changed in between. Outcomes tell a done write from a full, missing or elsewhere-changed file. A
 * last test checks the field table and the text round trip of partner records.
 */
#include "masterdata/partner_book.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;
using Names = std::vector<std::string>;

// Gives each record a town built from its name, so records differ in more than Firma.
TKundeRec partner(const std::string& firma) {
    TKundeRec r;
    r.Firma = firma;
    r.Ort = "12345 " + firma + "stadt";
    return r;
}

class PartnerBookTest : public ::testing::TestWithParam<PartnerKind> {
protected:
    PartnerBook book() const { return PartnerBook(partnerFile(GetParam()), folder.path() + "/"); }
    std::string fileName() const { return std::string(partnerFile(GetParam()).fileName); }
    void writeFile(const Names& names) const {
        std::vector<TKundeRec> records;
        for (const auto& name : names) records.push_back(partner(name));
        folder.write(fileName(), encodeRecords(records));
    }
    Names stored() const {
        Names names;
        for (const auto& r : decodeRecords<TKundeRec>(folder.read(fileName()))) names.push_back(r.Firma);
        return names;
    }
    // On an error the expectation fails and an empty page is returned, so the loop goes on to
    // report further cases.
    PartnerPage page(std::size_t number) {
        auto found = book().page(number, wait);
        EXPECT_TRUE(found) << (found ? "" : found.error().message);
        return found ? *found : PartnerPage{};
    }

    TempFolder folder;
    // Bound on waiting for the file; 200 ms keeps a blocked open from stalling the test.
    BoundedWait wait{200ms};
};

INSTANTIATE_TEST_SUITE_P(BothFiles, PartnerBookTest,
                         ::testing::Values(PartnerKind::Customer, PartnerKind::Supplier),
                         [](const auto& info) { return info.param == PartnerKind::Customer ? "Kunden" : "Lieferanten"; });

TEST_P(PartnerBookTest, PagingReadsTheAskedRecordAndTellsWhereItStands) {
    struct Case {
        Names file;
        std::size_t asked;
        std::size_t number;
        bool next;
        bool previous;
    };
    // An asked number below 1 shows the first record and one above the count shows the last. The
    // count stays the file's size.
    const Case cases[] = {
        {{"A"}, 1, 1, false, false},
        {{"A", "B", "C"}, 1, 1, true, false},
        {{"A", "B", "C"}, 2, 2, true, true},
        {{"A", "B", "C"}, 3, 3, false, true},
        {{"A", "B", "C"}, 0, 1, true, false},  // before the first: the first
        {{"A", "B", "C"}, 7, 3, false, true},  // the file shrank meanwhile: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.file.size()) + " records, asked " + std::to_string(c.asked));
        writeFile(c.file);
        const PartnerPage p = page(c.asked);
        EXPECT_EQ(p.state, PartnerFileState::Shown);
        EXPECT_EQ(p.number, c.number);
        EXPECT_EQ(p.count, c.file.size());
        EXPECT_EQ(p.record().Firma, c.file[c.number - 1]);
        EXPECT_EQ(p.hasNext(), c.next);
        EXPECT_EQ(p.hasPrevious(), c.previous);
    }
}

TEST_P(PartnerBookTest, AMissingOrEmptyFileIsToldApart) {
    // With no file the state is Missing; with a zero-length file it is Empty.
    EXPECT_EQ(page(1).state, PartnerFileState::Missing);
    EXPECT_FALSE(std::filesystem::exists(folder.file(fileName()))) << "showing creates nothing";
    writeFile({});
    EXPECT_EQ(page(1).state, PartnerFileState::Empty);
}

TEST_P(PartnerBookTest, ANewRecordGoesIntoAMissingFileAsItWasTyped) {
    TKundeRec r = partner("Müller & Söhne GmbH");
    r.Mail = std::string(60, 'm');  // longer than its 50 characters
    r.Konto = "1234567890";
    // Appending to a missing file creates it holding exactly one record of TKundeRec::kSize bytes.
    // Text longer than a field is cut to its 50 characters, and untouched fields read back empty.
    const auto appended = book().append(r, wait);
    ASSERT_TRUE(appended) << appended.error().message;
    EXPECT_EQ(appended->outcome, PartnerOutcome::Done);
    const Bytes bytes = folder.read(fileName());
    ASSERT_EQ(bytes.size(), TKundeRec::kSize);
    const TKundeRec back = decodeRecord<TKundeRec>(bytes);
    EXPECT_EQ(back.Firma, "Müller & Söhne GmbH");
    EXPECT_EQ(back.Mail, std::string(50, 'm'));
    EXPECT_EQ(back.Konto, "1234567890");
    EXPECT_EQ(back.Ansprech, "");

    ASSERT_TRUE(book().append(partner("Zweite"), wait));
    EXPECT_EQ(stored(), (Names{"Müller & Söhne GmbH", "Zweite"})) << "new records go to the end";
}

TEST_P(PartnerBookTest, AFullFileTakesNoMore) {
    const std::string path = folder.file(fileName());
    writeFile({"A"});
    // resize_file pads with zero bytes, giving a file of exactly kMaxCustomerRecords records. The
    // same limit is checked for suppliers.
    std::filesystem::resize_file(path, kMaxCustomerRecords * TKundeRec::kSize);
    const auto appended = book().append(partner("zu viel"), wait);
    ASSERT_TRUE(appended) << appended.error().message;
    EXPECT_EQ(appended->outcome, PartnerOutcome::Full);
    EXPECT_EQ(std::filesystem::file_size(path), kMaxCustomerRecords * TKundeRec::kSize);

    // One record below the limit the append still succeeds and becomes the last page, number
    // kMaxCustomerRecords.
    std::filesystem::resize_file(path, (kMaxCustomerRecords - 1) * TKundeRec::kSize);
    const auto last = book().append(partner("der letzte"), wait);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->outcome, PartnerOutcome::Done);
    EXPECT_EQ(page(kMaxCustomerRecords).record().Firma, "der letzte");
}

TEST_P(PartnerBookTest, DeletingMovesTheLaterRecordsUp) {
    struct Case {
        Names file;
        std::size_t number;
        Names left;
    };
    // Deletes the middle, last, first or only record; deleting the only record leaves an empty
    // list.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, 2, {"A", "C", "D"}},
        {{"A", "B", "C"}, 3, {"A", "B"}},
        {{"A", "B", "C"}, 1, {"B", "C"}},
        {{"A"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delete " + std::to_string(c.number) + " of " + std::to_string(c.file.size()));
        writeFile(c.file);
        // The shown bytes come from paging to the same record first.
        const auto erased = book().erase(c.number, page(c.number).shown, wait);
        ASSERT_TRUE(erased) << erased.error().message;
        EXPECT_EQ(erased->outcome, PartnerOutcome::Done);
        EXPECT_EQ(stored(), c.left);
    }
}

TEST_P(PartnerBookTest, AChangeRewritesOnlyItsRecordAndMayEmptyTheName) {
    writeFile({"A", "B", "C"});
    const Bytes before = folder.read(fileName());
    TKundeRec changed = partner("");
    changed.Tel = "0123 4567";
    const auto done = book().change(2, page(2).shown, changed, wait);
    ASSERT_TRUE(done) << done.error().message;
    EXPECT_EQ(done->outcome, PartnerOutcome::Done);
    EXPECT_EQ(stored(), (Names{"A", "", "C"}));
    const Bytes after = folder.read(fileName());
    ASSERT_EQ(after.size(), before.size());
    // The size is unchanged and the first and third records are byte-identical, so only record 2
    // was rewritten.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + TKundeRec::kSize, after.begin()));
    EXPECT_TRUE(std::equal(before.end() - TKundeRec::kSize, before.end(), after.end() - TKundeRec::kSize));
    EXPECT_EQ(page(2).record().Tel, "0123 4567");
}

// Another workstation changed the file between showing and acting: nothing is
// written, and the shown record is found where it stands now.
TEST_P(PartnerBookTest, ChangesAndDeletesActOnlyOnTheRecordShown) {
    struct Case {
        const char* what;
        Names meanwhile;  // the file when the action comes
        std::size_t foundAt;
    };
    // B was shown as record 2. foundAt is its position in the file now, counting from 1, or 0 when
    // no record matches the shown bytes, as after a change or an emptying.
    const Case cases[] = {
        {"an earlier record was deleted", {"B", "C"}, 1},
        {"the record was deleted", {"A", "C"}, 0},
        {"the record was changed", {"A", "B2", "C"}, 0},
        {"the file was emptied", {}, 0},
    };
    for (const bool erasing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(erasing ? "erase: " : "change: ") + c.what);
            writeFile({"A", "B", "C"});
            const Bytes shownB = page(2).shown;
            writeFile(c.meanwhile);
            const auto result = erasing ? book().erase(2, shownB, wait)
                                        : book().change(2, shownB, partner("neu"), wait);
            ASSERT_TRUE(result) << result.error().message;
            EXPECT_EQ(result->outcome, PartnerOutcome::ChangedElsewhere);
            EXPECT_EQ(result->foundAt, c.foundAt);
            // In each case the file stays as the other workstation left it.
            EXPECT_EQ(stored(), c.meanwhile);
        }
    }
}

TEST_P(PartnerBookTest, AFileThatVanishedIsReportedAsMissing) {
    writeFile({"A", "B"});
    const Bytes shown = page(1).shown;
    // The file vanishes after showing, and both actions then report Missing.
    std::filesystem::remove(folder.file(fileName()));
    const auto erased = book().erase(1, shown, wait);
    ASSERT_TRUE(erased);
    EXPECT_EQ(erased->outcome, PartnerOutcome::Missing);
    const auto changed = book().change(1, shown, partner("X"), wait);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->outcome, PartnerOutcome::Missing);
    EXPECT_FALSE(std::filesystem::exists(folder.file(fileName()))) << "nothing is created by a change";
}

TEST(PartnerFileTest, FieldsFollowTheRecordAndTheirTextsRoundTrip) {
    // Supplier fields follow TKundeRec's layout in name and length. Labels differ between the
    // kinds, as field 6 shows.
    const auto fields = partnerFile(PartnerKind::Supplier).fields();
    const auto layout = fieldsOf<TKundeRec>();
    ASSERT_EQ(fields.size(), layout.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, layout[i].name);
        EXPECT_EQ(fields[i].maxChars, layout[i].maxChars);
    }
    EXPECT_EQ(fields[6].label, "E-Mail");
    EXPECT_EQ(partnerFile(PartnerKind::Customer).fields()[6].label, "E-Mail Adresse:");

    const std::vector<std::string> texts = {"F", "A", "Adr", "Ort", "Tel", "Fax", "Mail", "Bank", "BLZ", "Konto"};
    // Ten texts in field order turn into a record and back unchanged.
    EXPECT_EQ(partnerTexts(partnerRecord(texts)), texts);
    // Window class names map onto the same partnerFile object, compared by address.
    EXPECT_EQ(&partnerFileOfWindow("TForm_Lieferanten_anz"), &partnerFile(PartnerKind::Supplier));
    EXPECT_EQ(&partnerFileOfWindow("TForm_Kunde_neu"), &partnerFile(PartnerKind::Customer));
}

}  // namespace
}  // namespace solvendix
