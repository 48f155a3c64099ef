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

// The link's, the compiler's and the run control's messages, exactly as users and tests of the target
// know them, misspellings included.
struct ExactText {
    unsigned id;
    const char16_t* text;
};

TEST(StringsTest, TargetLinkAndStateProgramTextsAreExact) {
    const ExactText table[] = {
        {IDS_WRITE_FILE_ERROR, u"Error when writing file %path%."},
        {IDS_NO_STATES, u"The state machine has no states"},
        {IDS_NO_STATE_MACHINE, u"The design contains no state machine"},
        {IDS_BRANCH_WITHOUT_GOTO, u"Branch without Goto statement"},
        {IDS_STATE_WITHOUT_BRANCHES, u"The state machine contains state(s) without branches"},
        {IDS_MISSING_LVALUE_CALL, u"Missing L-Value when calling method"},
        {IDS_MISSING_METHOD, u"Missing Method"},
        {IDS_MISSING_ARGUMENT, u"Missing Argument in method call"},
        {IDS_MISSING_LVALUE_COMPARISON, u"Missing L-Value in comparison"},
        {IDS_MISSING_RVALUE_COMPARISON, u"Missing R-Value in comparison"},
        {IDS_COMPILE_STATUS, u"Program: %d of %d, Heap: %d of %d bytes"},
        {IDS_COM_OPEN_ERROR, u"Error when opening COM port"},
        {IDS_NO_RESPONSE, u"No response from target"},
        {IDS_UPLOAD_TITLE, u"Program Upload"},
        {IDS_UPLOADING, u"Uploading prgram..."},
        {IDS_UPLOAD_ERROR, u"Upload error"},
        {IDS_ERASING_FLASH, u"Erasing flash"},
        {IDS_REVISION_NOT_SUPPORTED, u"Target revision not supported"},
        {IDS_HEAP_OVERFLOW, u"Heap overflow"},
        {IDS_PROGRAM_SPACE_OVERFLOW, u"Program pace overflow"},
        {IDS_COMPILER_ERRORS, u"Compiler errors encountered"},
        {IDS_MACHINE_TOO_LARGE,
         u"Maximum compiled size of state machine exceeded. Try to reduce size and/or split design into more "
         u"separate state machines"},
        {IDS_SELECT_COM_PORT, u"Select a COM port for firmware revision query"},
        {IDS_FIRMWARE_REVISION, u"Target connected to COM%d has firmware revision %d."},
        {IDS_COMMAND_NOT_SUPPORTED, u"Command not supported by the target"},
    };
    for (const ExactText& row : table) EXPECT_EQ(LoadText(row.id), row.text) << row.id;
}
