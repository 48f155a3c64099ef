// The Options page: the target interface, the document folder and the query of the target's firmware
// revision.
#pragma once

#include "link/Com.h"
#include "platform/Text.h"
#include "shell/ObjectPage.h"

class COptions;

// Edits the options only in its fields; they reach the options when the page is left, and the run
// control uses the new target interface from its next operation on.
class COptionsDlg : public CObjectPage<COptions> {
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget* parent);

    // Lets the user choose the document folder, starting at the folder typed in the field.
    void OnBrowse();
    // Asks the target on the port chosen in the field, written back or not, for its firmware revision
    // and shows the answer or why there is none. The port is closed again before anything is shown.
    void OnReadTargetRevision();

    // How long the revision query waits for the target, and how often it tries. Tests shorten it.
    void SetLinkTiming(const kv::LinkTiming& timing) { linkTiming_ = timing; }

protected:
    bool OnInitDialog() override;
    void LoadFields() override;
    void DoDataExchange(CDataExchange& dx) override;
    void WriteFields(bool exchanged) override;

private:
    // The row of the interface list, which is the stored value: 0 the simulator, n the port COMn;
    // -1 for none.
    int targetIndex_ = 0;
    Text directory_;
    kv::LinkTiming linkTiming_;
};
