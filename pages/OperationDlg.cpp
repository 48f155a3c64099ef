#include "pages/OperationDlg.h"

#include <QLabel>
#include <array>

#include "model/Operation.h"
#include "model/Variable.h"
#include "pages/SelectionCombos.h"
#include "res/Strings.h"
#include "shell/DataExchange.h"
#include "shell/ErrorReport.h"
#include "shell/QtText.h"
#include "target/Method.h"

COperationDlg::COperationDlg(QWidget* parent) : CModalDialog(IDD_OPERATION, parent) {
}

void COperationDlg::SetOperation(COperation* operation) {
    operation_ = operation;
    if (operation_) {
        name_ = operation_->GetName();
        comment_ = operation_->GetComment();
    }
}

QWidget* COperationDlg::CreateControl(const ControlTemplate& control) {
    switch (control.id) {
        case IDC_OPERATION_VARIABLE:
            return variable_ = new CVariableCombo(this);
        case IDC_OPERATION_METHOD:
            return method_ = new CMethodCombo(this);
        default:
            return nullptr;
    }
}

void COperationDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_NAME, name_);
    DDX_Text(dx, IDC_COMMENT, comment_);
}

bool COperationDlg::OnInitDialog() {
    CModalDialog::OnInitDialog();
    connect(variable_, &CComboBox::SelectionChanged, this,
            [this] { kv::Guarded([this] { OnSelChangeVariable(); }); });
    connect(method_, &CComboBox::SelectionChanged, this,
            [this] { kv::Guarded([this] { OnSelChangeMethod(); }); });
    if (operation_) {
        variable_->Fill(operation_->GetDoc(), operation_->GetVariable(), kWritableObjects);
        FillMethods(operation_->GetMethodID());
    }
    return true;
}

void COperationDlg::FillMethods(std::optional<int> methodId) {
    if (const CVariable* variable = variable_->GetSelected())
        method_->Fill(variable, methodId ? variable->FindMethodByID(*methodId) : nullptr);
    CreateArgumentControls();
}

// The method chosen before stays chosen when the new variable offers a method of the same ID, so
// that OK never binds the stored ID to a method the user did not see.
void COperationDlg::OnSelChangeVariable() {
    const CMethod* previous = method_->GetSelected();
    FillMethods(previous ? std::optional<int>(previous->GetID()) : std::nullopt);
}

void COperationDlg::OnSelChangeMethod() {
    CreateArgumentControls();
}

void COperationDlg::CreateArgumentControls() {
    DestroyArgumentControls();
    const CMethod* method = method_->GetSelected();
    const QWidget* labelPlace = GetDlgItem(IDC_ARGUMENT_LABEL_PLACE);
    const QWidget* comboPlace = GetDlgItem(IDC_ARGUMENT_COMBO_PLACE);
    if (!method || !operation_ || !labelPlace || !comboPlace)
        return;
    QRect labelRect = labelPlace->geometry();
    QRect comboRect = comboPlace->geometry();
    const int pitch = comboRect.height() * 3 / 2;
    QWidget* previous = method_;
    for (int index = 0; index < COperation::kArgCount; ++index) {
        if (!method->UsesArg(index))
            continue;
        auto* label =
            new QLabel(kv::ToQString(LoadText(IDS_ARG) + kv::FormatInt(index)) + QLatin1Char(':'), this);
        SetControlId(label, IDC_STATIC);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setGeometry(labelRect);
        auto* combo = new CVariableCombo(this);
        SetControlId(combo, IDC_FIRST_ARGUMENT + index);
        combo->setGeometry(comboRect.x(), comboRect.y(), comboRect.width(), combo->sizeHint().height());
        combo->Fill(operation_->GetDoc(), operation_->GetArg(index), kReadableObjects);
        // The rows follow the method in the order of the Tab key.
        setTabOrder(previous, combo);
        previous = combo;
        label->show();
        combo->show();
        arguments_.push_back({index, label, combo});
        labelRect.translate(0, pitch);
        comboRect.translate(0, pitch);
    }
}

void COperationDlg::DestroyArgumentControls() {
    for (const ArgumentRow& row : arguments_) {
        delete row.label;
        delete row.combo;
    }
    arguments_.clear();
}

void COperationDlg::OnCancel() {
    DestroyArgumentControls();
    CModalDialog::OnCancel();
}

// Every argument slot is set once to its final value, so an OK that changes nothing marks nothing.
// A slot without a row is emptied.
void COperationDlg::ApplyChanges() {
    if (!operation_)
        return;
    operation_->SetVariable(variable_->GetSelected());
    if (const CMethod* method = method_->GetSelected())
        operation_->SetMethodID(method->GetID());
    operation_->SetName(name_);
    operation_->SetComment(comment_);
    std::array<CVariable*, COperation::kArgCount> arguments{};
    for (const ArgumentRow& row : arguments_) arguments[row.index] = row.combo->GetSelected();
    for (int index = 0; index < COperation::kArgCount; ++index) operation_->SetArg(index, arguments[index]);
    DestroyArgumentControls();
    operation_ = nullptr;
}
