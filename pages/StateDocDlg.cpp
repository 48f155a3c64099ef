#include "pages/StateDocDlg.h"

#include <QPushButton>

#include "pages/TargetSelectDlg.h"
#include "platform/Host.h"
#include "res/Strings.h"
#include "shell/ErrorReport.h"
#include "target/TargetSpec.h"

CStateDocDlg::CStateDocDlg(QWidget* parent) : CObjectPage(IDD_STATE_DOC_PAGE, parent) {
}

bool CStateDocDlg::OnInitDialog() {
    const bool result = CObjectPage::OnInitDialog();
    const std::pair<unsigned, void (CStateDocDlg::*)()> buttons[] = {
        {IDC_NEW_DESIGN, &CStateDocDlg::OnNewDesign},       {IDC_LOAD_FROM_FILE, &CStateDocDlg::OnLoad},
        {IDC_SAVE_TO_FILE, &CStateDocDlg::OnSave},          {IDC_SAVE_AS, &CStateDocDlg::OnSaveAs},
        {IDC_SELECT_TARGET, &CStateDocDlg::OnSelectTarget},
    };
    for (const auto& [id, handler] : buttons) {
        if (auto* button = Control<QPushButton>(id))
            connect(button, &QPushButton::clicked, this, handler);
    }
    return result;
}

void CStateDocDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_TARGET_NAME, targetName_);
    DDX_Text(dx, IDC_CURRENT_FILE, currentFile_);
    DDX_Text(dx, IDC_COMMENT, comment_);
}

void CStateDocDlg::LoadFields() {
    RefreshComment();
    UpdateControls();
}

void CStateDocDlg::WriteFields(bool) {
    object_->SetComment(comment_);
}

void CStateDocDlg::OnNameOrCommentChanged() {
    kv::Guarded([this] { CommitComment(); });
}

void CStateDocDlg::RefreshComment() {
    if (!object_)
        return;
    comment_ = object_->GetComment();
    UpdateData(false);
}

void CStateDocDlg::CommitComment() {
    if (!object_)
        return;
    UpdateData(true);
    object_->SetComment(comment_);
}

void CStateDocDlg::UpdateControls() {
    const bool hasTarget = object_ && object_->HasTarget();
    targetName_ = object_ ? object_->GetTargetName() : Text();
    currentFile_ = object_ ? object_->GetPath() : Text();
    for (const unsigned id : {IDC_COMMENT, IDC_SAVE_AS, IDC_SELECT_TARGET}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(hasTarget);
    }
    if (QWidget* save = GetDlgItem(IDC_SAVE_TO_FILE))
        save->setEnabled(!currentFile_.empty());
    UpdateData(false);
}

// The controls are refreshed after every button, also when an error stopped its work.
template <class Work>
void CStateDocDlg::RunButton(Work&& work) {
    kv::Guarded([&] {
        if (object_)
            work();
    });
    UpdateControls();
}

void CStateDocDlg::NotifyDesignChanged() {
    if (callback_)
        callback_(parentWidget(), object_);
}

void CStateDocDlg::OnNewDesign() {
    RunButton([this] {
        CommitComment();
        if (!object_->SaveModified())
            return;
        CTargetSelectDlg dialog;
        dialog.SetPath(CStateDoc::GetProgramDirectory());
        if (dialog.DoModal() != IDOK)
            return;
        if (!object_->NewDesign(dialog.GetPath()))
            kv::ShowMessage(LoadText(IDS_LIBRARY_LOAD_ERROR));
        NotifyDesignChanged();
        RefreshComment();
    });
}

void CStateDocDlg::OnLoad() {
    RunButton([this] {
        if (!object_->SaveModified())
            return;
        if (const auto chosen =
                kv::UserInterface().AskOpenFileName(CStateDoc::DesignFileDialog(IDS_LOAD_FILE)))
            object_->LoadOrReport(*chosen);
        // Also after a failed load: the design has been emptied, and no node may keep a deleted object.
        NotifyDesignChanged();
        RefreshComment();
    });
}

void CStateDocDlg::OnSave() {
    RunButton([this] {
        CommitComment();
        if (!object_->GetPath().empty())
            object_->Save(object_->GetPath());
    });
}

void CStateDocDlg::OnSaveAs() {
    RunButton([this] {
        CommitComment();
        object_->SaveAs();
        NotifyDesignChanged();
    });
}

void CStateDocDlg::OnSelectTarget() {
    RunButton([this] {
        CommitComment();
        CTargetSelectDlg dialog;
        dialog.SetPath(CStateDoc::GetProgramDirectory());
        if (dialog.DoModal() == IDOK)
            ChangeTarget(dialog.GetPath());
        RefreshComment();
    });
}

// The library is read once, so that the move carries out exactly what was checked; only a design that
// passes the check is moved.
void CStateDocDlg::ChangeTarget(const Text& libraryPath) {
    CTargetSpec newTarget;
    if (!newTarget.Load(libraryPath)) {
        kv::ShowMessage(LoadText(IDS_LIBRARY_LOAD_ERROR));
        return;
    }
    Text errors;
    if (!object_->ApplyTarget(newTarget, errors, false)) {
        kv::ShowMessage(errors);
        return;
    }
    errors.clear();
    const bool moved = object_->ApplyTarget(newTarget, errors, true);
    NotifyDesignChanged();
    if (!moved)
        kv::ShowMessage(errors);
}

void CStateDocDlg::LayoutControls() {
    CObjectPage::LayoutControls();
    const AnchorEdges acrossThePage = {.left = {0, ANCHOR_GAP},
                                       .right = {0, ANCHOR_GAP},
                                       .top = {0, ANCHOR_FLOAT},
                                       .bottom = {0, ANCHOR_FLOAT}};
    AnchorControl(IDC_FILE_SEPARATOR, acrossThePage);
    AnchorControl(IDC_TARGET_SEPARATOR, acrossThePage);
    AnchorControl(IDC_CURRENT_FILE, {.left = {0, ANCHOR_KEEP},
                                     .right = {0, ANCHOR_GAP},
                                     .top = {0, ANCHOR_FLOAT},
                                     .bottom = {0, ANCHOR_FLOAT}});
    AnchorControl(IDC_COMMENT, {.left = {0, ANCHOR_GAP},
                                .right = {0, ANCHOR_GAP},
                                .top = {0, ANCHOR_KEEP},
                                .bottom = {0, ANCHOR_GAP}});
    // The shortened path depends on the width.
    if (QWidget* currentFile = GetDlgItem(IDC_CURRENT_FILE))
        currentFile->update();
}
