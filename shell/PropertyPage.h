// The page protocol: a page is attached to a model object, shows its fields, tells the main window
// about name changes while the user types, and writes the fields back into the object when it is
// detached.
#pragma once

#include "platform/Text.h"
#include "shell/DialogPlus.h"

class CObject;

// The callbacks that pages get from the main window, whose window is the first argument.
// A name or comment was edited on the page: the tree relabels the selected node.
using NameChangedCallback = void (*)(QWidget* mainWindow, Text* name, Text* comment);
// The design changed from a page: the tree is rebuilt, and the object's node selected and expanded.
using DesignChangedCallback = void (*)(QWidget* mainWindow, CObject* object);

class CPropertyPage : public CDialogPlus {
    Q_OBJECT

public:
    CPropertyPage(unsigned templateId, QWidget* parent);

    // Writes the page's fields into its object through the object's setters and detaches; nothing
    // while detached. A field that fails validation is reported and not written; the page detaches all
    // the same. The owner runs this before it deletes the page.
    void ApplyChanges();
    // Writes the fields without detaching, so that what the user typed is part of the design before
    // the design is saved or given up, or the tree is rebuilt from it. False when a field failed
    // validation: the user has been told, and the field has the focus.
    bool CommitChanges();
    virtual bool IsAttached() const = 0;

    // The page title.
    void LayoutControls() override;
    void OnDrawItem(const DrawItem& item) override;

protected:
    bool OnInitDialog() override;
    // Writes every edited field into the attached object; exchanged is false when the exchange that
    // read the controls stopped at a field that failed validation.
    virtual void WriteFields(bool exchanged) = 0;
    // Forgets the object and the callback.
    virtual void Detach() = 0;
    // The user changed the name or the comment edit.
    virtual void OnNameOrCommentChanged();

private:
    void ConnectEditNotice(unsigned id);
};
