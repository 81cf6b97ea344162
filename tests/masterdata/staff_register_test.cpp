/*
 * Tests the staff register and the salary dates against real files in a temporary folder: parsing
 * of person numbers, unique numbers for new employees, deletion of an employee together with their
 * periods, refusal to write once the file no longer holds what was shown, quick failure when a
 * file has vanished, and the order of salary dates. Each test builds a Folder, which creates the
 * files first. Every change passes the index and the bytes that were shown, and the register
 * compares those bytes with the file before it writes anything.
 */
#include "masterdata/staff_register.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/date.h"
#include "masterdata/salary_date_record.h"
#include "masterdata/salary_dates.h"
#include "store/record_store.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using testing::TempFolder;

// Members are built in declaration order, so `folder` exists before `staff` and `dates` take its
// path in the initialiser list. The files are created at once so every test starts from empty,
// existing files.
struct Folder {
    Folder() : staff(folder.path() + "/"), dates(folder.path() + "/") {
        EXPECT_TRUE(staff.ensureFiles().hasValue());
        EXPECT_TRUE(dates.ensureFile().hasValue());
    }
    TempFolder folder;
    // One bound of 200 ms, passed to every read and write in these tests.
    BoundedWait wait{std::chrono::milliseconds(200)};
    StaffRegister staff;
    SalaryDates dates;

    // Reads the files directly rather than through the register, so the tests see exactly what was
    // written.
    std::vector<TGehaltRec> periods() { return *readRecords<TGehaltRec>(staff.periodPath(), wait); }
    std::vector<TPersonRec> people() { return *readRecords<TPersonRec>(staff.staffPath(), wait); }
};

// Only the number and the name are set; every other field keeps its default.
TPersonRec person(std::uint16_t number, const char* name) {
    TPersonRec p;
    p.P_Nr = number;
    p.P_Name = name;
    return p;
}

TGehaltRec period(std::uint16_t number, float gross) {
    TGehaltRec p;
    p.P_Nr = number;
    p.Gehalt = gross;
    return p;
}

TEST(PersonNumber, ParsedOrRefused) {
    struct Case {
        const char* text;
        // A negative number marks input that must be refused with `message`.
        int number;  // -1: refused
        std::string_view message;
    };
    // Leading zeros are accepted, 65535 is the largest number, and 65536 as well as a 21-digit
    // string are both refused as too large rather than wrapping round.
    for (const Case& c : std::vector<Case>{{"0", 0, {}},
                                           {"65535", 65535, {}},
                                           {"00042", 42, {}},
                                           {"", -1, kMissingNumberMessage},
                                           {"65536", -1, kNumberTooLargeMessage},
                                           {"123456789012345678901", -1, kNumberTooLargeMessage}}) {
        const auto parsed = parsePersonNumber(c.text);
        if (c.number < 0) {
            ASSERT_FALSE(parsed.hasValue()) << c.text;
            EXPECT_EQ(parsed.error().message, c.message) << c.text;
        } else {
            ASSERT_TRUE(parsed.hasValue()) << c.text;
            EXPECT_EQ(*parsed, c.number);
        }
    }
    // A trailing letter is refused; its message is not checked here.
    EXPECT_FALSE(parsePersonNumber("1a").hasValue());
}

TEST(StaffRegister, NewEmployeesKeepTheirNumbersUnique) {
    Folder f;
    // The index is the new record's position in the file: 0, then 1.
    EXPECT_EQ(f.staff.addPerson(person(7, "Anna"), f.wait)->index, 0u);
    EXPECT_EQ(f.staff.addPerson(person(8, "Bert"), f.wait)->index, 1u);
    // The file's bytes are kept so that the refused duplicate can be shown to have written
    // nothing.
    const Bytes before = f.folder.read("Personal1.dat");
    EXPECT_EQ(f.staff.addPerson(person(7, "Carla"), f.wait)->outcome, ChangeOutcome::DuplicateNumber);
    EXPECT_EQ(f.folder.read("Personal1.dat"), before);

    // A change may take a number that exists: only new employees are checked.
    const auto shown = f.staff.personAt(1, f.wait);
    ASSERT_TRUE(shown.hasValue());
    EXPECT_EQ(f.staff.changePerson(1, shown->bytes, person(7, "Bert"), f.wait)->outcome, ChangeOutcome::Done);
    EXPECT_EQ(f.people()[1].P_Nr, 7);
}

TEST(StaffRegister, DeletingAnEmployeeRemovesAllTheirPeriodsAndNoOther) {
    Folder f;
    for (auto [number, name] : {std::pair{1, "Anna"}, std::pair{2, "Bert"}, std::pair{3, "Carla"}})
        ASSERT_TRUE(f.staff.addPerson(person(static_cast<std::uint16_t>(number), name), f.wait).hasValue());
    // Bert (2) gets four periods, Anna (1) and Carla (3) one each; gross is 100 × (i + 1), so
    // Anna's is 200 and Carla's 400.
    const int numbers[] = {2, 1, 2, 3, 2, 2};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(f.staff.addPeriod(period(static_cast<std::uint16_t>(numbers[i]), 100.0f * (i + 1)), f.wait));
    EXPECT_EQ(f.staff.periodsOf(2, f.wait)->size(), 4u);

    const auto bert = f.staff.personAt(1, f.wait);
    const auto erased = f.staff.erasePerson(1, bert->bytes, f.wait);
    ASSERT_TRUE(erased.hasValue());
    EXPECT_EQ(erased->outcome, ChangeOutcome::Done);
    // The returned index is the employee to show next: Carla has moved up into position 1.
    EXPECT_EQ(erased->index, 1u);
    const auto people = f.people();
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].P_Name, "Anna");
    EXPECT_EQ(people[1].P_Name, "Carla");
    const auto left = f.periods();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].P_Nr, 1);
    EXPECT_EQ(left[0].Gehalt, 200.0f);
    EXPECT_EQ(left[1].P_Nr, 3);
    EXPECT_EQ(left[1].Gehalt, 400.0f);

    // The last employee: the one shown afterwards is the new last one.
    const auto carla = f.staff.personAt(1, f.wait);
    // Erasing the last record leaves index 0 (Anna) to be shown, and only Anna's period remains.
    EXPECT_EQ(f.staff.erasePerson(1, carla->bytes, f.wait)->index, 0u);
    EXPECT_EQ(f.periods().size(), 1u);
}

TEST(StaffRegister, ChangesOfARecordChangedElsewhereWriteNothing) {
    Folder f;
    ASSERT_TRUE(f.staff.addPerson(person(1, "Anna"), f.wait).hasValue());
    ASSERT_TRUE(f.staff.addPeriod(period(1, 100), f.wait));
    ASSERT_TRUE(f.staff.addPeriod(period(1, 200), f.wait));
    const auto anna = f.staff.personAt(0, f.wait);
    const auto shownPeriods = f.staff.periodsOf(1, f.wait);
    // Another workstation changes both files.
    (void)writeRecords(f.staff.staffPath(), std::vector<TPersonRec>{person(1, "Anna Neu")}, f.wait);
    (void)writeRecords(f.staff.periodPath(), std::vector<TGehaltRec>{period(1, 200), period(1, 100)}, f.wait);
    // Snapshots taken after the outside change, to prove that the four refused changes below write
    // nothing.
    const Bytes staffBefore = f.folder.read("Personal1.dat");
    const Bytes periodsBefore = f.folder.read("Personal2.dat");

    EXPECT_EQ(f.staff.changePerson(0, anna->bytes, person(1, "X"), f.wait)->outcome, ChangeOutcome::ChangedElsewhere);
    EXPECT_EQ(f.staff.erasePerson(0, anna->bytes, f.wait)->outcome, ChangeOutcome::ChangedElsewhere);
    const ShownPeriod& first = (*shownPeriods)[0];
    EXPECT_EQ(f.staff.changePeriod(first.position, first.bytes, period(1, 5), f.wait).value(),
              ChangeOutcome::ChangedElsewhere);
    EXPECT_EQ(f.staff.erasePeriod(first.position, first.bytes, f.wait).value(), ChangeOutcome::ChangedElsewhere);
    EXPECT_EQ(f.folder.read("Personal1.dat"), staffBefore);
    EXPECT_EQ(f.folder.read("Personal2.dat"), periodsBefore);
}

TEST(StaffRegister, AVanishedFileIsReportedNotWaitedFor) {
    Folder f;
    std::filesystem::remove(f.staff.periodPath());
    std::filesystem::remove(f.dates.path());
    const auto start = std::chrono::steady_clock::now();
    // The error names the missing file; the check below shows it was not created again.
    const auto added = f.staff.addPeriod(period(1, 1), f.wait);
    ASSERT_FALSE(added.hasValue());
    EXPECT_NE(added.error().message.find("Personal2.dat"), std::string::npos) << added.error().message;
    EXPECT_FALSE(f.dates.add(1, f.wait).hasValue());
    // Staying under 150 ms, less than the 200 ms bound, shows that neither call waited for a file
    // that had gone.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_FALSE(std::filesystem::exists(f.staff.periodPath()));
}

TEST(SalaryDates, KeptInExchangeSortOrder) {
    Folder f;
    const double feb28 = dayNumberOf(2007, 2, 28) + 0.5, mar31 = dayNumberOf(2007, 3, 31) + 0.5;
    // A different fraction of the day, so the order is not decided by the whole day alone.
    const double mar15 = dayNumberOf(2007, 3, 15) + 0.25;
    ASSERT_TRUE(f.dates.add(mar31, f.wait).hasValue());
    ASSERT_TRUE(f.dates.add(feb28, f.wait).hasValue());
    const auto added = f.dates.add(mar15, f.wait);
    ASSERT_TRUE(added.hasValue());
    EXPECT_EQ(added->dates, (std::vector<double>{feb28, mar15, mar31}));
    EXPECT_EQ(*f.dates.read(f.wait), added->dates);
    // Adding the same date again keeps both copies next to each other.
    EXPECT_EQ(f.dates.add(mar15, f.wait)->dates, (std::vector<double>{feb28, mar15, mar15, mar31}));

    // The erase names the position and the value expected there; position 1 holds one of the two
    // equal dates, so it is removed.
    const auto erased = f.dates.erase(1, mar15, f.wait);
    EXPECT_EQ(erased->dates, (std::vector<double>{feb28, mar15, mar31}));
    EXPECT_FALSE(erased->changedElsewhere);
    // Position 0 holds the earlier date, not the one given, so the erase is refused as changed
    // elsewhere and all three dates stay.
    const auto refused = f.dates.erase(0, mar31, f.wait);
    EXPECT_TRUE(refused->changedElsewhere);
    EXPECT_EQ(refused->dates.size(), 3u);
    // 24 bytes are the three remaining dates at eight bytes each.
    EXPECT_EQ(f.folder.read("GZD.dat").size(), 24u);
}

}  // namespace
}  // namespace solvendix
