// The page of a state machine.
#pragma once

#include "model/Variable.h"
#include "shell/ObjectPage.h"

// Edits the machine's name and its comment of several lines; states, branches and macros have pages
// of their own.
class CMachineDlg : public CNamedObjectPage<CVariable> {
    Q_OBJECT

public:
    explicit CMachineDlg(QWidget* parent);

    // The title, and the comment filling the rest of the page.
    void LayoutControls() override;
};
