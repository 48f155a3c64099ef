#include "shell/KorvandelDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include "model/Branch.h"
#include "model/State.h"
#include "model/Variable.h"
#include "platform/FileErrors.h"
#include "res/Strings.h"
#include "shell/Options.h"
#include "shell/PropertyPage.h"
#include "shell/SplitterBar.h"

namespace {

constexpr QEvent::Type kShowPageEventType = static_cast<QEvent::Type>(QEvent::User + 50);
constexpr int kObjectRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
// Distance between the controls and from the window's edges.
constexpr int kGap = 7;

QString ToQString(const Text& text) {
    return QString::fromStdU16String(text);
}

QIcon NodeIcon(int image) {
    static const char* const kFiles[] = {
        nullptr,   "machine.png", "variable.png", "worldin.png", "worldout.png", "state.png",  "design.png",
        "run.png", "branch.png",  "onenter.png",  "onexit.png",  "options.png",  "browse.png", "textual.png",
    };
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(kFiles[image]));
}

// A tree that never lets the user take the selection away: the page area always belongs to a node.
class DesignTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
        if (flags & QItemSelectionModel::Deselect)
            return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

// Controls of the window as laid out in dialog units of the dialog font (6 by 13 pixels a character).
QRect DialogUnits(int x, int y, int width, int height) {
    auto toX = [](int units) { return (units * 6 + 2) / 4; };
    auto toY = [](int units) { return (units * 13 + 4) / 8; };
    return QRect(toX(x), toY(y), toX(width), toY(height));
}

}  // namespace

class CKorvandelDlg::ShowPageEvent : public QEvent {
public:
    ShowPageEvent(CObject* object, int loopLevel, quint64 modalEpoch)
        : QEvent(kShowPageEventType), object(object), loopLevel(loopLevel), modalEpoch(modalEpoch) {}

    CObject* const object;
    const int loopLevel;
    const quint64 modalEpoch;
};

CKorvandelDlg::CKorvandelDlg() {
    Q_INIT_RESOURCE(Icons);
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.png")));
    setWindowTitle(ToQString(LoadText(IDS_PRODUCT)));
    CreateControls();
}

CKorvandelDlg::~CKorvandelDlg() {
    doc_.SetTitleView(nullptr);
    delete page_;
}

void CKorvandelDlg::CreateControls() {
    resize(DialogUnits(0, 0, 491, 334).size());

    tree_ = new DesignTree(this);
    tree_->setGeometry(DialogUnits(7, 7, 155, 296));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setRootIsDecorated(true);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &CKorvandelDlg::OnTreeSelChanged);

    placeholder_ = new QLabel(QStringLiteral(" Select a node on the left pane"), this);
    placeholder_->setGeometry(DialogUnits(168, 7, 316, 296));
    placeholder_->setAlignment(Qt::AlignCenter);

    exitButton_ = new QPushButton(QStringLiteral("Exit"), this);
    exitButton_->setGeometry(DialogUnits(7, 311, 50, 16));
    exitButton_->setAutoDefault(false);
    connect(exitButton_, &QPushButton::clicked, this, &CKorvandelDlg::OnBnClickedExit);

    splitter_ = new CSplitbarStatic(this);
    splitter_->setGeometry(DialogUnits(162, 270, 6, 54));
    connect(splitter_, &CSplitbarStatic::Moved, this, &CKorvandelDlg::LayoutControls);

    // The desktop gives a window no menu of its own to add to; the window's context menu stands in.
    const Text about = LoadText(IDS_ABOUTBOX);
    if (!about.empty()) {
        auto* aboutAction = new QAction(ToQString(about), this);
        connect(aboutAction, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
        addAction(aboutAction);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void CKorvandelDlg::OnInitDialog() {
    LayoutControls();
    initialised_ = true;
    doc_.SetTitleView(this);
    UpdateTitle();
    RebuildTree(&doc_);
    splitter_->Init(kSplitterSpaceBefore, kSplitterSpaceAfter);
}

void CKorvandelDlg::UpdateTitle() {
    if (!initialised_)
        return;
    setWindowTitle(ToQString(ComposeTitle(doc_.HasTarget(), doc_.GetPath(), doc_.IsModified())));
}

Text CKorvandelDlg::ComposeTitle(bool hasTarget, const Text& path, bool modified) {
    const Text product = LoadText(IDS_PRODUCT);
    if (!hasTarget)
        return product;
    Text name = LoadText(IDS_UNTITLED);
    if (!path.empty()) {
        // Paths of this system use "/"; designs written elsewhere may carry "\" or a drive's ":".
        size_t cut = path.find_last_of(u"/\\");
        if (cut == Text::npos)
            cut = path.find_last_of(u':');
        name = cut == Text::npos ? path : path.substr(cut + 1);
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
    AddItem(nullptr, LoadText(IDS_NODE_RUN), kImageRun, nullptr);
    QTreeWidgetItem* browse = AddItem(nullptr, LoadText(IDS_NODE_BROWSE), kImageBrowse, nullptr);
    AddItem(browse, LoadText(IDS_NODE_TEXTUAL), kImageTextual, &doc_);
    AddItem(nullptr, LoadText(IDS_NODE_OPTIONS), kImageOptions, &GetOptions());

    for (auto pos = doc_.GetFirstObjectPosition(); pos;) {
        CVariable* object = doc_.GetNextObject(pos);
        QTreeWidgetItem* item = AddItem(design, object->GetName(), object->GetType(), object);
        if (object->GetType() == CVariable::kStateMachine)
            AddStates(item, object);
    }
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

CObject* CKorvandelDlg::GetSelectedObject() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return static_cast<CObject*>(selected.first()->data(0, kObjectRole).value<void*>());
}

int CKorvandelDlg::SelectedImage() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, kImageRole).toInt();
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
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (!selected.isEmpty())
        selected.first()->setText(0, ToQString(name));
}

void CKorvandelDlg::OnTreeSelChanged() {
    if (suppressSelChange_)
        return;
    QCoreApplication::postEvent(
        this, new ShowPageEvent(GetSelectedObject(), QThread::currentThread()->loopLevel(), modalEpoch_));
}

// The desktop this program came from handled the switch only in the window's own message loop; Qt
// delivers posted events in every loop, so a switch has to prove that no dialog came in between.
bool CKorvandelDlg::IsCurrent(const ShowPageEvent& event) const {
    if (showingPage_ || event.modalEpoch != modalEpoch_)
        return false;
    if (event.loopLevel != QThread::currentThread()->loopLevel())
        return false;
    return !event.object || FindItem(event.object);
}

bool CKorvandelDlg::event(QEvent* event) {
    if (event->type() == kShowPageEventType) {
        const auto& showPage = *static_cast<ShowPageEvent*>(event);
        if (IsCurrent(showPage))
            ShowPage(showPage.object);
        return true;
    }
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)
        ++modalEpoch_;
    return QWidget::event(event);
}

void CKorvandelDlg::ShowPage(CObject* object) {
    showingPage_ = true;
    const QRect area = placeholder_->geometry();
    if (page_) {
        page_->ApplyChanges();
        delete page_;
        page_ = nullptr;
    }
    if (object) {
        page_ = pageFactory_ ? pageFactory_(*this, object, SelectedImage()) : nullptr;
        if (page_) {
            page_->setGeometry(area);
            placeholder_->hide();
            page_->show();
        } else {
            placeholder_->show();
        }
    }
    showingPage_ = false;
}

void CKorvandelDlg::OnSysCommand(unsigned id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        emit AboutRequested();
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
    if (closeConfirmed_ || MayClose()) {
        closeConfirmed_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void CKorvandelDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (initialised_)
        LayoutControls();
}

// Rectangles here end past their last pixel, as the layout rules count them.
void CKorvandelDlg::LayoutControls() {
    const int clientWidth = width();
    const int clientHeight = height();
    exitButton_->move(kGap, clientHeight - kGap - exitButton_->height());
    const int areaBottom = exitButton_->y() - kGap;
    const int treeRight = splitter_->x();
    tree_->setGeometry(kGap, kGap, std::max(0, treeRight - kGap), std::max(0, areaBottom - kGap));
    const QRect area(treeRight + kGap, kGap, std::max(0, clientWidth - kGap - (treeRight + kGap)),
                     std::max(0, areaBottom - kGap));
    placeholder_->setGeometry(area);
    if (page_)
        page_->setGeometry(area);
    splitter_->setGeometry(splitter_->x(), kGap, splitter_->width(), std::max(0, areaBottom - kGap));
}
