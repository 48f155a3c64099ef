#include "shell/ComboBox.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWheelEvent>

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &CComboBox::OnActivated);
}

int CComboBox::AddString(const QString& text) {
    int index = count();
    if (sorted_) {
        // After every equal text, as a sorted list box inserts.
        index = 0;
        while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
    }
    const int selected = currentIndex();
    insertItem(index, text);
    // The toolkit selects the first item of an empty box by itself.
    if (selected < 0)
        setCurrentIndex(-1);
    return index;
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
