#include "pages/ProductTermDlg.h"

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
