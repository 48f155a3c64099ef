#include "shell/ListEditor.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "shell/DialogPlus.h"
#include "shell/ErrorReport.h"
#include "shell/ReportList.h"

CListEditor::CListEditor(CDialogPlus& dialog, unsigned listId, ListEditorHooks<CObject> hooks, NewRow newRow)
    : QObject(&dialog),
      dialog_(dialog),
      list_(dialog.Control<QTreeWidget>(listId)),
      hooks_(std::move(hooks)),
      newRow_(newRow) {
    ConnectButton(IDC_LIST_EDIT, &CListEditor::OnEdit);
    ConnectButton(IDC_LIST_ADD, &CListEditor::OnAdd);
    ConnectButton(IDC_LIST_DELETE, &CListEditor::OnDelete);
    ConnectButton(IDC_LIST_PROMOTE, &CListEditor::OnPromote);
    ConnectButton(IDC_LIST_DEMOTE, &CListEditor::OnDemote);
    if (!list_)
        return;
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { kv::Guarded([this] { UpdateButtons(); }); });
    // Activation is a double click or Enter only, never the single click that some styles make of it.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { kv::Guarded([this] { OnEdit(); }); });
    list_->installEventFilter(this);
}

void CListEditor::ConnectButton(unsigned id, void (CListEditor::*handler)()) {
    if (auto* button = dialog_.Control<QPushButton>(id))
        connect(button, &QPushButton::clicked, this,
                [this, handler] { kv::Guarded([this, handler] { (this->*handler)(); }); });
}

bool CListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            kv::Guarded([this] { OnEdit(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CListEditor::Fill(CObject* select) {
    if (list_) {
        list_->clear();
        hooks_.addRows();
        SelectRowOf(*list_, select);
    }
    UpdateButtons();
}

CObject* CListEditor::GetSelectedItem() const {
    return list_ ? GetSelectedRowObject(*list_) : nullptr;
}

void CListEditor::OnEdit() {
    CObject* item = GetSelectedItem();
    if (!item)
        return;
    hooks_.edit(item);
    Fill(item);
}

void CListEditor::OnAdd() {
    CObject* added = hooks_.append();
    if (newRow_ == NewRow::BehindEditor)
        Fill(added);
    if (!hooks_.edit(added)) {
        hooks_.remove(added);
        added = nullptr;
    }
    Fill(added);
}

void CListEditor::OnDelete() {
    CObject* item = GetSelectedItem();
    if (!item)
        return;
    hooks_.remove(item);
    Fill(nullptr);
}

void CListEditor::OnPromote() {
    Move(true);
}

void CListEditor::OnDemote() {
    Move(false);
}

void CListEditor::Move(bool up) {
    CObject* item = GetSelectedItem();
    if (item && hooks_.move(item, up, true))
        Fill(item);
}

void CListEditor::UpdateButtons() {
    CObject* item = GetSelectedItem();
    EnableButton(IDC_LIST_EDIT, item != nullptr);
    EnableButton(IDC_LIST_DELETE, item != nullptr);
    EnableButton(IDC_LIST_PROMOTE, item && hooks_.move(item, true, false));
    EnableButton(IDC_LIST_DEMOTE, item && hooks_.move(item, false, false));
}

void CListEditor::EnableButton(unsigned id, bool enable) {
    if (QWidget* button = dialog_.GetDlgItem(id))
        button->setEnabled(enable);
}

void LayoutListAndButtons(CDialogPlus& page, unsigned listId) {
    page.AnchorBottomLeft(IDC_LIST_EDIT, ANCHOR_GAP);
    page.PlaceRightOf(IDC_LIST_ADD, IDC_LIST_EDIT, ANCHOR_GAP);
    page.PlaceRightOf(IDC_LIST_DELETE, IDC_LIST_ADD, ANCHOR_GAP);
    page.AnchorBottomRight(IDC_LIST_DEMOTE, ANCHOR_GAP);
    page.PlaceLeftOf(IDC_LIST_PROMOTE, IDC_LIST_DEMOTE, 0);
    page.AnchorControl(listId, {.left = {0, ANCHOR_GAP},
                                .right = {0, ANCHOR_GAP},
                                .top = {0, ANCHOR_KEEP},
                                .bottom = {IDC_LIST_EDIT, ANCHOR_GAP}});
}
