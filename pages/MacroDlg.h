// The property page of the entry or exit macro of a state: its name, its comment and its operations.
#pragma once

#include "model/Macro.h"
#include "shell/ObjectPage.h"

class CListEditor;
class COperation;

// Lists the operations with their names, what they do and their comments, and edits them in place,
// each in the operation editor. The tree labels a macro by its role, not by its name, so typing the
// name tells the main window nothing; name and comment reach the macro when the page is left.
class CMacroDlg : public CNamedObjectPage<CMacro> {
    Q_OBJECT

public:
    explicit CMacroDlg(QWidget* parent);

    void LayoutControls() override;
    // The operation of the selected row; nullptr when no row is selected.
    COperation* GetSelectedItem() const;

protected:
    bool OnInitDialog() override;
    void LoadFields() override;
    void OnNameOrCommentChanged() override {}

private:
    void AddOperationRows();

    CListEditor* operations_ = nullptr;
};
