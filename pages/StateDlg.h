// The page of a state.
#pragma once

#include "model/State.h"
#include "shell/ObjectPage.h"

// Edits the state's name and comment; its macros and branches have pages of their own.
class CStateDlg : public CNamedObjectPage<CState> {
    Q_OBJECT

public:
    explicit CStateDlg(QWidget* parent);
};
