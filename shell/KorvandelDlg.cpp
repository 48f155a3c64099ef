#include "shell/KorvandelDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include "model/Branch.h"
#include "model/State.h"
#include "model/Variable.h"
#include "platform/FileErrors.h"
#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "shell/AboutDlg.h"
#include "shell/ErrorReport.h"
#include "shell/Icons.h"
#include "shell/ModalScope.h"
#include "shell/PropertyPage.h"
#include "shell/QtText.h"
#include "shell/SplitterBar.h"
#include "shell/TreeCommands.h"
#include "stateprog/Run.h"
#include "target/Options.h"

namespace {

constexpr int kObjectRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

using kv::ToQString;

// True while a dialog or a menu runs its own loop, also one that no ModalScope marks.
bool ModalLoopRuns() {
    return ModalScope::IsActive() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

// The tree is built, and its first switch posted, before any loop runs: that switch belongs to the
// main loop, the first loop to run. A dialog's loop that runs before it is told apart by
// ModalLoopRuns.
bool ArrivesInLoopOfPosting(int postingLevel) {
    const int level = QThread::currentThread()->loopLevel();
    return level == postingLevel || (postingLevel == 0 && level == 1);
}

// A tree that never lets the user take the selection away: the page area always belongs to a node.
class DesignTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        // A click beside the nodes would clear the selection, a Ctrl+click or Ctrl+Space take it off
        // the selected node.
        QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
        if (!index.isValid() || (flags & QItemSelectionModel::Deselect))
            return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

}  // namespace

class CKorvandelDlg::ShowPageEvent : public QEvent {
public:
    ShowPageEvent(CObject* object, int loopLevel, std::uint64_t modalEpoch)
        : QEvent(kShowPageEventType), object(object), loopLevel(loopLevel), modalEpoch(modalEpoch) {}

    CObject* const object;
    const int loopLevel;
    const std::uint64_t modalEpoch;
};

CKorvandelDlg::CKorvandelDlg() : CDialogPlus(IDD_MAIN_WINDOW, nullptr) {
    ModalScope::WhenAllEnded(this, [this] { SettlePageArea(); });
}

CKorvandelDlg::~CKorvandelDlg() {
    doc_.SetTitleView(nullptr);
    delete page_;
}

QWidget* CKorvandelDlg::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_SPLITTER) {
        splitter_ = new CSplitbarStatic(this);
        return splitter_;
    }
    if (control.id != IDC_TREE)
        return nullptr;
    tree_ = new DesignTree(this);
    SetUpTreeView(*tree_, control);
    return tree_;
}

bool CKorvandelDlg::OnInitDialog() {
    placeholder_ = Control<QLabel>(IDC_PAGE_AREA);
    exitButton_ = Control<QPushButton>(IDC_EXIT);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &CKorvandelDlg::OnTreeSelChanged);
    connect(exitButton_, &QPushButton::clicked, this, &CKorvandelDlg::OnBnClickedExit);
    // The desktop gives a window no menu of its own to add the About entry to; a button beside Exit
    // stands in, where a user finds it.
    connect(Control<QPushButton>(IDC_ABOUT), &QPushButton::clicked, this,
            [this] { kv::Guarded([this] { OnSysCommand(IDM_ABOUTBOX); }); });
    connect(splitter_, &CSplitbarStatic::Moved, this, &CKorvandelDlg::LayoutControls);
    CDialogPlus::OnInitDialog();

    doc_.SetTitleView(this);
    UpdateTitle();
    // The tree keeps its right click to itself, for a menu of its own.
    tree_->setContextMenuPolicy(Qt::PreventContextMenu);
    InstallTreeCommands(*this);
    RebuildTree(&doc_);
    splitter_->Init(kSplitterSpaceBefore, kSplitterSpaceAfter);
    return true;
}

void CKorvandelDlg::UpdateTitle() {
    if (!IsCreated())
        return;
    setWindowTitle(ToQString(ComposeTitle(doc_.HasTarget(), doc_.GetPath(), doc_.IsModified())));
}

Text CKorvandelDlg::ComposeTitle(bool hasTarget, const Text& path, bool modified) {
    const Text product = LoadText(IDS_PRODUCT);
    if (!hasTarget)
        return product;
    Text name = LoadText(IDS_UNTITLED);
    if (!path.empty()) {
        // Only "/" separates folders here: "\\" and ":" are ordinary characters of a file name. A
        // name that is not UTF-8 still shows, with a mark for every byte that is no character.
        const size_t slash = path.rfind(u'/');
        name = kv::ForDisplay(slash == Text::npos ? path : path.substr(slash + 1));
    }
    if (modified)
        name += u"*";
    return name + u" - " + product;
}

void CKorvandelDlg::OnNameChanged(QWidget* mainWindow, Text* name, Text*) {
    static_cast<CKorvandelDlg*>(mainWindow)->SetSelectedItemText(*name);
}

void CKorvandelDlg::OnDesignChanged(QWidget* mainWindow, CObject* object) {
    auto* self = static_cast<CKorvandelDlg*>(mainWindow);
    self->RebuildTree(object);
    self->ExpandObject(object);
}

QTreeWidgetItem* CKorvandelDlg::AddItem(QTreeWidgetItem* parent, const Text& label, int image,
                                        CObject* object) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, ToQString(label));
    item->setIcon(0, NodeIcon(image));
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(object)));
    item->setData(0, kImageRole, image);
    return item;
}

bool CKorvandelDlg::RebuildTree(CObject* select) {
    suppressSelChange_ = true;
    tree_->clear();
    suppressSelChange_ = false;

    QTreeWidgetItem* design = AddItem(nullptr, LoadText(IDS_NODE_DESIGN), kImageDesign, &doc_);
    AddItem(nullptr, LoadText(IDS_NODE_RUN), kImageRun, &doc_.GetRun());
    QTreeWidgetItem* browse = AddItem(nullptr, LoadText(IDS_NODE_BROWSE), kImageBrowse, nullptr);
    AddItem(browse, LoadText(IDS_NODE_TEXTUAL), kImageTextual, &doc_);
    AddItem(nullptr, LoadText(IDS_NODE_OPTIONS), kImageOptions, &GetOptions());

    // The design's nodes grow while its node is out of the tree, which then takes them in at once
    // instead of one by one.
    tree_->takeTopLevelItem(tree_->indexOfTopLevelItem(design));
    for (auto pos = doc_.GetFirstObjectPosition(); pos;) {
        CVariable* object = doc_.GetNextObject(pos);
        QTreeWidgetItem* item = AddItem(design, object->GetName(), object->GetType(), object);
        if (object->GetType() == CVariable::kStateMachine)
            AddStates(item, object);
    }
    tree_->insertTopLevelItem(0, design);
    design->setExpanded(true);
    if (select)
        ShowObject(select, true);
    return true;
}

void CKorvandelDlg::AddStates(QTreeWidgetItem* machineItem, const CVariable* machine) {
    for (auto pos = machine->GetFirstStatePosition(); pos;) {
        CState* state = machine->GetNextState(pos);
        QTreeWidgetItem* item = AddItem(machineItem, state->GetName(), kImageState, state);
        AddItem(item, LoadText(IDS_ON_ENTER), kImageOnEnter, state->GetOnEnter());
        AddItem(item, LoadText(IDS_ON_EXIT), kImageOnExit, state->GetOnExit());
        AddBranches(item, state);
    }
}

void CKorvandelDlg::AddBranches(QTreeWidgetItem* stateItem, const CState* state) {
    for (auto pos = state->GetFirstBranchPosition(); pos;) {
        CBranch* branch = state->GetNextBranch(pos);
        AddItem(stateItem, branch->GetName(), kImageBranch, branch);
    }
}

QTreeWidgetItem* CKorvandelDlg::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

CObject* CKorvandelDlg::GetSelectedObject() const {
    return ItemObject(SelectedItem());
}

CObject* CKorvandelDlg::ItemObject(const QTreeWidgetItem* item) {
    return item ? static_cast<CObject*>(item->data(0, kObjectRole).value<void*>()) : nullptr;
}

int CKorvandelDlg::SelectedImage() const {
    const QTreeWidgetItem* item = SelectedItem();
    return item ? item->data(0, kImageRole).toInt() : 0;
}

CKorvandelDlg::PageNode CKorvandelDlg::SelectedNode() const {
    return {GetSelectedObject(), SelectedImage()};
}

QTreeWidgetItem* CKorvandelDlg::FindItem(const CObject* object) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, kObjectRole).value<void*>() == object)
            return *it;
    }
    return nullptr;
}

bool CKorvandelDlg::ExpandObject(const CObject* object) {
    QTreeWidgetItem* item = FindItem(object);
    if (!item)
        return false;
    item->setExpanded(true);
    return true;
}

bool CKorvandelDlg::SelectObject(const CObject* object, bool expand) {
    QTreeWidgetItem* item = FindItem(object);
    if (!item)
        return false;
    tree_->setCurrentItem(item);
    item->setExpanded(expand);
    return true;
}

bool CKorvandelDlg::ShowObject(const CObject* object, bool select) {
    QTreeWidgetItem* item = FindItem(object);
    if (!item)
        return false;
    tree_->scrollToItem(item);
    if (select)
        tree_->setCurrentItem(item);
    return true;
}

void CKorvandelDlg::SetSelectedItemText(const Text& name) {
    if (QTreeWidgetItem* item = SelectedItem())
        item->setText(0, ToQString(name));
}

void CKorvandelDlg::OnTreeSelChanged() {
    if (!suppressSelChange_)
        PostShowPage(GetSelectedObject());
}

void CKorvandelDlg::PostShowPage(CObject* object) {
    ++pendingSwitches_;
    QCoreApplication::postEvent(
        this, new ShowPageEvent(object, QThread::currentThread()->loopLevel(), ModalScope::Epoch()));
}

// Posted events are delivered in every event loop, a dialog's or a menu's own included, so a switch
// has to prove that it arrives in the loop it was posted in, with no dialog open or come and gone
// meanwhile.
bool CKorvandelDlg::IsCurrent(const ShowPageEvent& event) const {
    if (showingPage_ || event.modalEpoch != ModalScope::Epoch() || ModalLoopRuns())
        return false;
    if (!ArrivesInLoopOfPosting(event.loopLevel))
        return false;
    return !event.object || FindItem(event.object);
}

bool CKorvandelDlg::event(QEvent* event) {
    if (event->type() == kShowPageEventType) {
        const auto& showPage = *static_cast<ShowPageEvent*>(event);
        --pendingSwitches_;
        if (IsCurrent(showPage))
            ShowPage(showPage.object);
        SettlePageArea();
        return true;
    }
    return CDialogPlus::event(event);
}

// A dropped switch, or one delivered after the selection had moved on, leaves the page of a node
// that is no longer selected; the user would take it for the selected node's and edit the wrong
// object. An area that a command emptied stays empty until the next selection.
void CKorvandelDlg::SettlePageArea() {
    if (!placeholder_ || pendingSwitches_ > 0 || showingPage_ || ModalLoopRuns())
        return;
    const bool areaShowsANode = page_ || !placeholder_->isHidden();
    if (areaShowsANode && shownNode_ != SelectedNode())
        PostShowPage(GetSelectedObject());
}

void CKorvandelDlg::ShowPage(CObject* object) {
    showingPage_ = true;
    const int selectedImage = SelectedImage();
    shownNode_ = {object, selectedImage};
    const QRect area = placeholder_->geometry();
    if (page_) {
        page_->ApplyChanges();
        delete page_;
        page_ = nullptr;
    }
    if (object) {
        page_ = pageFactory_ ? pageFactory_(*this, object, selectedImage) : nullptr;
        if (page_) {
            page_->MoveWindow(area);
            placeholder_->hide();
            page_->show();
            // The page area begins the gap after the tree, which is less than the bar is wide: the
            // bar stays on top, so that all of it can be grabbed.
            splitter_->raise();
        } else {
            placeholder_->show();
        }
    }
    showingPage_ = false;
}

void CKorvandelDlg::OnSysCommand(unsigned id) {
    if ((id & 0xFFF0) != IDM_ABOUTBOX)
        return;
    CAboutDlg about;
    about.DoModal();
}

bool CKorvandelDlg::MayClose() {
    if (page_)
        page_->CommitChanges();
    try {
        return doc_.SaveModified();
    } catch (const kv::FileError& error) {
        kv::ShowMessage(error.Report());
        return false;
    }
}

void CKorvandelDlg::OnBnClickedExit() {
    if (!MayClose())
        return;
    closeConfirmed_ = true;
    close();
}

void CKorvandelDlg::closeEvent(QCloseEvent* event) {
    if (!closeConfirmed_ && !MayClose()) {
        event->ignore();
        return;
    }
    closeConfirmed_ = true;
    // The page wrote its fields back before the question; writing them again as the program ends
    // would repeat any message of theirs after the window has gone.
    delete page_;
    page_ = nullptr;
    event->accept();
}

void CKorvandelDlg::LayoutControls() {
    AnchorControl(IDC_EXIT, 0, ANCHOR_GAP, 0, ANCHOR_FLOAT, 0, ANCHOR_FLOAT, 0, ANCHOR_GAP);
    AnchorControl(IDC_ABOUT, IDC_EXIT, ANCHOR_GAP, 0, ANCHOR_FLOAT, 0, ANCHOR_FLOAT, 0, ANCHOR_GAP);
    AnchorControl(IDC_TREE, 0, ANCHOR_GAP, IDC_SPLITTER, 0, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
    AnchorControl(IDC_PAGE_AREA, IDC_TREE, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
    AnchorWindow(page_, IDC_TREE, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
    AnchorControl(IDC_SPLITTER, 0, ANCHOR_FLOAT, 0, ANCHOR_FLOAT, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
}
