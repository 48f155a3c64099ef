// A drop-down list that behaves as the dialogs expect of one: items are added one by one, kept in
// the order of their texts when the template asks for sorting, each may carry a pointer to the object
// it stands for, nothing is selected until something selects it, and the user's choice is told only
// when it changes the selection.
#pragma once

#include <QComboBox>
#include <vector>

class QKeyEvent;
class QWheelEvent;

class CComboBox : public QComboBox {
    Q_OBJECT

public:
    // The text of an item and the pointer it carries.
    struct Item {
        QString text;
        void* data = nullptr;
    };

    explicit CComboBox(QWidget* parent = nullptr);

    // Sorting takes effect for the items added from now on.
    void SetSorted(bool sorted) { sorted_ = sorted; }
    bool IsSorted() const { return sorted_; }

    // Adds an item, in text order (case ignored) when sorted, else at the end; returns its index.
    // The selection stays what it was: adding the first item selects nothing.
    int AddString(const QString& text);
    // Replaces the items by these, in one go: each where adding them one by one would put it, so a
    // sorted list holds them in text order (case ignored), equal texts in the order given. Nothing is
    // selected afterwards.
    void SetItems(std::vector<Item> items);
    void ResetContent();
    // The selected index, -1 when nothing is selected.
    int GetCurSel() const { return currentIndex(); }
    // Selects the index; one outside the items clears the selection.
    void SetCurSel(int index);

    void SetItemDataPtr(int index, void* data);
    // The pointer of the item, nullptr for an index outside the items or an item without one.
    void* GetItemDataPtr(int index) const;
    // The first item, from index 0 up, whose pointer is data; -1 when there is none.
    int FindItemDataPtr(const void* data) const;

    // The list drops down; what the user then takes from it is compared with what was selected here.
    void showPopup() override;

signals:
    // The user selected another item: from the dropped-down list, with the keys or with the wheel.
    // Taking the item that is selected already, and every selection that the program makes, tell
    // nothing.
    void SelectionChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated(int index);

    bool sorted_ = false;
    // The selection when the user last began to choose.
    int indexBeforeChoice_ = -1;
};
