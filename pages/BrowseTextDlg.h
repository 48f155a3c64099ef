// The Documentation page: the whole design as one read-only text.
#pragma once

#include "platform/Text.h"
#include "shell/PropertyPage.h"

class CStateDoc;

// The text is built once, when the page is attached; selecting the node again builds it anew. The
// page writes nothing into the design.
class CBrowseTextDlg : public CPropertyPage {
    Q_OBJECT

public:
    explicit CBrowseTextDlg(QWidget* parent);

    void SetObject(CStateDoc* doc);
    bool IsAttached() const override { return doc_ != nullptr; }

    // The listing fills the page below the title.
    void LayoutControls() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void WriteFields(bool) override {}
    void Detach() override { doc_ = nullptr; }

private:
    CStateDoc* doc_ = nullptr;
    Text listing_;
};
