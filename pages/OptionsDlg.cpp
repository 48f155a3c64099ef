#include "pages/OptionsDlg.h"

#include <QPushButton>
#include <cstdint>
#include <optional>

#include "link/QuorCom.h"
#include "platform/Host.h"
#include "res/Strings.h"
#include "shell/DataExchange.h"
#include "shell/DirectoryDlg.h"
#include "shell/ErrorReport.h"
#include "target/Options.h"

namespace {

constexpr unsigned kBaud = 9600;

// What the target on a port told of its firmware.
struct RevisionAnswer {
    bool portOpened = false;
    std::optional<std::uint16_t> revision;  // none when the target did not answer
};

// The port is closed again when this returns, whatever the target did.
RevisionAnswer QueryRevision(int portIndex, const kv::LinkTiming& timing) {
    CQuorCom link;
    link.SetTiming(timing);
    if (!link.Open(portIndex, kBaud))
        return {};
    const auto revision = static_cast<std::uint16_t>(link.GetRevision());
    if (!link.IsOk())
        return {.portOpened = true, .revision = std::nullopt};
    return {.portOpened = true, .revision = revision};
}

}  // namespace

COptionsDlg::COptionsDlg(QWidget* parent) : CObjectPage(IDD_OPTIONS_PAGE, parent) {
}

bool COptionsDlg::OnInitDialog() {
    const bool result = CPropertyPage::OnInitDialog();
    connect(Control<QPushButton>(IDC_BROWSE_DIRECTORY), &QPushButton::clicked, this,
            [this] { kv::Guarded([this] { OnBrowse(); }); });
    connect(Control<QPushButton>(IDC_READ_TARGET_REVISION), &QPushButton::clicked, this,
            [this] { kv::Guarded([this] { OnReadTargetRevision(); }); });
    return result;
}

void COptionsDlg::LoadFields() {
    targetIndex_ = object_->GetTargetInterface();
    directory_ = object_->GetDocumentDirectory();
}

void COptionsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_TARGET_INTERFACE, targetIndex_);
    DDX_Text(dx, IDC_DOCUMENT_DIRECTORY, directory_);
}

void COptionsDlg::WriteFields(bool) {
    object_->SetTargetInterface(targetIndex_);
    object_->SetDocumentDirectory(directory_);
}

void COptionsDlg::OnBrowse() {
    UpdateData(true);
    CDirectoryDlg picker;
    picker.SetPath(directory_);
    if (picker.Browse() == IDOK)
        directory_ = picker.GetPath();
    UpdateData(false);
}

// Any row but the simulator's names a port. With no row chosen (a stored interface the list does not
// show) there is no port to ask either, and the user is told to choose one.
void COptionsDlg::OnReadTargetRevision() {
    UpdateData(true);
    if (targetIndex_ <= 0) {
        kv::ShowMessage(LoadText(IDS_SELECT_COM_PORT), kv::MessageIcon::Exclamation);
        return;
    }
    const RevisionAnswer answer = QueryRevision(targetIndex_ - 1, linkTiming_);
    if (!answer.portOpened) {
        kv::ShowMessage(LoadText(IDS_COM_OPEN_ERROR), kv::MessageIcon::Exclamation);
    } else if (!answer.revision) {
        kv::ShowMessage(LoadText(IDS_NO_RESPONSE), kv::MessageIcon::Exclamation);
    } else {
        kv::ShowMessage(kv::FormatNumbers(LoadText(IDS_FIRMWARE_REVISION), {targetIndex_, *answer.revision}),
                        kv::MessageIcon::Information);
    }
}
