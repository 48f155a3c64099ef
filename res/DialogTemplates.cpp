#include "res/DialogTemplates.h"

namespace {

constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, ControlKind::Icon, u"app.png", 11, 17, 20, 20, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Korvandel", 48, 12, 100, 8, CS_NONE},
    {IDC_LINK, ControlKind::Static, u"korvandel.example", 192, 12, 48, 8, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Editor, compiler, simulator and loader for state machines", 48, 24,
     136, 16, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"News and updates", 192, 24, 70, 8, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Version", 12, 54, 26, 8, CS_NONE},
    {IDC_VERSION, ControlKind::Static, u"", 42, 54, 30, 8, CS_NONE},
    {IDC_HISTORY, ControlKind::Edit, u"", 12, 66, 246, 60,
     CS_BORDER | CS_MULTILINE | CS_READONLY | CS_VSCROLL},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 138, 50, 16, CS_NONE},
};

constexpr ControlTemplate kMainWindowControls[] = {
    {IDC_TREE, ControlKind::TreeView, u"", 7, 7, 155, 296, CS_BORDER | CS_HSCROLL | CS_TREE_LINES},
    {IDC_PAGE_AREA, ControlKind::Static, u" Select a node on the left pane", 168, 7, 316, 296,
     CS_CENTER | CS_CENTER_VERTICAL},
    {IDC_EXIT, ControlKind::PushButton, u"Exit", 7, 311, 50, 16, CS_NONE},
    {IDC_ABOUT, ControlKind::PushButton, u"&About Korvandel...", 61, 311, 80, 16, CS_NONE},
    {IDC_SPLITTER, ControlKind::Static, u"Static", 162, 270, 6, 54, CS_NONE},
};

constexpr ControlTemplate kProgressControls[] = {
    {IDC_PROGRESS_TEXT1, ControlKind::Static, u"[Text1]", 7, 6, 174, 12, CS_NONE},
    {IDC_PROGRESS_TEXT2, ControlKind::Static, u"[Text2]", 7, 18, 173, 8, CS_NONE},
    {IDC_PROGRESS_BAR, ControlKind::ProgressBar, u"", 7, 30, 176, 10, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 72, 48, 48, 14, CS_DISABLED},
};

constexpr ControlTemplate kWorldPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"World I/O Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 6, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 48, 36, 186, 14, CS_BORDER | CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 6, 57, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 48, 54, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Stub ID:", 6, 75, 28, 8, CS_NONE},
    {IDC_STUB_ID, ControlKind::Edit, u"", 48, 72, 40, 14, CS_BORDER | CS_DISABLED | CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, u"Supported Methods:", 6, 102, 66, 8, CS_NONE},
    {IDC_METHODS, ControlKind::Edit, u"", 6, 114, 114, 90,
     CS_BORDER | CS_MULTILINE | CS_READONLY | CS_VSCROLL | CS_AUTO_HSCROLL},
    {IDC_STATIC, ControlKind::Static, u"Referenced by these objects:", 132, 102, 96, 8, CS_NONE},
    {IDC_REFERENCES, ControlKind::Edit, u"", 132, 114, 108, 90,
     CS_BORDER | CS_MULTILINE | CS_READONLY | CS_VSCROLL | CS_AUTO_HSCROLL},
};

constexpr ControlTemplate kVariablePageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Variable Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 6, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 48, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 6, 57, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 48, 54, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Timer:", 6, 80, 21, 8, CS_NONE},
    {IDC_TIMER, ControlKind::ComboBox,
     u"Variable (no timer)\ndecrement each 1ms\ndecrement each 10ms\ndecrement each 100ms\n"
     u"decrement each 1s\ndecrement each 10s",
     48, 78, 96, 78, CS_DROPDOWN_LIST | CS_VSCROLL},
    {IDC_STATIC, ControlKind::Static, u"Value:", 6, 105, 21, 8, CS_NONE},
    {IDC_VALUE, ControlKind::Edit, u"", 48, 102, 40, 14, CS_BORDER | CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, u"Supported Methods:", 6, 132, 66, 8, CS_NONE},
    {IDC_METHODS, ControlKind::Edit, u"", 6, 144, 114, 90,
     CS_BORDER | CS_MULTILINE | CS_READONLY | CS_VSCROLL | CS_AUTO_HSCROLL},
    {IDC_STATIC, ControlKind::Static, u"Referenced by these objects:", 126, 132, 96, 8, CS_NONE},
    {IDC_REFERENCES, ControlKind::Edit, u"", 126, 144, 108, 90,
     CS_BORDER | CS_MULTILINE | CS_READONLY | CS_VSCROLL | CS_AUTO_HSCROLL},
};

constexpr ControlTemplate kMachinePageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"State Machine Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 6, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 48, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 6, 60, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 6, 72, 228, 30, CS_BORDER | CS_MULTILINE | CS_AUTO_HSCROLL},
};

constexpr ControlTemplate kStatePageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"State Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 12, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 54, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 12, 57, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 54, 54, 186, 14, CS_BORDER},
};

constexpr ControlTemplate kBranchPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Branch Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 6, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 48, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 6, 57, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 48, 54, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Goto:", 6, 74, 19, 8, CS_NONE},
    {IDC_GOTO_STATE, ControlKind::ComboBox, u"", 48, 72, 186, 66, CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDC_STATIC, ControlKind::Static, u"Branch condition:", 6, 96, 56, 8, CS_NONE},
    {IDC_CONDITION_LIST, ControlKind::ListView, u"", 6, 108, 228, 114, CS_SINGLE_SELECTION | CS_BORDER},
    {IDC_LIST_EDIT, ControlKind::PushButton, u"Edit...", 6, 228, 36, 14, CS_DISABLED},
    {IDC_LIST_ADD, ControlKind::PushButton, u"Add", 48, 228, 36, 14, CS_NONE},
    {IDC_LIST_DELETE, ControlKind::PushButton, u"Delete", 90, 228, 36, 14, CS_DISABLED},
    {IDC_LIST_PROMOTE, ControlKind::PushButton, u"Promote", 150, 228, 42, 14, CS_DISABLED},
    {IDC_LIST_DEMOTE, ControlKind::PushButton, u"Demote", 192, 228, 42, 14, CS_DISABLED},
};

constexpr ControlTemplate kMacroPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Macro for State Transition", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 6, 39, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 48, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 6, 57, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 48, 54, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Operations to be performed:", 6, 78, 93, 8, CS_NONE},
    {IDC_OPERATION_LIST, ControlKind::ListView, u"", 6, 90, 228, 132, CS_SINGLE_SELECTION | CS_BORDER},
    {IDC_LIST_EDIT, ControlKind::PushButton, u"Edit...", 6, 228, 36, 14, CS_DISABLED},
    {IDC_LIST_ADD, ControlKind::PushButton, u"Add", 48, 228, 36, 14, CS_NONE},
    {IDC_LIST_DELETE, ControlKind::PushButton, u"Delete", 90, 228, 36, 14, CS_DISABLED},
    {IDC_LIST_PROMOTE, ControlKind::PushButton, u"Promote", 150, 228, 42, 14, CS_DISABLED},
    {IDC_LIST_DEMOTE, ControlKind::PushButton, u"Demote", 192, 228, 42, 14, CS_DISABLED},
};

constexpr ControlTemplate kOperationControls[] = {
    {IDC_STATIC, ControlKind::Static, u"Variable to be set:", 12, 6, 60, 8, CS_NONE},
    {IDC_OPERATION_VARIABLE, ControlKind::ComboBox, u"", 12, 18, 72, 90,
     CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDC_STATIC, ControlKind::Static, u"Method to be performed:", 90, 6, 82, 8, CS_NONE},
    {IDC_OPERATION_METHOD, ControlKind::ComboBox, u"", 90, 18, 78, 90,
     CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDC_ARGUMENT_LABEL_PLACE, ControlKind::Static, u"Argument 0:", 12, 44, 71, 8, CS_HIDDEN},
    {IDC_ARGUMENT_COMBO_PLACE, ControlKind::Static, u"Arguments", 90, 42, 78, 12, CS_HIDDEN | CS_SUNKEN},
    {IDC_STATIC, ControlKind::Static, u"Name:", 12, 129, 22, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 54, 126, 204, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 12, 147, 34, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 54, 145, 204, 14, CS_BORDER},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 174, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 72, 174, 50, 14, CS_NONE},
};

constexpr ControlTemplate kProductTermControls[] = {
    {IDC_STATIC, ControlKind::Static, u"Logically ored products of one product term:", 12, 6, 143, 8,
     CS_NONE},
    {IDC_LIST_PROMOTE, ControlKind::PushButton, u"Promote", 162, 156, 42, 14, CS_DISABLED},
    // A backdrop under the list and its buttons, no part of what the user sees or clicks: earlier in the
    // template, it would lie on top of them and take their clicks.
    {IDC_STATIC, ControlKind::Static, u"Static", 12, 18, 240, 156, CS_HIDDEN},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 186, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 72, 186, 50, 14, CS_NONE},
    {IDC_PRODUCT_LIST, ControlKind::ListView, u"", 13, 19, 237, 131, CS_SINGLE_SELECTION},
    {IDC_LIST_EDIT, ControlKind::PushButton, u"Edit...", 18, 156, 36, 14, CS_DISABLED},
    {IDC_LIST_ADD, ControlKind::PushButton, u"Add", 60, 156, 36, 14, CS_NONE},
    {IDC_LIST_DELETE, ControlKind::PushButton, u"Delete", 102, 156, 36, 14, CS_DISABLED},
    {IDC_LIST_DEMOTE, ControlKind::PushButton, u"Demote", 204, 156, 42, 14, CS_DISABLED},
};

constexpr ControlTemplate kProductControls[] = {
    {IDC_STATIC, ControlKind::Static, u"Edit the product term by selecting both operands and the operator:",
     12, 6, 204, 18, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"&L Operand", 12, 30, 34, 8, CS_NONE},
    {IDC_LEFT_OPERAND, ControlKind::ComboBox, u"", 12, 42, 72, 130, CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDC_STATIC, ControlKind::Static, u"&Operator", 90, 30, 30, 8, CS_NONE},
    {IDC_OPERATOR, ControlKind::ComboBox, u"", 90, 42, 48, 108, CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDC_STATIC, ControlKind::Static, u"&R Operand", 144, 30, 36, 8, CS_NONE},
    {IDC_RIGHT_OPERAND, ControlKind::ComboBox, u"", 144, 42, 72, 125,
     CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 72, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 66, 72, 50, 14, CS_NONE},
};

// The Design Console: the file and target rows above the design comment, which fills the rest.
constexpr ControlTemplate kStateDocPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Design Console", 5, 5, 301, 18, CS_DISABLED},
    {IDC_NEW_DESIGN, ControlKind::PushButton, u"New Design...", 5, 30, 68, 14, CS_NONE},
    {IDC_LOAD_FROM_FILE, ControlKind::PushButton, u"Load from File...", 77, 30, 68, 14, CS_NONE},
    {IDC_SAVE_TO_FILE, ControlKind::PushButton, u"Save to File", 149, 30, 68, 14, CS_NONE},
    {IDC_SAVE_AS, ControlKind::PushButton, u"Save As...", 221, 30, 68, 14, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Current File:", 5, 53, 44, 8, CS_NONE},
    {IDC_CURRENT_FILE, ControlKind::Static, u"", 53, 53, 253, 8, CS_PATH_ELLIPSIS},
    {IDC_FILE_SEPARATOR, ControlKind::Static, u"", 5, 68, 301, 2, CS_ETCHED_HORZ},
    {IDC_STATIC, ControlKind::Static, u"Target:", 5, 80, 44, 8, CS_NONE},
    {IDC_TARGET_NAME, ControlKind::Static, u"", 53, 80, 164, 8, CS_NONE},
    {IDC_SELECT_TARGET, ControlKind::PushButton, u"Select Target...", 221, 77, 68, 14, CS_NONE},
    {IDC_TARGET_SEPARATOR, ControlKind::Static, u"", 5, 97, 301, 2, CS_ETCHED_HORZ},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 5, 106, 44, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 5, 117, 301, 106, CS_MULTILINE | CS_AUTO_HSCROLL | CS_BORDER},
};

constexpr ControlTemplate kTargetSelectControls[] = {
    {IDC_STATIC, ControlKind::Static, u"Select the desired target for your design:", 12, 12, 134, 8, CS_NONE},
    {IDC_TARGET_FILES, ControlKind::ComboBox, u"", 12, 24, 156, 51, CS_DROPDOWN_LIST | CS_SORT | CS_VSCROLL},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 60, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 72, 60, 50, 14, CS_NONE},
};

constexpr ControlTemplate kRunPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Run and Debug", 6, 6, 234, 18, CS_DISABLED},
    {IDC_RUN_STATE, ControlKind::Icon, u"paused.png", 5, 27, 20, 20, CS_NONE},
    {IDC_RUN_PAUSE, ControlKind::PushButton, u"&Run", 30, 30, 48, 14, CS_NONE},
    {IDC_RESTART, ControlKind::PushButton, u"Re&start", 84, 30, 48, 14, CS_NONE},
    {IDC_RUN_STATUS, ControlKind::Static, u"Status", 138, 30, 174, 24, CS_NONE},
    {IDC_STEP_1MS, ControlKind::PushButton, u"Singlestep 1ms", 6, 54, 72, 14, CS_NONE},
    {IDC_STEP_10MS, ControlKind::PushButton, u"SingleStep 10ms", 84, 54, 72, 14, CS_NONE},
    {IDC_STEP_100MS, ControlKind::PushButton, u"SingleStep 100ms", 162, 54, 72, 14, CS_NONE},
    {IDC_STEP_1S, ControlKind::PushButton, u"SingleStep 1s", 240, 54, 72, 14, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Variables:", 6, 78, 32, 8, CS_NONE},
    {IDC_RUN_LIST, ControlKind::ListView, u"", 6, 90, 306, 156, CS_BORDER | CS_SINGLE_SELECTION},
    {IDC_EXPORT_IMAGE, ControlKind::PushButton, u"Export Image", 6, 252, 60, 14, CS_NONE},
    {IDC_VALUE_EDITOR, ControlKind::Edit, u"", 132, 72, 40, 14, CS_HIDDEN | CS_RIGHT},
    {IDC_STATE_EDITOR, ControlKind::ComboBox, u"", 186, 72, 48, 85,
     CS_HIDDEN | CS_DROPDOWN_LIST | CS_VSCROLL},
};

constexpr ControlTemplate kValueControls[] = {
    {IDC_STATIC, ControlKind::Static, u"New &Value:", 12, 15, 37, 8, CS_NONE},
    {IDC_VALUE, ControlKind::Edit, u"", 54, 12, 62, 14, CS_BORDER | CS_NUMBER},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 36, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 66, 36, 50, 14, CS_NONE},
};

constexpr ControlTemplate kOptionsPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Options", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Select the target for downloading and debugging or simulation:", 6,
     36, 234, 8, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Target interface:", 6, 50, 60, 8, CS_NONE},
    {IDC_TARGET_INTERFACE, ControlKind::ComboBox, u"Simulator\nCOM1\nCOM2\nCOM3\nCOM4", 78, 48, 66, 117,
     CS_DROPDOWN_LIST | CS_VSCROLL},
    {IDC_READ_TARGET_REVISION, ControlKind::PushButton, u"Read Target Revision", 156, 48, 102, 14, CS_NONE},
    {IDC_STATIC, ControlKind::Static, u"Document Directory", 6, 87, 72, 8, CS_NONE},
    {IDC_DOCUMENT_DIRECTORY, ControlKind::Edit, u"", 78, 84, 158, 14, CS_BORDER},
    {IDC_BROWSE_DIRECTORY, ControlKind::PushButton, u"...", 240, 84, 18, 14, CS_NONE},
};

constexpr ControlTemplate kDocumentationPageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"Documentation", 6, 6, 234, 18, CS_DISABLED},
    {IDC_LISTING, ControlKind::Edit, u"", 6, 30, 276, 210,
     CS_MULTILINE | CS_READONLY | CS_VSCROLL | CS_HSCROLL},
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, u"About Korvandel", 269, 161, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME, kAboutControls},
    {IDD_MAIN_WINDOW, u"Korvandel", 491, 334,
     DS_CAPTION | DS_SYSMENU | DS_RESIZABLE | DS_MINMAX_BOXES | DS_VISIBLE, kMainWindowControls},
    {IDD_WORLD_PAGE, u"", 289, 215, DS_CHILD | DS_CLIENT_EDGE, kWorldPageControls},
    {IDD_VARIABLE_PAGE, u"", 287, 252, DS_CHILD | DS_CLIENT_EDGE, kVariablePageControls},
    {IDD_MACHINE_PAGE, u"", 299, 108, DS_CHILD | DS_CLIENT_EDGE, kMachinePageControls},
    {IDD_STATE_PAGE, u"", 289, 142, DS_CHILD | DS_CLIENT_EDGE, kStatePageControls},
    {IDD_BRANCH_PAGE, u"", 287, 252, DS_CHILD | DS_CLIENT_EDGE, kBranchPageControls},
    {IDD_MACRO_PAGE, u"", 287, 252, DS_CHILD | DS_CLIENT_EDGE, kMacroPageControls},
    {IDD_OPERATION, u"Operation", 274, 197, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME, kOperationControls},
    {IDD_PRODUCT_TERM, u"Edit Product Term", 262, 209, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME,
     kProductTermControls},
    {IDD_PRODUCT, u"Edit Product", 226, 95, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME, kProductControls},
    {IDD_STATE_DOC_PAGE, u"", 311, 228, DS_CHILD | DS_CLIENT_EDGE, kStateDocPageControls},
    {IDD_TARGET_SELECT, u"Select Target", 186, 82, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME,
     kTargetSelectControls},
    {IDD_RUN_PAGE, u"", 317, 270, DS_CHILD | DS_CLIENT_EDGE, kRunPageControls},
    {IDD_VALUE, u"Edit Value", 130, 58, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME, kValueControls},
    {IDD_OPTIONS_PAGE, u"", 311, 228, DS_CHILD | DS_CLIENT_EDGE, kOptionsPageControls},
    {IDD_PROGRESS, u"Progress", 190, 71, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME | DS_CENTERED,
     kProgressControls},
    {IDD_DOCUMENTATION_PAGE, u"", 287, 252, DS_CHILD | DS_CLIENT_EDGE, kDocumentationPageControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(unsigned id) {
    for (const DialogTemplate& candidate : kTemplates) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}
