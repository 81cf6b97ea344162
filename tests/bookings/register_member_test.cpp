#include "bookings/register_member.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace solvendix {
namespace {

// "ändern" loads the entry fields from the grid row and "speichern" writes the
// whole record from them: a value shown without a field, or edited without a
// column, would be lost on every change.
TEST(RegisterMembers, EveryShownValueHasAnEntryFieldAndBack) {
    for (const RegisterMember& member : registerMembers()) {
        SCOPED_TRACE(std::string(member.windowClass));
        std::set<RegisterValue> shown;
        for (const auto& column : member.columns) {
            shown.insert(column.value);
            if (column.value != RegisterValue::Number && column.value != RegisterValue::Gross) {
                EXPECT_TRUE(member.has(column.value)) << column.title;
            }
        }
        for (const auto& field : member.fields) EXPECT_TRUE(shown.count(field.value)) << field.name;
        EXPECT_EQ(member.columns.front().value, RegisterValue::Number) << "the running number comes first";
        EXPECT_TRUE(member.has(RegisterValue::Net));
        EXPECT_TRUE(member.has(RegisterValue::PayDay));
        EXPECT_EQ(member.has(RegisterValue::Vat), member.hasSortGroup)
            << "the registers with VAT read the settings, the others never";
        EXPECT_EQ(member.has(RegisterValue::Status), !member.newStatus.empty());
        EXPECT_LT(member.entryHeight, member.browseHeight);
    }
}

TEST(RegisterMembers, EachWindowHasItsOwnFile) {
    std::set<std::string_view> files;
    std::set<std::string_view> windows;
    for (const RegisterMember& member : registerMembers()) {
        EXPECT_TRUE(files.insert(member.fileName).second) << member.fileName;
        EXPECT_TRUE(windows.insert(member.windowClass).second) << member.windowClass;
        EXPECT_EQ(&registerMember(member.windowClass), &member);
    }
    EXPECT_EQ(files.size(), 11u);
    EXPECT_THROW(registerMember("TForm_Kasse"), std::invalid_argument);
}

}  // namespace
}  // namespace solvendix
