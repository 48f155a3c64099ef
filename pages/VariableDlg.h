// The page of a variable.
#pragma once

#include "pages/ReferencedObjectPage.h"

// Edits a variable's name, comment, automatic decrement timer and initial value, and shows its methods
// and the objects that refer to it. The initial value is checked when the page is left; one that
// fails keeps the variable's value, while the other fields are written all the same.
class CVariableDlg : public CReferencedObjectPage {
    Q_OBJECT

public:
    explicit CVariableDlg(QWidget* parent);

    // The title, the methods and references boxes, and the comment reaching to the right edge.
    void LayoutControls() override;

protected:
    void LoadFields() override;
    void WriteFields(bool exchanged) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int timerIndex_ = 0;  // the row of the timer combo; -1 for none
    int value_ = 0;
};
