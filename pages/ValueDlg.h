// The small modal editor in which the user types a new value for a variable while the design runs.
#pragma once

#include "shell/ModalDialog.h"

// Shows the current value and hands back a whole number from -32768 to 32767; writes nothing itself.
class CValueDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CValueDlg(QWidget* parent = nullptr);

    void SetValue(int value) { value_ = value; }
    int GetValue() const { return value_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    int value_ = 0;
};
