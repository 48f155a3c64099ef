// The modal editor of one operation of a macro: the variable to set, the method to perform on it, the
// objects to pass as its arguments, and the operation's name and comment.
#pragma once

#include <optional>
#include <vector>

#include "platform/Text.h"
#include "shell/ModalDialog.h"

class CMethodCombo;
class COperation;
class CVariableCombo;
class QLabel;

// Holds the user's choices in its controls and writes them into the operation only on OK. The
// argument rows do not exist in the template: every change of the method builds one row, a label and
// a list of design objects, for each argument that the method's format names, packed one below the
// other from the place of the template's hidden first row. Each row offers the operation's stored
// argument again, so the choices made for another method are dropped.
class COperationDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit COperationDlg(QWidget* parent = nullptr);

    // The operation to edit; set before DoModal. OK writes into it and lets it go.
    void SetOperation(COperation* operation);

    // Cancel also takes the argument rows away, as OK does.
    void OnCancel() override;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void DoDataExchange(CDataExchange& dx) override;
    void ApplyChanges() override;

private:
    struct ArgumentRow {
        int index;
        QLabel* label;
        CVariableCombo* combo;
    };

    // Offers the methods of the selected variable with the one of that ID selected, when the variable
    // has one; without a selected variable the methods stay as they were. The argument rows follow.
    void FillMethods(std::optional<int> methodId);
    void CreateArgumentControls();
    void DestroyArgumentControls();
    void OnSelChangeVariable();
    void OnSelChangeMethod();

    COperation* operation_ = nullptr;
    Text name_;
    Text comment_;
    CVariableCombo* variable_ = nullptr;
    CMethodCombo* method_ = nullptr;
    std::vector<ArgumentRow> arguments_;
};
