// The modal editor of one product term of a branch condition: the list of its comparisons.
#pragma once

#include "shell/ModalDialog.h"

class CListEditor;
class CProduct;
class CProductTerm;

// Edits the term in place: every button changes the model at once, and OK and Cancel only close the
// editor. Opened on a term without comparisons, it opens the comparison editor at once.
class CProductTermDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CProductTermDlg(QWidget* parent = nullptr);

    // The term to edit; set before DoModal. OK lets it go.
    void SetProductTerm(CProductTerm* term) { term_ = term; }
    // The comparison of the selected row; nullptr when no row is selected.
    CProduct* GetSelectedItem() const;

protected:
    bool OnInitDialog() override;
    void ApplyChanges() override;

private:
    void AddProductRows();

    CProductTerm* term_ = nullptr;
    CListEditor* products_ = nullptr;
};
