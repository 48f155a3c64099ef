#include "pages/BranchDlg.h"

#include <QTreeWidget>

#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "pages/ProductTermDlg.h"
#include "pages/SelectionCombos.h"
#include "shell/ListEditor.h"
#include "shell/QtText.h"
#include "shell/ReportList.h"
#include "target/Options.h"

namespace {

constexpr int kOperatorColumnWidth = 30;
const QString kOr = QStringLiteral("||");
const QString kAnd = QStringLiteral("&&");

// The leading column for "||", then a column for each comparison of the longest term with a column
// for "&&" between each two.
std::vector<ListColumn> ConditionColumns(int longestTerm) {
    const QString heading = QStringLiteral("Condition");
    const int width = GetOptions().GetColumnWidthCondition();
    std::vector<ListColumn> columns{{QString(), kOperatorColumnWidth}};
    for (int i = 0; i < longestTerm; ++i) {
        columns.push_back({heading, width});
        if (i < longestTerm - 1)
            columns.push_back({QString(), kOperatorColumnWidth});
    }
    return columns;
}

QStringList TermRow(const CProductTerm& term, bool first) {
    QStringList texts{first ? QString() : kOr};
    for (const CProduct* product : term.GetProductList()) {
        if (texts.size() > 1)
            texts << kAnd;
        texts << kv::ToQString(product->GetText());
    }
    return texts;
}

}  // namespace

CBranchDlg::CBranchDlg(QWidget* parent) : CNamedObjectPage<CBranch>(IDD_BRANCH_PAGE, parent) {
}

CBranchDlg::~CBranchDlg() {
    if (IsCreated())
        StoreColumnWidth();
}

QWidget* CBranchDlg::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_GOTO_STATE)
        return gotoState_ = new CStateCombo(this);
    return nullptr;
}

bool CBranchDlg::OnInitDialog() {
    CNamedObjectPage<CBranch>::OnInitDialog();
    ShowGridLines(*Control<QTreeWidget>(IDC_CONDITION_LIST));
    terms_ = new CListEditor(
        *this, IDC_CONDITION_LIST,
        ListEditorHooks<CProductTerm>{
            .append =
                [this] {
                    auto* term = new CProductTerm;
                    object_->GetCondition()->AddTerm(term);
                    return term;
                },
            .remove = [this](CProductTerm* term) { return object_->GetCondition()->RemoveTerm(term); },
            .move = [this](CProductTerm* term, bool up,
                           bool apply) { return object_->MoveTerm(term, up, apply); },
            .edit =
                [this](CProductTerm* term) {
                    return EditModally(this, &CProductTermDlg::SetProductTerm, term);
                },
            .addRows = [this] { AddConditionRows(); },
        },
        CListEditor::NewRow::AfterEditor);
    return true;
}

void CBranchDlg::LoadFields() {
    CNamedObjectPage<CBranch>::LoadFields();
    gotoState_->Fill(object_->GetState()->GetMachine());
    gotoState_->Select(object_->GetGoto());
    terms_->Fill(nullptr);
}

void CBranchDlg::WriteFields(bool exchanged) {
    CNamedObjectPage<CBranch>::WriteFields(exchanged);
    object_->SetGoto(gotoState_->GetSelected());
}

CProductTerm* CBranchDlg::GetSelectedItem() const {
    return static_cast<CProductTerm*>(terms_->GetSelectedItem());
}

// The columns follow the longest term, so every fill makes them anew.
void CBranchDlg::AddConditionRows() {
    auto* list = Control<QTreeWidget>(IDC_CONDITION_LIST);
    const CCondition& condition = *object_->GetCondition();
    SetListColumns(*list, ConditionColumns(condition.GetMaxTermLength()));
    bool first = true;
    for (CProductTerm* term : condition.GetTermList()) {
        AddListRow(*list, TermRow(*term, first), term);
        first = false;
    }
}

// Only the first comparison column is remembered, and only when the list has one.
void CBranchDlg::StoreColumnWidth() {
    const auto* list = Control<QTreeWidget>(IDC_CONDITION_LIST);
    if (list->columnCount() > 1)
        GetOptions().SetColumnWidthCondition(list->columnWidth(1));
}

void CBranchDlg::LayoutControls() {
    CNamedObjectPage<CBranch>::LayoutControls();
    LayoutListAndButtons(*this, IDC_CONDITION_LIST);
}
