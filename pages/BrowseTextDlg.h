// The Documentation page: the whole design as one read-only text.
#pragma once

#include "platform/Text.h"
#include "shell/ObjectPage.h"

class CStateDoc;

// The text is built once, when the page is attached; selecting the node again builds it anew. The
// page writes nothing into the design.
class CBrowseTextDlg : public CObjectPage<CStateDoc> {
    Q_OBJECT

public:
    explicit CBrowseTextDlg(QWidget* parent);

    // The listing fills the page below the title.
    void LayoutControls() override;

protected:
    void LoadFields() override;
    void DoDataExchange(CDataExchange& dx) override;
    void WriteFields(bool) override {}

private:
    Text listing_;
};
