#include "pages/ProductTermDlg.h"

#include <QLabel>
#include <QTreeWidget>

#include "model/Product.h"
#include "model/ProductTerm.h"
#include "pages/ProductDlg.h"
#include "shell/ListEditor.h"
#include "shell/QtText.h"
#include "shell/ReportList.h"

namespace {

constexpr int kProductColumnWidth = 300;

}  // namespace

CProductTermDlg::CProductTermDlg(QWidget* parent) : CModalDialog(IDD_PRODUCT_TERM, parent) {
}

CProduct* CProductTermDlg::GetSelectedItem() const {
    return static_cast<CProduct*>(products_->GetSelectedItem());
}

bool CProductTermDlg::OnInitDialog() {
    CModalDialog::OnInitDialog();
    HideBackdrop();
    SetListColumns(*Control<QTreeWidget>(IDC_PRODUCT_LIST), {{QString(), kProductColumnWidth}});
    products_ = new CListEditor(
        *this, IDC_PRODUCT_LIST,
        ListEditorHooks<CProduct>{
            .append =
                [this] {
                    auto* product = new CProduct;
                    term_->AddProduct(product);
                    return product;
                },
            .remove = [this](CProduct* product) { return term_->RemoveProduct(product); },
            .move = [this](CProduct* product, bool up,
                           bool apply) { return term_->MoveProduct(product, up, apply); },
            .edit =
                [this](CProduct* product) { return EditModally(this, &CProductDlg::SetProduct, product); },
            .addRows = [this] { AddProductRows(); },
        },
        CListEditor::NewRow::AfterEditor);
    if (term_) {
        products_->Fill(nullptr);
        if (term_->GetProductList().IsEmpty())
            products_->OnAdd();
    }
    return true;
}

// The template lays a large static captioned "Static" under the list and its buttons. Stacked above
// them it would hide them and take their clicks, and below them its caption still shows beside the
// list; it is no part of what the user sees or clicks.
void CProductTermDlg::HideBackdrop() {
    const QRect listArea = GetDlgItem(IDC_PRODUCT_LIST)->geometry();
    for (auto* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->geometry().contains(listArea))
            label->hide();
    }
}

void CProductTermDlg::ApplyChanges() {
    term_ = nullptr;
}

void CProductTermDlg::AddProductRows() {
    if (!term_)
        return;
    auto* list = Control<QTreeWidget>(IDC_PRODUCT_LIST);
    for (CProduct* product : term_->GetProductList())
        AddListRow(*list, {kv::ToQString(product->GetText())}, product);
}
