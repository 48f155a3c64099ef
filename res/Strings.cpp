#include "res/Strings.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    const char16_t* text;
};

// Sorted by id.
constexpr Entry kStrings[] = {
    {IDS_ABOUTBOX, u"&About Korvandel..."},
    {IDS_NODE_DESIGN, u"Design"},
    {IDS_NODE_RUN, u"Run"},
    {IDS_ON_ENTER, u"OnEnter"},
    {IDS_ON_EXIT, u"OnExit"},
    {IDS_LIBRARY_EXTENSION, u".kvtlib"},
    {IDS_NO_METHODS_DEFINED, u"No methods defined"},
    {IDS_NEW_VALUE, u"NewValue"},
    {IDS_COLUMN_NAME, u"Name"},
    {IDS_COLUMN_OPERATION, u"Operation"},
    {IDS_COLUMN_COMMENT, u"Comment"},
    {IDS_ARG, u"Arg"},
    {IDS_NO_METHOD_SELECTED, u"[No method selected]"},
    {IDS_NEW_OPERATION, u"new operation"},
    {IDS_MISSING_OPERAND, u"[missing operand]"},
    {IDS_DELETE_BRANCH, u"Delete Branch"},
    {IDS_ADD_STATE, u"Add State"},
    {IDS_REDRAW, u"Redraw"},
    {IDS_NEW_STATE, u"New State"},
    {IDS_ADD_STATE_MACHINE, u"Add State Machine"},
    {IDS_NEW_STATE_MACHINE, u"New State Machine"},
    {IDS_ADD_VARIABLE, u"Add Variable"},
    {IDS_NEW_VARIABLE, u"New Variable"},
    {IDS_ADD_BRANCH, u"Add Branch"},
    {IDS_NEW_BRANCH, u"New Branch"},
    {IDS_DELETE_STATE, u"Delete State"},
    {IDS_IS_REFERENCED_BY, u" is referenced by the following objects:\n\n"},
    {IDS_CANNOT_DELETE, u"Object can not be deleted"},
    {IDS_DELETE_STATE_MACHINE, u"Delete State Machine"},
    {IDS_DELETE_VARIABLE, u"Delete Variable"},
    {IDS_BRANCH_CONDITION, u"BranchCondition"},
    {IDS_LIBRARY_LOAD_ERROR, u"Error when loading the target library file"},
    {IDS_FILE_TAG, u"Korvandel"},
    {IDS_DESIGN_EXTENSION, u".kvd"},
    {IDS_DESIGN_FILTER, u"Korvandel files (*%extension%)|*%extension%|All Files (*.*)|*.*|"},
    {IDS_LOAD_FILE, u"Load File"},
    {IDS_LOAD_FILE_ERROR, u"Error when loading file %path%."},
    {IDS_SAVE_AS, u"Save As"},
    {IDS_WRITE_FILE_ERROR, u"Error when writing file %path%."},
    {IDS_NO_STATES, u"The state machine has no states"},
    {IDS_NO_STATE_MACHINE, u"The design contains no state machine"},
    {IDS_BRANCH_WITHOUT_GOTO, u"Branch without Goto statement"},
    {IDS_VALUE, u"Value"},
    {IDS_STATE_WITHOUT_BRANCHES, u"The state machine contains state(s) without branches"},
    {IDS_RUN, u"&Run"},
    {IDS_PAUSE, u"&Pause"},
    {IDS_PROMOTE, u"Promote (CTRL+[-])"},
    {IDS_DEMOTE, u"Demote (CTRL+[+])"},
    {IDS_MISSING_LVALUE_CALL, u"Missing L-Value when calling method"},
    {IDS_MISSING_METHOD, u"Missing Method"},
    {IDS_MISSING_ARGUMENT, u"Missing Argument in method call"},
    {IDS_MISSING_LVALUE_COMPARISON, u"Missing L-Value in comparison"},
    {IDS_MISSING_RVALUE_COMPARISON, u"Missing R-Value in comparison"},
    {IDS_COMPILE_STATUS, u"Program: %d of %d, Heap: %d of %d bytes"},
    {IDS_C_EXTENSION, u".c"},
    {IDS_C_FILTER, u"C Source Code Files (*%extension%)|*%extension%|All Files (*.*)|*.*|"},
    {IDS_EXPORT_TITLE, u"Export Image as C Source Code File"},
    {IDS_NODE_OPTIONS, u"Options"},
    {IDS_SECTION_TARGET, u"Target"},
    {IDS_KEY_COM, u"Com"},
    {IDS_COM_OPEN_ERROR, u"Error when opening COM port"},
    {IDS_NO_RESPONSE, u"No response from target"},
    {IDS_UPLOAD_TITLE, u"Program Upload"},
    {IDS_UPLOADING, u"Uploading prgram..."},
    {IDS_UPLOAD_ERROR, u"Upload error"},
    {IDS_ERASING_FLASH, u"Erasing flash"},
    {IDS_REVISION_NOT_SUPPORTED, u"Target revision not supported"},
    {IDS_HEAP_OVERFLOW, u"Heap overflow"},
    {IDS_PROGRAM_SPACE_OVERFLOW, u"Program pace overflow"},
    {IDS_MISSING_TARGET_METHOD, u"A referenced method is not available with the new target: "},
    {IDS_REFERENCED_AT, u"referenced at"},
    {IDS_MISSING_TARGET_OPERATOR, u"A referenced operator is not available with the new target:"},
    {IDS_MISSING_TARGET_VARIABLE, u"A referenced variable is not available with the new target:"},
    {IDS_COMPILER_ERRORS, u"Compiler errors encountered"},
    {IDS_SECTION_LAYOUT, u"Layout"},
    {IDS_KEY_COLUMN_WIDTH_CONDITION, u"ColumnWidthCondition"},
    {IDS_PRODUCT, u"Korvandel"},
    {IDS_UNTITLED, u"Untitled"},
    {IDS_SAVE_QUESTION, u"The design has changed. Do you wish to save it?"},
    {IDS_KEY_FILE, u"File"},
    {IDS_SECTION_DOCUMENT_DIRECTORY, u"DocumentDirectory"},
    {IDS_NODE_BROWSE, u"Browse"},
    {IDS_NODE_TEXTUAL, u"Textual"},
    {IDS_LISTING_STATE_MACHINES, u"State Machines:"},
    {IDS_LISTING_VARIABLES, u"Variables:"},
    {IDS_LISTING_STATE, u"State:"},
    {IDS_LISTING_GOTO, u"Goto"},
    {IDS_LISTING_IF, u"if"},
    {IDS_SUBID, u"SubID"},
    {IDS_NO_AUTO_DECREMENT, u"Variable (no auto-decrement)"},
    {IDS_AUTO_DECREMENT_EACH, u"Auto-decrement each"},
    {IDS_MACHINE_TOO_LARGE,
     u"Maximum compiled size of state machine exceeded. Try to reduce size and/or split design into more "
     u"separate state machines"},
    {IDS_SELECT_COM_PORT, u"Select a COM port for firmware revision query"},
    {IDS_FIRMWARE_REVISION, u"Target connected to COM%d has firmware revision %d."},
    {IDS_COMMAND_NOT_SUPPORTED, u"Command not supported by the target"},
    {IDS_LIB_TARGET, u"Target"},
    {IDS_LIB_TARGET_NAME, u"TargetName"},
    {IDS_LIB_MEMORY_MODEL, u"MemoryModel"},
    {IDS_LIB_PROG_SIZE, u"ProgSize"},
    {IDS_LIB_HEAP_SIZE, u"HeapSize"},
    {IDS_LIB_REV_REQUIRED, u"RevRequired"},
    {IDS_LIB_VARIABLE, u"Variable"},
    {IDS_LIB_METHOD_COUNT, u"MethodCount"},
    {IDS_LIB_METHOD_ID, u"MethodID"},
    {IDS_LIB_METHOD_FORMAT, u"MethodFormat"},
    {IDS_LIB_OPERATOR_COUNT, u"OperatorCount"},
    {IDS_LIB_OPERATOR_ID, u"OperatorID"},
    {IDS_LIB_OPERATOR_FORMAT, u"OperatorFormat"},
    {IDS_LIB_WORLD_IN, u"WorldIn"},
    {IDS_LIB_WORLD_OUT, u"WorldOut"},
    {IDS_LIB_COUNT, u"Count"},
    {IDS_LIB_NAME, u"Name"},
    {IDS_LIB_COMMENT, u"Comment"},
    {IDS_LIB_STUB_ID, u"StubID"},
    {IDS_STATE_TOO_LARGE,
     u"Maximum compiled size of state exceeded. Try to reduce its macros and branches or split it into "
     u"more states"},
    {IDS_BRANCH_TOO_LARGE, u"Maximum compiled size of branch exceeded. Try to reduce its condition"},
    {IDS_PRODUCT_TERM_TOO_LARGE,
     u"Maximum compiled size of product term exceeded. Try to reduce the number of comparisons"},
    {IDS_MACRO_TOO_LARGE,
     u"Maximum compiled size of entry or exit macro exceeded. Try to reduce the number of operations"},
    {IDS_TOO_MANY_ARGUMENTS, u"More than three Arguments in method call"},
    {IDS_METHOD_ID_OUT_OF_RANGE, u"Method ID out of range (0 to 63)"},
    {IDS_OPERATOR_ID_OUT_OF_RANGE, u"Operator ID out of range (0 to 127)"},
    {IDS_GOTO_OUT_OF_RANGE, u"Goto statement beyond the 256th state of the state machine"},
    {IDS_TOO_MANY_OBJECTS, u"Too many variables, world inputs and world outputs"},
    {IDS_TOO_MANY_STATE_MACHINES, u"Too many state machines"},
    {IDS_IMAGE_SIZE_OVERFLOW, u"Image size overflow"},
    {IDS_MEMORY_MODEL_NOT_SUPPORTED, u"Memory model %d is not supported"},
    {IDS_ENTER_INTEGER, u"Enter an integer."},
    {IDS_ENTER_INTEGER_BETWEEN, u"Enter an integer between %1 and %2."},
    {IDS_FILE_GENERIC, u"An unknown error occurred while accessing %1."},
    {IDS_FILE_NOT_FOUND, u"%1 was not found."},
    {IDS_FILE_ACCESS_DENIED, u"Access to %1 was denied."},
    {IDS_FILE_READ_FAILED, u"An error occurred while reading %1."},
    {IDS_FILE_WRITE_FAILED, u"An error occurred while writing %1."},
    {IDS_ARCHIVE_GENERIC, u"An unknown error occurred while accessing %1."},
    {IDS_ARCHIVE_END_OF_FILE, u"Attempted to access %1 past its end."},
    {IDS_ARCHIVE_BAD_INDEX, u"%1 has a bad format."},
    {IDS_ARCHIVE_BAD_CLASS, u"%1 contained an unexpected object."},
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }),
              "the string table must stay sorted by id");

}  // namespace

bool LoadString(unsigned id, Text& text) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, unsigned key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id) {
        text.clear();
        return false;
    }
    text = it->text;
    return true;
}

Text LoadText(unsigned id) {
    Text text;
    LoadString(id, text);
    return text;
}
