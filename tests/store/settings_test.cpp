/*
 * Checks the settings file and the version record, each test in its own TempFolder. It covers
 * creating the settings file with defaults and reading it back, and the data-folder lookup. It
 * also covers the German error texts for a missing or wrongly sized file, and the folder check.
 * The last groups cover how typed amounts are formatted into fixed-width text fields, and when
 * Version.dat is written anew.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "store/record_file.h"
#include "store/version_record.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

using testing::TempFolder;

TEST(Settings, CreatedWithDefaultsAndReadBack) {
    TempFolder folder;
    ASSERT_TRUE(Ini_File_erstellen(folder.path()));
    // The created file holds one 288-byte record, which readSettings accepts below; a later test
    // shows a 100-byte file being refused.
    EXPECT_EQ(folder.read("Solvendix.ini").size(), 288u);
    const auto settings = readSettings(folder.path());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Datenverzeichnis, folder.path() + "/SolvendixDaten");
    EXPECT_EQ(settings->Wochenbeginn, 2);
    // Wochenbeginn and Bundesland are indexes into the name tables; the default index 2 picks
    // Montag.
    EXPECT_EQ(kWeekdays[settings->Wochenbeginn], "Montag");
    EXPECT_EQ(kFederalStates[settings->Bundesland], "Baden-Württemberg");
    // Unlike the Datenverzeichnis field above, VZ_lesen returns the data folder with a separator
    // already appended, ready for file names.
    EXPECT_EQ(*VZ_lesen(folder.path()), folder.path() + "/SolvendixDaten/");
}

TEST(Settings, DataFolderLookupAppendsASeparatorEvenToOneThatEndsWithIt) {
    TempFolder folder;
    TIniRec settings = defaultSettings(folder.path());
    settings.Datenverzeichnis = folder.path() + "/";
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    const auto dataFolder = VZ_lesen(folder.path());
    ASSERT_TRUE(dataFolder);
    // The separator is appended whether or not one is there, so a folder stored as "path/" comes
    // back as "path//"; the file check below shows the doubled separator still resolves.
    EXPECT_EQ(*dataFolder, folder.path() + "//");
    folder.write("x.dat", Bytes(8, 1));
    EXPECT_TRUE(fileExists(*dataFolder + "x.dat"));
}

TEST(Settings, WrongSizeAndMissingFileAreReportedInGerman) {
    TempFolder folder;
    const auto missing = readSettings(folder.path());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("Solvendix.ini"), std::string::npos);
    folder.write("Solvendix.ini", Bytes(100, 0));
    const auto wrongSize = readSettings(folder.path());
    ASSERT_FALSE(wrongSize);
    // The message for a wrong size names the byte count actually found.
    EXPECT_NE(wrongSize.error().message.find("100 Bytes"), std::string::npos);
}

TEST(Settings, FolderCheck) {
    TempFolder folder;
    EXPECT_TRUE(folderCheck(folder.path()));
    EXPECT_FALSE(folderCheck(folder.path() + "/fehlt"));
    folder.write("datei", Bytes{1});
    // A regular file is not a folder, so it fails the check just as a missing path does.
    EXPECT_FALSE(folderCheck(folder.file("datei")));
}

TEST(Settings, AmountTextsAreFormattedAndCutToTheirField) {
    // Each case gives the typed text, the field width and the expected stored text, or nullptr
    // when the input must be refused; "100" becomes "100,00" and is cut to the five characters
    // "100,0", while "5000" in ten characters stays "5000,00" without padding.
    const struct {
        const char* typed;
        std::size_t width;
        const char* stored;
    } cases[] = {{"19", 5, "19,00"}, {"7,5", 5, "7,50"}, {"100", 5, "100,0"}, {"", 5, nullptr},
                 {",", 5, nullptr},  {"5000", 10, "5000,00"}};
    for (const auto& c : cases) {
        const auto text = settingsAmountText(c.typed, c.width);
        if (c.stored == nullptr) {
            ASSERT_FALSE(text) << c.typed;
            EXPECT_NE(text.error().message.find("kein gültiger Gleitkommawert"), std::string::npos);
        } else {
            ASSERT_TRUE(text) << c.typed;
            EXPECT_EQ(*text, c.stored);
        }
    }
}

TEST(Settings, AnOverdraftThatDoesNotFitTenCharactersIsRefused) {
    // Ten characters is the limit; this largest value fills it exactly, and one more digit before
    // the comma is refused with a message naming the overdraft.
    EXPECT_EQ(*overdraftText("9999999,99"), "9999999,99");
    const auto tooLong = overdraftText("10000000");
    ASSERT_FALSE(tooLong);
    EXPECT_NE(tooLong.error().message.find("Dispositionskredit"), std::string::npos);
}

TEST(VersionRecord, CreatedOnceAndRenewedOnlyForANewerProgramWithAnotherVersion) {
    TempFolder folder;
    // With no Version.dat yet, the first call creates the record from the given text and the
    // folder.
    const auto created = updateVersionRecord(folder.path(), "Version 1.0");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->VersionText, "Version 1.0");
    EXPECT_EQ(created->StartVerzeichnis, folder.path());
    EXPECT_EQ(created->ExeZeit, 0);  // no program file in the folder

    // Another version text but no newer program file: the record stays.
    EXPECT_EQ(updateVersionRecord(folder.path(), "Version 2.0")->VersionText, "Version 1.0");
    // A program file appears (newer than 0): the record is written anew.
    folder.write("solvendix", Bytes{1});
    // Now both conditions hold, a program file newer than the stored time 0 and a different text,
    // so the record is replaced.
    const auto renewed = updateVersionRecord(folder.path(), "Version 2.0");
    EXPECT_EQ(renewed->VersionText, "Version 2.0");
    EXPECT_GT(renewed->ExeZeit, 0);
    // Read back from disk to show the new record was written, not only returned.
    EXPECT_EQ(decodeRecord<TVersionRec>(folder.read("Version.dat")).VersionText, "Version 2.0");
}

}  // namespace
}  // namespace solvendix
