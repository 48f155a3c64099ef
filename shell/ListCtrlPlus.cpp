#include "shell/ListCtrlPlus.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <QVariant>
#include <algorithm>

#include "shell/DialogBuilder.h"
#include "shell/GlobalAtom.h"
#include "shell/ListCellDelegate.h"
#include "shell/QtText.h"
#include "shell/WindowProperty.h"

namespace {

constexpr int kItemDataRole = Qt::UserRole;

CListCtrlPlus* OwningList(const QObject* editor) {
    return static_cast<CListCtrlPlus*>(kv::GetWindowProperty(editor, ListViewAtom()));
}

// Editors are line edits and drop-down lists; a widget that is neither any more is being destroyed.
bool IsEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

}  // namespace

// Installed on an editor at its first edit and kept until the editor goes: it hands the editor's
// events to the list named by the editor's property, which decides whether they end its edit.
class CListCtrlPlus::EditorHook : public QObject {
public:
    explicit EditorHook(QWidget* editor) : QObject(editor) {
        editor->installEventFilter(this);
        // Every choice commits at once, also of the entry that was selected already: the user has chosen.
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            connect(combo, &QComboBox::activated, this, [combo] {
                if (CListCtrlPlus* list = OwningList(combo); list && list->editor_ == combo)
                    list->EndEdit(true);
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        CListCtrlPlus* list = OwningList(watched);
        return list && list->OnEditorEvent(static_cast<QWidget*>(watched), event);
    }
};

CListCtrlPlus::CListCtrlPlus(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new CListCellDelegate(this, [this](const QRect& cell) { return IsOutsidePaint(cell); }));
    setColumnCount(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // A column that moves under the editor would leave it over the wrong cell.
    connect(header(), &QHeaderView::sectionResized, this, [this] { EndEdit(false); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit CellClicked(index.row(), index.column()); });
}

CListCtrlPlus::~CListCtrlPlus() {
    AbandonEdit();
    for (const QPointer<QWidget>& editor : hooked_) {
        if (editor && OwningList(editor) == this)
            kv::RemoveWindowProperty(editor, ListViewAtom());
    }
}

void CListCtrlPlus::InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width) {
    // The texts kept aside are placed by column.
    TakeAllOffScreenTexts();
    column = std::clamp(column, 0, columnCount());
    QTreeWidgetItem* headerItem = this->headerItem();
    QStringList headings;
    for (int i = 0; i < columnCount(); ++i) headings << headerItem->text(i);
    headings.insert(column, heading);
    alignments_.insert(column, alignment);
    setColumnCount(static_cast<int>(headings.size()));
    setHeaderLabels(headings);
    for (int i = 0; i < columnCount(); ++i)
        headerItem->setTextAlignment(i, alignments_[i] | Qt::AlignVCenter);
    header()->resizeSection(column, width);
}

void CListCtrlPlus::DeleteAllItems() {
    EndEdit(false);
    quietlyChanged_.clear();
    offScreenTexts_.clear();
    offScreenCount_ = 0;
    clear();
}

int CListCtrlPlus::InsertItem(int row, const QString& text, int image) {
    // The texts kept aside are placed by row.
    TakeAllOffScreenTexts();
    row = std::clamp(row, 0, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    if (image >= 0 && image < images_.size())
        item->setIcon(0, images_[image]);
    for (int column = 0; column < alignments_.size(); ++column)
        item->setTextAlignment(column, alignments_[column] | Qt::AlignVCenter);
    insertTopLevelItem(row, item);
    return row;
}

QString CListCtrlPlus::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return QString();
    const CellText* kept = OffScreenText(row, column);
    return kept && kept->make ? kept->make(kept->context, kept->value) : item->text(column);
}

void CListCtrlPlus::SetItemText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    ForgetOffScreenText(row, column);
    if (!quiet_) {
        item->setText(column, text);
        return;
    }
    const QSignalBlocker noNotice(model());
    item->setText(column, text);
    quietlyChanged_.emplace_back(row, column);
}

void CListCtrlPlus::SetItemText(int row, int column, const CellText& text) {
    const bool offScreen = quiet_ && (row < quietRows_.first || row > quietRows_.second);
    if (!text.make || !offScreen || !topLevelItem(row) || column < 0 || column >= columnCount()) {
        SetItemText(row, column, text.make ? text.make(text.context, text.value) : QString());
        return;
    }
    CellText* kept = OffScreenText(row, column);
    if (!kept) {
        offScreenTexts_.resize(static_cast<std::size_t>(topLevelItemCount() * columnCount()));
        kept = OffScreenText(row, column);
    }
    offScreenCount_ += kept->make ? 0 : 1;
    *kept = text;
}

CListCtrlPlus::CellText* CListCtrlPlus::OffScreenText(int row, int column) {
    const auto cell = static_cast<std::size_t>(row * columnCount() + column);
    return cell < offScreenTexts_.size() ? &offScreenTexts_[cell] : nullptr;
}

const CListCtrlPlus::CellText* CListCtrlPlus::OffScreenText(int row, int column) const {
    return const_cast<CListCtrlPlus*>(this)->OffScreenText(row, column);
}

void CListCtrlPlus::ForgetOffScreenText(int row, int column) {
    if (CellText* kept = OffScreenText(row, column); kept && kept->make) {
        *kept = CellText{};
        --offScreenCount_;
    }
}

void CListCtrlPlus::TakeOffScreenTexts(int first, int last) {
    if (offScreenCount_ == 0)
        return;
    const QSignalBlocker noNotice(model());
    for (int row = std::max(first, 0); row <= last && row < topLevelItemCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (const CellText* kept = OffScreenText(row, column); kept && kept->make) {
                topLevelItem(row)->setText(column, kept->make(kept->context, kept->value));
                ForgetOffScreenText(row, column);
            }
        }
    }
}

void CListCtrlPlus::TakeAllOffScreenTexts() {
    if (offScreenCount_ == 0)
        return;
    TakeOffScreenTexts(0, topLevelItemCount() - 1);
}

CListCtrlPlus::QuietChanges::QuietChanges(CListCtrlPlus& list) : list_(list) {
    // An assistive technology hears of every change as it happens, and reads the whole list.
    list_.quiet_ = !QAccessible::isActive();
    if (list_.quiet_)
        list_.quietRows_ = list_.VisibleRows();
    else
        list_.TakeAllOffScreenTexts();
}

CListCtrlPlus::QuietChanges::~QuietChanges() {
    list_.quiet_ = false;
    // A hidden list is painted whole when it shows.
    if (!list_.isVisible())
        list_.quietlyChanged_.clear();
    // Changes that come faster than the frames are painted together, once a frame.
    if (!list_.quietlyChanged_.empty() && !list_.frame_.isActive())
        list_.frame_.start(kFrameMilliseconds, &list_);
}

void CListCtrlPlus::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frame_.timerId()) {
        QTreeWidget::timerEvent(event);
        return;
    }
    frame_.stop();
    RepaintQuietChanges();
}

void CListCtrlPlus::RepaintQuietChanges() {
    const auto [first, last] = VisibleRows();
    for (const auto& [row, column] : quietlyChanged_) {
        if (row >= first && row <= last)
            update(model()->index(row, column));
    }
    quietlyChanged_.clear();
}

std::pair<int, int> CListCtrlPlus::VisibleRows() const {
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (!top.isValid())
        return {0, -1};
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    return {top.row(), bottom.isValid() ? bottom.row() : topLevelItemCount() - 1};
}

void CListCtrlPlus::SetItemData(int row, void* data) {
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setData(0, kItemDataRole, QVariant::fromValue(data));
}

void* CListCtrlPlus::GetItemData(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, kItemDataRole).value<void*>() : nullptr;
}

int CListCtrlPlus::GetSelectedRow() const {
    int first = -1;
    for (const QTreeWidgetItem* item : selectedItems()) {
        const int row = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

void CListCtrlPlus::SelectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row))
        setCurrentItem(item);
}

void CListCtrlPlus::StartEdit(unsigned editorId, int column, InPlaceEditCallback callback, void* context,
                              unsigned key) {
    if (editor_)
        EndEdit(true);
    callback_ = callback;
    context_ = context;
    if (key == VK_OEM_MINUS || key == VK_SUBTRACT)
        key = '-';
    const int row = GetSelectedRow();
    editRow_ = row;
    editColumn_ = column;
    QWidget* editor = FindControl(parentWidget(), editorId);
    if (!editor || !IsEditor(editor) || row < 0 || column < 0 || column >= columnCount())
        return;
    // Brought into view before the edit opens: scrolling ends an open edit.
    scrollTo(indexFromItem(topLevelItem(row), column));
    editor_ = editor;
    editorPresses_ = 0;
    Hook(editor);
    PlaceEditor(editor, row, column);
    FillEditor(editor, row, column, key);
}

void CListCtrlPlus::PlaceEditor(QWidget* editor, int row, int column) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->clear();
    const QRect cell = visualRect(indexFromItem(topLevelItem(row), column));
    editor->setGeometry(QRect(viewport()->mapTo(parentWidget(), cell.topLeft()), cell.size()));
    editor->show();
    // Controls earlier in the template, the list among them, lie on top of the hidden editors.
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void CListCtrlPlus::FillEditor(QWidget* editor, int row, int column, unsigned key) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(key ? QString(QChar(static_cast<char16_t>(key))) : GetItemText(row, column));
        if (key)
            edit->setCursorPosition(1);
        else
            edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A drop-down list has no text to set: its caller has selected the entry.
        combo->showPopup();
    }
}

void CListCtrlPlus::Hook(QWidget* editor) {
    kv::SetWindowProperty(editor, ListViewAtom(), this);
    if (!hooked_.contains(editor))
        hooked_.append(editor);
    if (kv::GetWindowProperty(editor, HelperCtrlAtom()))
        return;
    kv::SetWindowProperty(editor, HelperCtrlAtom(), new EditorHook(editor));
}

void CListCtrlPlus::EndEdit(bool commit) {
    // Forgotten first: the loss of focus that the steps below cause must not end the edit again.
    QWidget* editor = editor_;
    editor_ = nullptr;
    if (!editor)
        return;
    if (!callback_) {
        editor->hide();
        return;
    }
    Text text;
    long value = 0;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        text = kv::FromQString(combo->currentText());
        value = combo->currentIndex();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = kv::FromQString(edit->text());
        value = kv::ScanInt(text).value_or(0);
    }
    setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Taken before the call, so that a callback may start the next edit.
    const InPlaceEditCallback callback = callback_;
    callback_ = nullptr;
    callback(context_, editRow_, editColumn_, &text, value, commit);
}

void CListCtrlPlus::AbandonEdit() {
    QWidget* editor = editor_;
    editor_ = nullptr;
    callback_ = nullptr;
    if (editor)
        editor->hide();
}

bool CListCtrlPlus::GetEditCell(int* row, int* column) const {
    if (!editor_)
        return false;
    if (row)
        *row = editRow_;
    if (column)
        *column = editColumn_;
    return true;
}

bool CListCtrlPlus::OnEditorEvent(QWidget* editor, QEvent* event) {
    if (!editor_ || editor != editor_)
        return false;
    switch (event->type()) {
        case QEvent::FocusOut:
            // Its own drop-down list, or any popup menu, takes the focus only for a while.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
                QApplication::activePopupWidget())
                return false;
            if (!IsEditor(editor)) {
                editor_ = nullptr;
                callback_ = nullptr;
                return false;
            }
            EndEdit(true);
            return false;
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape)
                EndEdit(false);
            else if (key == Qt::Key_Return || key == Qt::Key_Enter)
                EndEdit(true);
            return false;
        }
        case QEvent::MouseButtonPress:
            ++editorPresses_;
            return false;
        case QEvent::MouseButtonDblClick:
            // The first click of this double-click opened the editor on the list's cell: the
            // double-click is the list's.
            if (editorPresses_ > 0)
                return false;
            emit ItemActivated(editRow_);
            return true;
        default:
            return false;
    }
}

unsigned CListCtrlPlus::VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? VK_NUMPAD0 : unsigned('0')) + static_cast<unsigned>(key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Minus:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        case Qt::Key_F4:
            return VK_F4;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

void CListCtrlPlus::paintEvent(QPaintEvent* event) {
    const auto [first, last] = VisibleRows();
    TakeOffScreenTexts(first, last);
    paintRegion_ = &event->region();
    QTreeWidget::paintEvent(event);
    paintRegion_ = nullptr;
}

// Sizing a column to its contents reads every row.
int CListCtrlPlus::sizeHintForColumn(int column) const {
    const_cast<CListCtrlPlus*>(this)->TakeAllOffScreenTexts();
    return QTreeWidget::sizeHintForColumn(column);
}

// The search for a typed text reads the rows below the current one.
void CListCtrlPlus::keyboardSearch(const QString& search) {
    TakeAllOffScreenTexts();
    QTreeWidget::keyboardSearch(search);
}

bool CListCtrlPlus::IsOutsidePaint(const QRect& cell) const {
    return paintRegion_ && !paintRegion_->intersects(cell);
}

void CListCtrlPlus::keyPressEvent(QKeyEvent* event) {
    const unsigned virtualKey = VirtualKeyOf(*event);
    bool handled = false;
    if (virtualKey)
        emit KeyDown(virtualKey, &handled);
    if (handled) {
        event->accept();
        return;
    }
    if (virtualKey == VK_RETURN) {
        if (const int row = GetSelectedRow(); row >= 0)
            emit ItemActivated(row);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CListCtrlPlus::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeWidget::mouseDoubleClickEvent(event);
    if (index.isValid())
        emit ItemActivated(index.row());
}

void CListCtrlPlus::resizeEvent(QResizeEvent* event) {
    EndEdit(false);
    QTreeWidget::resizeEvent(event);
}

void CListCtrlPlus::scrollContentsBy(int dx, int dy) {
    EndEdit(false);
    QTreeWidget::scrollContentsBy(dx, dy);
}
