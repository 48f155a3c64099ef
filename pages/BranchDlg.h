// The property page of a branch: its name, its comment, the state it leads to and its condition.
#pragma once

#include "model/Branch.h"
#include "shell/ObjectPage.h"

class CListEditor;
class CProductTerm;
class CStateCombo;

// Shows the condition as a grid with one row per product term: the term's comparisons side by side,
// joined by "&&", and every row after the first led by "||". The terms are edited in place, each in
// the product term editor; name, comment and Goto state reach the branch when the page is left.
class CBranchDlg : public CNamedObjectPage<CBranch> {
    Q_OBJECT

public:
    explicit CBranchDlg(QWidget* parent);
    // Keeps the width of the first condition column for the next branch page.
    ~CBranchDlg() override;

    void LayoutControls() override;
    // The product term of the selected row; nullptr when no row is selected.
    CProductTerm* GetSelectedItem() const;

protected:
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void LoadFields() override;
    void WriteFields(bool exchanged) override;

private:
    void AddConditionRows();
    void StoreColumnWidth();

    CStateCombo* gotoState_ = nullptr;
    CListEditor* terms_ = nullptr;
};
