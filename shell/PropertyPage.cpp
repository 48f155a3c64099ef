#include "shell/PropertyPage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

CPropertyPage::CPropertyPage(unsigned templateId, QWidget* parent) : CDialogPlus(templateId, parent) {
    // A right click on a page is the page's own; it never falls through to the main window's menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void CPropertyPage::ApplyChanges() {
    if (!IsAttached())
        return;
    WriteFields(UpdateData(true));
    Detach();
}

bool CPropertyPage::CommitChanges() {
    if (!IsAttached())
        return true;
    const bool exchanged = UpdateData(true);
    WriteFields(exchanged);
    return exchanged;
}

void CPropertyPage::LayoutControls() {
    AnchorControl(IDC_PAGE_TITLE, 0, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_FLOAT);
}

void CPropertyPage::OnDrawItem(const DrawItem& item) {
    DrawTitle(IDC_PAGE_TITLE, item);
    CDialogPlus::OnDrawItem(item);
}

bool CPropertyPage::OnInitDialog() {
    const bool result = CDialogPlus::OnInitDialog();
    ConnectEditNotice(IDC_NAME);
    ConnectEditNotice(IDC_COMMENT);
    return result;
}

void CPropertyPage::OnNameOrCommentChanged() {
}

void CPropertyPage::ConnectEditNotice(unsigned id) {
    const auto notice = [this] {
        if (!IsExchangingData())
            OnNameOrCommentChanged();
    };
    if (auto* line = Control<QLineEdit>(id))
        connect(line, &QLineEdit::textChanged, this, notice);
    else if (auto* text = Control<QPlainTextEdit>(id))
        connect(text, &QPlainTextEdit::textChanged, this, notice);
}
