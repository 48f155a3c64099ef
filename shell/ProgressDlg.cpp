#include "shell/ProgressDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "shell/DataExchange.h"
#include "shell/DialogBuilder.h"
#include "shell/ModalScope.h"
#include "shell/QtText.h"

CProgressDlg::CProgressDlg() : QDialog(nullptr) {
}

bool CProgressDlg::Build() {
    if (built_)
        return true;
    const DialogTemplate* dialogTemplate = FindDialogTemplate(IDD_PROGRESS);
    if (!dialogTemplate)
        return false;
    BuildDialog(*this, *dialogTemplate);
    built_ = true;
    return true;
}

void CProgressDlg::Open(unsigned titleId, unsigned firstLineId, int lower, int upper) {
    if (open_ || !Build())
        return;
    open_ = true;
    setWindowTitle(kv::ToQString(LoadText(titleId)));
    text1_ = LoadText(firstLineId);
    text2_.clear();
    lower_ = lower;
    upper_ = upper;
    SetPos(0);
    ShowLines();
    show();
    CenterOnScreen(*this);
    PaintNow();
}

void CProgressDlg::SetStatus(unsigned stringId) {
    SetStatusText(LoadText(stringId));
}

void CProgressDlg::SetStatusText(const Text& text) {
    if (!open_)
        return;
    text2_ = text;
    ShowLines();
    PaintNow();
}

void CProgressDlg::SetPos(int pos) {
    if (!open_)
        return;
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
    ShowPosition();
}

void CProgressDlg::OffsetPos(int delta) {
    SetPos(pos_ + delta);
}

void CProgressDlg::Close() {
    if (!open_)
        return;
    open_ = false;
    hide();
}

void CProgressDlg::ShowLines() {
    CDataExchange dx(this, false);
    DDX_Text(dx, IDC_PROGRESS_TEXT1, text1_);
    DDX_Text(dx, IDC_PROGRESS_TEXT2, text2_);
}

// An empty range shows an empty bar: Qt would show a busy indicator instead.
void CProgressDlg::ShowPosition() {
    auto* bar = qobject_cast<QProgressBar*>(FindControl(this, IDC_PROGRESS_BAR));
    if (!bar)
        return;
    if (upper_ > lower_) {
        bar->setRange(lower_, upper_);
        bar->setValue(pos_);
    } else {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
}

// The caller keeps the GUI thread busy, so the window has to be brought onto the screen here. Input
// stays queued; a page switch posted meanwhile is dropped, as it would be by a modal loop.
void CProgressDlg::PaintNow() {
    if (!isVisible())
        return;
    const ModalScope scope;
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

void CProgressDlg::reject() {
}

void CProgressDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
}
