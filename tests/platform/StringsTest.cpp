#include "res/Strings.h"

#include <gtest/gtest.h>

TEST(StringsTest, KnownIdsHaveTheirTextsAndUnknownOnesReportMissing) {
    Text text;
    EXPECT_TRUE(LoadString(IDS_IS_REFERENCED_BY, text));
    EXPECT_EQ(text, u" is referenced by the following objects:\n\n");
    EXPECT_TRUE(LoadString(IDS_MISSING_TARGET_METHOD, text));
    EXPECT_EQ(text.back(), u' ');
    EXPECT_FALSE(LoadString(99999, text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(LoadText(IDS_FILE_TAG), u"Korvandel");
}
