#include "shell/ModalDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>

#include "shell/ErrorReport.h"
#include "shell/ModalScope.h"

namespace {

CModalDialog::ModalRunner& InstalledRunner() {
    static CModalDialog::ModalRunner runner;
    return runner;
}

}  // namespace

CModalDialog::CModalDialog(unsigned templateId, QWidget* parent) : CDialogPlus(templateId, parent) {
}

CModalDialog::ModalRunner CModalDialog::SetModalRunner(ModalRunner runner) {
    ModalRunner previous = std::move(InstalledRunner());
    InstalledRunner() = std::move(runner);
    return previous;
}

bool CModalDialog::OnInitDialog() {
    const bool result = CDialogPlus::OnInitDialog();
    if (auto* ok = Control<QPushButton>(IDOK))
        connect(ok, &QPushButton::clicked, this, [this] { kv::Guarded([this] { OnOK(); }); });
    if (auto* cancel = Control<QPushButton>(IDCANCEL))
        connect(cancel, &QPushButton::clicked, this, [this] { kv::Guarded([this] { OnCancel(); }); });
    return result;
}

int CModalDialog::DoModal() {
    if (!IsCreated() && !Create())
        return IDCANCEL;
    result_ = IDCANCEL;
    running_ = true;
    setWindowModality(Qt::ApplicationModal);
    const ModalScope scope;
    show();
    CenterOnScreen(*this);
    activateWindow();
    if (const ModalRunner runner = InstalledRunner()) {
        runner(*this);
    } else {
        QEventLoop loop;
        quitLoop_ = [&loop] { loop.quit(); };
        if (running_)
            loop.exec(QEventLoop::DialogExec);
        quitLoop_ = nullptr;
    }
    running_ = false;
    hide();
    return result_;
}

void CModalDialog::EndDialog(int result) {
    result_ = result;
    running_ = false;
    hide();
    if (quitLoop_)
        quitLoop_();
}

void CModalDialog::OnOK() {
    if (!UpdateData(true))
        return;
    ApplyChanges();
    EndDialog(IDOK);
}

void CModalDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CModalDialog::ApplyChanges() {
}

void CModalDialog::ClickDefaultButton() {
    for (auto* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isDefault() && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

// A focused push button takes Enter itself; everywhere else Enter is the default button's.
void CModalDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            kv::Guarded([this] { OnCancel(); });
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ClickDefaultButton();
            return;
        default:
            CDialogPlus::keyPressEvent(event);
    }
}

void CModalDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (running_)
        kv::Guarded([this] { OnCancel(); });
}
