#include "shell/AboutDlg.h"

#include "shell/DataExchange.h"
#include "shell/HyperlinkStatic.h"
#include "shell/QtText.h"

namespace {

constexpr const char16_t* kRevisionLines[] = {
    u"1.00: April 2007. Initial Revision\n",
    u"1.01: 31th May 2007. Bug fix Argument reference check COperation::GetReferenceList() lead to access "
    u"violation\n",
    u"1.02: 31th Jul 2007. Added compiler error when state machine size too large\n",
    u"1.03: 23th Jan 2008. Built with VisualStudio2008\n",
    u"1.04: 26th Mar 2008. Time interval for simulating measured instead of using the timer interval "
    u"constant\n",
    u"1.05: 31th Mar 2008. Added in-place-edit in run-mode, added firmware revision query in options dialog, "
    u"added hotkeys for pro/demoting objects\n",
    u"1.06: 03rd Apr 2008. Added in-place edit-combobox for state of state machine\n",
    u"1.07: 27th Jun 2008. Removed sorted property of in-place edit-combobox for state, Increased height of "
    u"dropdown list in operation dialog\n",
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CModalDialog(IDD_ABOUTBOX, parent) {
}

Text CAboutDlg::FormatVersion(int major, int minor) {
    const Text minorDigits = kv::FormatInt(minor);
    return kv::FormatInt(major) + u"." + (minorDigits.size() < 2 ? u"0" : u"") + minorDigits;
}

Text CAboutDlg::ProgramVersion() {
    return FormatVersion(KV_VERSION_MAJOR, KV_VERSION_MINOR);
}

Text CAboutDlg::RevisionHistory() {
    Text history;
    for (const char16_t* line : kRevisionLines) history += line;
    return history;
}

QWidget* CAboutDlg::CreateControl(const ControlTemplate& control) {
    if (control.id != IDC_LINK)
        return nullptr;
    link_ = new CHyperlinkStatic(this);
    link_->setTextFormat(Qt::PlainText);
    link_->setText(kv::ToQString(control.text));
    return link_;
}

bool CAboutDlg::OnInitDialog() {
    version_ = ProgramVersion();
    CModalDialog::OnInitDialog();
    // The address shown is the address opened.
    link_->SetLink(link_->text());
    history_ = RevisionHistory();
    UpdateData(false);
    return true;
}

void CAboutDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_VERSION, version_);
    DDX_Text(dx, IDC_HISTORY, history_);
}
