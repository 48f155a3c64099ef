#include "shell/ComboBox.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWheelEvent>
#include <algorithm>
#include <ranges>

namespace {

// The order of a sorted list: texts compared without regard to case.
bool SortsBefore(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &CComboBox::OnActivated);
}

// After every equal text, as a sorted list box inserts. The items are in order already, so the place is
// found by halving the range rather than by walking it.
int CComboBox::AddString(const QString& text) {
    int index = count();
    if (sorted_) {
        const auto indexes = std::views::iota(0, index);
        index = static_cast<int>(
            std::ranges::upper_bound(indexes, text, SortsBefore, [this](int at) { return itemText(at); }) -
            indexes.begin());
    }
    const int selected = currentIndex();
    insertItem(index, text);
    // The toolkit selects the first item of an empty box by itself.
    if (selected < 0)
        setCurrentIndex(-1);
    return index;
}

// A stable sort keeps equal texts in the order given, where AddString puts each after the equal ones.
void CComboBox::SetItems(std::vector<Item> items) {
    if (sorted_)
        std::ranges::stable_sort(items, SortsBefore, &Item::text);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const Item& item : items) texts << item.text;
    clear();
    insertItems(0, texts);
    for (int index = 0; index < count(); ++index) SetItemDataPtr(index, items[index].data);
    setCurrentIndex(-1);
}

void CComboBox::ResetContent() {
    clear();
}

void CComboBox::SetCurSel(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void CComboBox::SetItemDataPtr(int index, void* data) {
    setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

void* CComboBox::GetItemDataPtr(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<void*>(itemData(index).value<quintptr>());
}

int CComboBox::FindItemDataPtr(const void* data) const {
    for (int index = 0; index < count(); ++index) {
        if (GetItemDataPtr(index) == data)
            return index;
    }
    return -1;
}

void CComboBox::showPopup() {
    indexBeforeChoice_ = currentIndex();
    QComboBox::showPopup();
}

void CComboBox::keyPressEvent(QKeyEvent* event) {
    indexBeforeChoice_ = currentIndex();
    QComboBox::keyPressEvent(event);
}

void CComboBox::wheelEvent(QWheelEvent* event) {
    indexBeforeChoice_ = currentIndex();
    QComboBox::wheelEvent(event);
}

// The toolkit tells of every choice the user makes, also of the item that was selected already.
void CComboBox::OnActivated(int index) {
    if (index == indexBeforeChoice_)
        return;
    indexBeforeChoice_ = index;
    emit SelectionChanged(index);
}
