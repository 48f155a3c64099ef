// What tests of the main window share: pages that stand in for the program's own (one for any object
// that counts what the window asks of it, a page with name and comment for variables, and a page
// whose one field takes a whole number), and a counter of the page switches posted to the window.
#pragma once

#include <QLineEdit>

#include "model/Variable.h"
#include "res/DialogTemplates.h"
#include "shell/DataExchange.h"
#include "shell/KorvandelDlg.h"
#include "shell/ObjectPage.h"
#include "shell/PropertyPage.h"

namespace kv::test {

class StandInPage : public CPropertyPage {
public:
    StandInPage(QWidget* parent, CObject* object) : CPropertyPage(IDD_STATE_PAGE, parent), object(object) {
        ++alive;
    }
    ~StandInPage() override {
        --alive;
        detachedBeforeDeletion = !attached_;
    }
    bool IsAttached() const override { return attached_; }

    static inline int alive = 0;
    static inline bool detachedBeforeDeletion = false;
    CObject* const object;
    int writes = 0;

protected:
    void WriteFields(bool) override { ++writes; }
    void Detach() override { attached_ = false; }

private:
    bool attached_ = true;
};

// The page of a variable, which writes its name and comment back as the variable page does.
class StandInVariablePage : public CNamedObjectPage<CVariable> {
public:
    explicit StandInVariablePage(QWidget* parent) : CNamedObjectPage(IDD_STATE_PAGE, parent) {}
};

// A page for every node: the variable page for a variable, the counting page for anything else.
inline CPropertyPage* MakeStandInPage(CKorvandelDlg& mainWindow, CObject* object) {
    if (auto* variable = dynamic_cast<CVariable*>(object);
        variable && variable->GetType() == CVariable::kVariable) {
        auto* page = new StandInVariablePage(&mainWindow);
        page->Create();
        page->SetObject(variable, &CKorvandelDlg::OnNameChanged);
        return page;
    }
    auto* page = new StandInPage(&mainWindow, object);
    page->Create();
    return page;
}

// The object whose page the window shows; none without a page.
inline CObject* StandInPageObject(const CKorvandelDlg& mainWindow) {
    if (const auto* page = dynamic_cast<const StandInPage*>(mainWindow.CurrentPage()))
        return page->object;
    if (const auto* page = dynamic_cast<const StandInVariablePage*>(mainWindow.CurrentPage()))
        return page->GetObject();
    return nullptr;
}

// A page with one number, in the name edit's place: text that is no number makes its field fail.
class StandInNumberPage : public CPropertyPage {
public:
    explicit StandInNumberPage(QWidget* parent) : CPropertyPage(IDD_STATE_PAGE, parent) {}
    bool IsAttached() const override { return attached_; }
    QLineEdit* NumberEdit() const { return Control<QLineEdit>(IDC_NAME); }

protected:
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, IDC_NAME, number_); }
    void WriteFields(bool) override {}
    void Detach() override { attached_ = false; }

private:
    int number_ = 0;
    bool attached_ = true;
};

// The number page for every node.
inline CPropertyPage* MakeStandInNumberPage(CKorvandelDlg& mainWindow, CObject*, int) {
    auto* page = new StandInNumberPage(&mainWindow);
    page->Create();
    return page;
}

// Counts the page switches posted to a window.
class SwitchCounter : public QObject {
public:
    explicit SwitchCounter(QObject* target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == CKorvandelDlg::kShowPageEventType)
            ++count;
        return false;
    }
};

}  // namespace kv::test
