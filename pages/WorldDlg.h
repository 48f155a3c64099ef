// The page of a world input or output.
#pragma once

#include "pages/ReferencedObjectPage.h"

// Shows a world object's name and stub number, which come from the target description, lets the user
// edit its comment, and shows its methods and the objects that refer to it. Inputs and outputs look
// the same.
class CWorldDlg : public CReferencedObjectPage {
    Q_OBJECT

public:
    explicit CWorldDlg(QWidget* parent);

protected:
    void LoadFields() override;
    void WriteFields(bool exchanged) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int stubId_ = 0;
};
