// The About box: the program's version, its revision history and the maker's web address as a link.
#pragma once

#include "platform/Text.h"
#include "shell/ModalDialog.h"

class CHyperlinkStatic;

class CAboutDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // A version as the box shows it: the minor part with two digits, so 1.7 shows as "1.07".
    static Text FormatVersion(int major, int minor);
    // The version the program was built as.
    static Text ProgramVersion();
    // One line per released version, oldest first, each ended by "\n".
    static Text RevisionHistory();

    CHyperlinkStatic* Link() const { return link_; }

protected:
    // Shows the version and the history, and makes the web address a link to itself.
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    QWidget* CreateControl(const ControlTemplate& control) override;

private:
    CHyperlinkStatic* link_ = nullptr;
    Text version_;
    Text history_;
};
