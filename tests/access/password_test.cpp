/*
 * Checks the password encoding, the default password file with its two passwords, in-place
 * password changes and the menu rights for limited and full access. Stored encodings are only
 * compared through passwordMatches.
 */
#include "access/password.h"

#include <gtest/gtest.h>

#include "access/menu_rights.h"
#include "support/temp_folder.h"

namespace solvendix {
namespace {

TEST(PasswordEncoding, DigitsOfTwentyTwoTimesTheCodePlusOne) {
    // Each character becomes the decimal digits of 22 × code + 1: a is 97 and gives 2135, b gives
    // 2157 and c gives 2179.
    EXPECT_EQ(Codierung_F("abc"), "213521572179");
    EXPECT_EQ(Codierung_F("a"), "2135");
    EXPECT_EQ(Codierung_F("A"), "1431");
    EXPECT_EQ(Codierung_F(""), "");
    // The umlaut is encoded as the single code 0xE4, so the result is one number rather than one
    // per UTF-8 byte.
    EXPECT_EQ(Codierung_F("ä"), std::to_string(22 * 0xE4 + 1));
    // A hundred z's would give 400 digits, since 22 × 122 + 1 is 2685, but the result is cut to
    // 255 characters.
    EXPECT_EQ(Codierung_F(std::string(100, 'z')).size(), 255u);
    EXPECT_TRUE(passwordMatches("", ""));
    EXPECT_FALSE(passwordMatches("a", Codierung_F("A")));
}

TEST(PasswordFile, DefaultsAndChanges) {
    testing::TempFolder folder;
    EXPECT_FALSE(passwordFileExists(folder.path()));
    ASSERT_TRUE(PasswortFile_neu(folder.path()));
    EXPECT_EQ(folder.read("PZF.dat").size(), 514u);
    auto record = readPasswordRecord(folder.path());
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->Vollzugriff);
    EXPECT_FALSE(record->ProgPasswortAktiv);
    EXPECT_TRUE(passwordMatches("58kRTe", record->VollPasswort));
    EXPECT_TRUE(passwordMatches("2469", record->ProgPasswort));

    std::string stored = record->ProgPasswort;
    // Both refusals leave the stored encoding unchanged, as the check after them confirms.
    EXPECT_EQ(changePassword(stored, "falsch", "neu", "neu"), PasswordChange::CurrentWrong);
    EXPECT_EQ(changePassword(stored, "2469", "neu", "anders"), PasswordChange::RepetitionDiffers);
    EXPECT_EQ(stored, record->ProgPasswort);
    // An empty new password with an empty repetition is accepted and stored as an empty encoding.
    EXPECT_EQ(changePassword(stored, "2469", "", ""), PasswordChange::Changed);
    EXPECT_EQ(stored, "");
    EXPECT_TRUE(passwordMatches("", stored));
}

TEST(MenuRights, InputRightsOnlyAndFullAccess) {
    const auto limited = menuRightsFor(false);
    // Without full access, top-level menus 4 and 5 are disabled, along with entry 0 of menu 2 and
    // entries 0, 5 and 6 of menu 6.
    EXPECT_EQ(limited.topLevelEnabled, (std::array<bool, 8>{true, true, true, true, false, false, true, true}));
    EXPECT_EQ(limited.disabledEntries, (std::vector<std::pair<int, int>>{{2, 0}, {6, 0}, {6, 5}, {6, 6}}));
    const auto full = menuRightsFor(true);
    EXPECT_EQ(full.topLevelEnabled, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    EXPECT_TRUE(full.disabledEntries.empty());
}

}  // namespace
}  // namespace solvendix
