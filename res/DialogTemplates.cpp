#include "res/DialogTemplates.h"

namespace {

constexpr ControlTemplate kMainWindowControls[] = {
    {IDC_TREE, ControlKind::TreeView, u"", 7, 7, 155, 296, CS_BORDER | CS_HSCROLL | CS_TREE_LINES},
    {IDC_PAGE_AREA, ControlKind::Static, u" Select a node on the left pane", 168, 7, 316, 296,
     CS_CENTER | CS_CENTER_VERTICAL},
    {IDC_EXIT, ControlKind::PushButton, u"Exit", 7, 311, 50, 16, CS_NONE},
    {IDC_SPLITTER, ControlKind::Static, u"Static", 162, 270, 6, 54, CS_NONE},
};

constexpr ControlTemplate kProgressControls[] = {
    {IDC_PROGRESS_TEXT1, ControlKind::Static, u"[Text1]", 7, 6, 174, 12, CS_NONE},
    {IDC_PROGRESS_TEXT2, ControlKind::Static, u"[Text2]", 7, 18, 173, 8, CS_NONE},
    {IDC_PROGRESS_BAR, ControlKind::ProgressBar, u"", 7, 30, 176, 10, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 72, 48, 48, 14, CS_DISABLED},
};

constexpr ControlTemplate kStatePageControls[] = {
    {IDC_PAGE_TITLE, ControlKind::OwnerDrawButton, u"State Properties", 6, 6, 234, 18, CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, u"Name:", 12, 39, 40, 8, CS_NONE},
    {IDC_NAME, ControlKind::Edit, u"", 54, 36, 186, 14, CS_BORDER},
    {IDC_STATIC, ControlKind::Static, u"Comment:", 12, 57, 40, 8, CS_NONE},
    {IDC_COMMENT, ControlKind::Edit, u"", 54, 54, 186, 14, CS_BORDER},
};

constexpr ControlTemplate kValueControls[] = {
    {IDC_STATIC, ControlKind::Static, u"New &Value:", 12, 15, 37, 8, CS_NONE},
    {IDC_VALUE, ControlKind::Edit, u"", 54, 12, 62, 14, CS_BORDER | CS_NUMBER},
    {IDOK, ControlKind::DefaultPushButton, u"OK", 12, 36, 50, 14, CS_NONE},
    {IDCANCEL, ControlKind::PushButton, u"Cancel", 66, 36, 50, 14, CS_NONE},
};

constexpr DialogTemplate kTemplates[] = {
    {IDD_MAIN_WINDOW, u"Korvandel", 491, 334,
     DS_CAPTION | DS_SYSMENU | DS_RESIZABLE | DS_MINMAX_BOXES | DS_VISIBLE, kMainWindowControls},
    {IDD_STATE_PAGE, u"", 289, 142, DS_CHILD | DS_CLIENT_EDGE, kStatePageControls},
    {IDD_VALUE, u"Edit Value", 130, 58, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME, kValueControls},
    {IDD_PROGRESS, u"Progress", 190, 71, DS_CAPTION | DS_SYSMENU | DS_MODAL_FRAME | DS_CENTERED,
     kProgressControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(unsigned id) {
    for (const DialogTemplate& candidate : kTemplates) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}
