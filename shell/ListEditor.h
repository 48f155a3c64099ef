// The rules of a list that a page or an editor edits in place: the rows stand for objects of a model
// list, and the buttons Edit..., Add, Delete, Promote and Demote below the list change that model list
// at once through the model's own operations.
#pragma once

#include <QObject>
#include <functional>

class CDialogPlus;
class CObject;
class QTreeWidget;

// What a list editor does to the model; the page supplies it for its own kind of object.
template <class Item>
struct ListEditorHooks {
    // Makes a new object and appends it to the model's list.
    std::function<Item*()> append;
    // Takes the object out of the model's list and deletes it.
    std::function<bool(Item*)> remove;
    // The model's move one place up (towards the head) or down; without apply it only answers whether
    // the move is possible.
    std::function<bool(Item*, bool up, bool apply)> move;
    // Opens the modal editor of the object; true when the user ended it with OK.
    std::function<bool(Item*)> edit;
    // Adds a row for each object of the model's list, in its order, each row with its object, to the
    // emptied list; it may give the list new columns first.
    std::function<void()> addRows;
};

// Works the buttons 1017 to 1021 of its dialog on the list control:
// - Add appends a new object and opens its editor; when the editor does not end with OK the object is
//   removed again. The list then shows the object selected, or nothing selected after a removal.
// - Edit... and activating a row (double click, Enter) open the editor of the selected object; the
//   list is refilled with that object selected, whatever the editor answered.
// - Delete removes the selected object at once, without a question; nothing is selected afterwards.
// - Promote and Demote move the selected object through the model's move; when it moved, the list is
//   refilled with it selected.
// - Edit... and Delete are enabled while a row is selected, Promote and Demote while the model's move
//   of the selected object, asked without applying, answers that it is possible; Add always. The
//   enabling follows every change of the selection and every fill.
// Without a selection Edit..., Delete, Promote and Demote do nothing.
class CListEditor : public QObject {
public:
    // When the new object's row appears: only after its editor has ended, or already behind it.
    enum class NewRow { AfterEditor, BehindEditor };

    template <class Item>
    CListEditor(CDialogPlus& dialog, unsigned listId, ListEditorHooks<Item> hooks, NewRow newRow)
        : CListEditor(dialog, listId, Untyped(std::move(hooks)), newRow) {}
    CListEditor(CDialogPlus& dialog, unsigned listId, ListEditorHooks<CObject> hooks, NewRow newRow);

    // Rebuilds the rows with the object's row selected (none for nullptr; the list is not scrolled to
    // it) and sets the buttons' enabling.
    void Fill(CObject* select);
    // The object of the selected row; nullptr when no row is selected.
    CObject* GetSelectedItem() const;

    void OnEdit();
    void OnAdd();
    void OnDelete();
    void OnPromote();
    void OnDemote();
    void UpdateButtons();

    QTreeWidget* List() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Item>
    static ListEditorHooks<CObject> Untyped(ListEditorHooks<Item> hooks) {
        const auto typed = [](CObject* object) { return static_cast<Item*>(object); };
        return {[append = std::move(hooks.append)]() -> CObject* { return append(); },
                [remove = std::move(hooks.remove), typed](CObject* object) { return remove(typed(object)); },
                [move = std::move(hooks.move), typed](CObject* object, bool up, bool apply) {
                    return move(typed(object), up, apply);
                },
                [edit = std::move(hooks.edit), typed](CObject* object) { return edit(typed(object)); },
                std::move(hooks.addRows)};
    }

    void ConnectButton(unsigned id, void (CListEditor::*handler)());
    void EnableButton(unsigned id, bool enable);
    void Move(bool up);

    CDialogPlus& dialog_;
    QTreeWidget* list_;
    ListEditorHooks<CObject> hooks_;
    NewRow newRow_;
};

// Lays out a page whose list fills the page's width above the buttons: Edit..., Add and Delete in a
// row from the bottom-left corner, Demote in the bottom-right corner with Promote flush left of it, and
// the list from where the template puts its top down to the buttons.
void LayoutListAndButtons(CDialogPlus& page, unsigned listId);
