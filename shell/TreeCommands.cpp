#include "shell/TreeCommands.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include "model/Branch.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "shell/ErrorReport.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"

namespace {

// A deletion first closes the page, so that no page holds the object when it goes, and selects the
// node that will show when it is gone.
void PrepareDeletion(CKorvandelDlg& window, const CObject* parent, bool expandParent) {
    window.ShowPage(nullptr);
    window.SelectObject(parent, expandParent);
}

void RebuildWith(CKorvandelDlg& window, CObject* object) {
    CKorvandelDlg::OnDesignChanged(&window, object);
}

// The model's move of the object one place up or down; without apply it only answers whether the
// object can move.
bool Move(CObject* object, bool up, bool apply) {
    if (auto* branch = dynamic_cast<CBranch*>(object))
        return branch->GetState()->MoveBranch(branch, up, apply);
    if (auto* state = dynamic_cast<CState*>(object))
        return state->GetMachine()->MoveState(state, up, apply);
    if (auto* designObject = dynamic_cast<CVariable*>(object); designObject && designObject->GetDoc())
        return designObject->GetDoc()->MoveObject(designObject, up, apply);
    return false;
}

void AddMoveItems(CMenuPopup& menu, CObject* object) {
    menu.AddItem(kCmdPromote, IDS_PROMOTE, Move(object, true, false));
    menu.AddItem(kCmdDemote, IDS_DEMOTE, Move(object, false, false));
}

void RunCommand(CKorvandelDlg& window, CObject* object, int command) {
    auto* doc = dynamic_cast<CStateDoc*>(object);
    auto* designObject = dynamic_cast<CVariable*>(object);
    auto* state = dynamic_cast<CState*>(object);
    auto* branch = dynamic_cast<CBranch*>(object);
    switch (command) {
        case kCmdAddVariable:
            if (doc)
                RebuildWith(window, doc->NewVariable());
            break;
        case kCmdAddStateMachine:
            if (doc)
                RebuildWith(window, doc->NewStateMachine());
            break;
        case kCmdAddState:
            if (designObject && designObject->GetType() == CVariable::kStateMachine)
                RebuildWith(window, designObject->NewState());
            break;
        case kCmdAddBranch:
            if (state)
                RebuildWith(window, state->NewBranch());
            break;
        case kCmdDeleteBranch:
            if (branch) {
                CState* owner = branch->GetState();
                PrepareDeletion(window, owner, false);
                owner->DeleteBranch(branch);
                RebuildWith(window, owner);
            }
            break;
        case kCmdDeleteState:
            if (state) {
                CVariable* machine = state->GetMachine();
                PrepareDeletion(window, machine, true);
                if (machine->DeleteState(state))
                    RebuildWith(window, machine);
            }
            break;
        case kCmdDeleteObject:
            if (designObject && designObject->GetDoc() &&
                (designObject->GetType() == CVariable::kVariable ||
                 designObject->GetType() == CVariable::kStateMachine)) {
                CStateDoc* owner = designObject->GetDoc();
                PrepareDeletion(window, owner, true);
                if (owner->DeleteObject(designObject))
                    RebuildWith(window, owner);
            }
            break;
        case kCmdRedraw:
            RebuildWith(window, window.GetSelectedObject());
            break;
        case kCmdPromote:
        case kCmdDemote:
            Move(object, command == kCmdPromote, true);
            RebuildWith(window, object);
            break;
        default:
            break;
    }
}

bool IsCommand(int command) {
    return command >= kCmdAddVariable && command <= kCmdDemote;
}

// Marks the node that a context menu belongs to while the menu is open and its command runs, since
// the selection stays where it was. A node that the command took away takes its mark with it.
class MenuNodeMark {
public:
    MenuNodeMark(QTreeWidget& tree, const QModelIndex& node) : tree_(tree), node_(node) {
        QColor shade = tree.palette().color(QPalette::Highlight);
        shade.setAlpha(kShadeAlpha);
        tree_.model()->setData(node_, QBrush(shade), Qt::BackgroundRole);
    }
    MenuNodeMark(const MenuNodeMark&) = delete;
    MenuNodeMark& operator=(const MenuNodeMark&) = delete;
    ~MenuNodeMark() {
        if (node_.isValid())
            tree_.model()->setData(node_, QVariant(), Qt::BackgroundRole);
    }

private:
    static constexpr int kShadeAlpha = 64;
    QTreeWidget& tree_;
    QPersistentModelIndex node_;
};

bool IsRightButtonPress(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
        default:
            return false;
    }
}

// Takes the tree's context menu requests (from its viewport for the mouse, from the tree itself for
// the keyboard) and its Ctrl + minus and plus keys before the tree's own handling, which would
// collapse or expand the node on those keys. The right button only asks for the menu: the tree
// would select the node under it.
class TreeCommandFilter : public QObject {
public:
    explicit TreeCommandFilter(CKorvandelDlg& window) : QObject(window.Tree()), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsRightButtonPress(*event))
            return true;
        if (event->type() == QEvent::ContextMenu) {
            window_.OnTreeRClick(*static_cast<QContextMenuEvent*>(event));
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched == window_.Tree())
            return window_.OnTreeKeyDown(*static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    CKorvandelDlg& window_;
};

}  // namespace

CMenuPopup BuildContextMenu(CObject* object) {
    CMenuPopup menu;
    auto* designObject = dynamic_cast<CVariable*>(object);
    if (designObject && designObject->GetType() == CVariable::kStateMachine)
        menu.AddItem(kCmdAddState, IDS_ADD_STATE);
    if (const auto* doc = dynamic_cast<const CStateDoc*>(object)) {
        menu.AddItem(kCmdAddStateMachine, IDS_ADD_STATE_MACHINE, doc->HasTarget());
        menu.AddItem(kCmdAddVariable, IDS_ADD_VARIABLE, doc->HasTarget());
    }
    if (dynamic_cast<CState*>(object)) {
        menu.AddItem(kCmdAddBranch, IDS_ADD_BRANCH);
        menu.AddSeparator();
        AddMoveItems(menu, object);
        menu.AddSeparator();
        menu.AddItem(kCmdDeleteState, IDS_DELETE_STATE);
    }
    if (dynamic_cast<CBranch*>(object)) {
        menu.AddItem(kCmdDeleteBranch, IDS_DELETE_BRANCH);
        menu.AddSeparator();
        AddMoveItems(menu, object);
    }
    if (designObject) {
        if (designObject->GetType() == CVariable::kVariable)
            menu.AddItem(kCmdDeleteObject, IDS_DELETE_VARIABLE);
        else if (designObject->GetType() == CVariable::kStateMachine)
            menu.AddItem(kCmdDeleteObject, IDS_DELETE_STATE_MACHINE);
        menu.AddSeparator();
        AddMoveItems(menu, object);
    }
    menu.AddSeparator();
    menu.AddItem(kCmdRedraw, IDS_REDRAW);
    return menu;
}

void InstallTreeCommands(CKorvandelDlg& window) {
    auto* filter = new TreeCommandFilter(window);
    window.Tree()->installEventFilter(filter);
    window.Tree()->viewport()->installEventFilter(filter);
}

bool CKorvandelDlg::OnContextCommand(CObject* object, int command, const QPoint& menuPosition) {
    kv::Guarded([&] {
        const CMenuPopup menu = BuildContextMenu(object);
        if (command == kShowContextMenu)
            command =
                static_cast<int>(menu.Track(this, menuPosition.isNull() ? QCursor::pos() : menuPosition));
        if (!IsCommand(command))
            return;
        // What the user typed on the page is part of the design before the tree is built from it anew.
        // A field that fails has been reported and holds the focus; the user mends it first, and the
        // page is not taken away to report it once more.
        if (page_ && !page_->CommitChanges())
            return;
        RunCommand(*this, object, command);
    });
    return true;
}

// The mouse asks for the node under it, which need not be the selected one; the keyboard's Menu key
// asks for the selected node. Neither changes the selection.
void CKorvandelDlg::OnTreeRClick(const QContextMenuEvent& event) {
    QWidget* viewport = tree_->viewport();
    if (event.reason() == QContextMenuEvent::Mouse) {
        const QPoint position = viewport->mapFromGlobal(event.globalPos());
        const MenuNodeMark mark(*tree_, tree_->indexAt(position));
        OnContextCommand(ItemObject(tree_->itemAt(position)), kShowContextMenu, event.globalPos());
        return;
    }
    QPoint corner = viewport->rect().topLeft();
    if (const QTreeWidgetItem* selected = SelectedItem())
        corner = tree_->visualItemRect(selected).bottomLeft();
    OnContextCommand(GetSelectedObject(), kShowContextMenu, viewport->mapToGlobal(corner));
}

// The main keyboard's minus and plus with Ctrl are no commands; the tree must not take them for its
// own collapse and expand either. Its plus comes as "=" or, shifted, as "+", as the layout gives it.
bool CKorvandelDlg::OnTreeKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::ControlModifier))
        return false;
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Plus:
            if (keypad)
                OnContextCommand(GetSelectedObject(), kCmdDemote);
            return true;
        case Qt::Key_Minus:
            if (keypad)
                OnContextCommand(GetSelectedObject(), kCmdPromote);
            return true;
        case Qt::Key_Equal:
            return true;
        default:
            return false;
    }
}
