#include "pages/MacroDlg.h"

#include <QTreeWidget>

#include "model/Operation.h"
#include "pages/OperationDlg.h"
#include "res/Strings.h"
#include "shell/ListEditor.h"
#include "shell/QtText.h"
#include "shell/ReportList.h"

namespace {

constexpr int kNameWidth = 75;
constexpr int kOperationWidth = 150;
constexpr int kCommentWidth = 100;

QString Heading(unsigned id) {
    return kv::ToQString(LoadText(id));
}

}  // namespace

CMacroDlg::CMacroDlg(QWidget* parent) : CNamedObjectPage<CMacro>(IDD_MACRO_PAGE, parent) {
}

// The columns exist once for the page's life, however often it is attached.
bool CMacroDlg::OnInitDialog() {
    CNamedObjectPage<CMacro>::OnInitDialog();
    SetListColumns(*Control<QTreeWidget>(IDC_OPERATION_LIST),
                   {{Heading(IDS_COLUMN_NAME), kNameWidth},
                    {Heading(IDS_COLUMN_OPERATION), kOperationWidth},
                    {Heading(IDS_COLUMN_COMMENT), kCommentWidth}});
    operations_ = new CListEditor(
        *this, IDC_OPERATION_LIST,
        ListEditorHooks<COperation>{
            .append =
                [this] {
                    auto* operation = new COperation(object_);
                    operation->SetName(LoadText(IDS_NEW_OPERATION));
                    object_->AddOperation(operation);
                    return operation;
                },
            .remove = [this](COperation* operation) { return object_->RemoveOperation(operation); },
            .move = [this](COperation* operation, bool up,
                           bool apply) { return object_->MoveOperation(operation, up, apply); },
            .edit =
                [this](COperation* operation) {
                    return EditModally(this, &COperationDlg::SetOperation, operation);
                },
            .addRows = [this] { AddOperationRows(); },
        },
        CListEditor::NewRow::BehindEditor);
    return true;
}

void CMacroDlg::LoadFields() {
    CNamedObjectPage<CMacro>::LoadFields();
    operations_->Fill(nullptr);
}

COperation* CMacroDlg::GetSelectedItem() const {
    return static_cast<COperation*>(operations_->GetSelectedItem());
}

void CMacroDlg::AddOperationRows() {
    auto* list = Control<QTreeWidget>(IDC_OPERATION_LIST);
    for (COperation* operation : object_->GetOperationList()) {
        AddListRow(*list,
                   {kv::ToQString(operation->GetName()), kv::ToQString(operation->GetText()),
                    kv::ToQString(operation->GetComment())},
                   operation);
    }
}

void CMacroDlg::LayoutControls() {
    CNamedObjectPage<CMacro>::LayoutControls();
    LayoutListAndButtons(*this, IDC_OPERATION_LIST);
}
