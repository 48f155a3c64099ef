// What the page tests share: the page on a main window over the fixture's design, the record of the
// name notices, and the design objects that make an object referenced.
#pragma once

#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "support/DesignFixture.h"
#include "support/PageDriver.h"
#include "support/RecordingHost.h"

namespace kv::test {

// What a page told the main window through its name callback.
struct NameNotice {
    QWidget* mainWindow;
    Text name;
    Text comment;
};

inline std::vector<NameNotice>& NameNotices() {
    static std::vector<NameNotice> notices;
    return notices;
}

inline void RecordNameChanged(QWidget* mainWindow, Text* name, Text* comment) {
    NameNotices().push_back({mainWindow, *name, *comment});
}

// A page of the class on a main window of its own, over the fixture's design, with a host that
// records the page's messages; the notices of earlier pages are forgotten. They go in the order in
// which the program lets them go: the window with its page, then the design, then the host.
template <class Page>
struct PageOnMainWindow {
    PageOnMainWindow() : page(new Page(&mainWindow)) { NameNotices().clear(); }

    // Builds the page and shows it at that size on the main window, which becomes the active window;
    // false when either fails.
    bool Open(QSize pageSize) {
        if (!page->Create())
            return false;
        mainWindow.resize(pageSize + QSize(200, 100));
        page->MoveWindow(QRect(QPoint(), pageSize));
        page->show();
        mainWindow.show();
        return QTest::qWaitForWindowActive(&mainWindow);
    }

    RecordingHost host;
    DesignFixture design;
    QWidget mainWindow;
    Page* page;  // owned by the main window
};

// How a test makes the fixture's design refer to an object.
enum ReferenceUse : int {
    kUnused = 0,
    kOperationVariable = 1,  // an operation of S's exit macro sets it
    kOperationArgument = 2,  // an operation of T's entry macro reads it as its argument
    kComparisonOperand = 4,  // the comparison of branch B reads it as its left operand
};

// Adds the uses to the fixture's design, and returns the paths of the objects that then refer to
// `object`, in the order the reference search meets them.
inline QStringList AddReferences(DesignFixture& design, CVariable* object, int uses) {
    QStringList paths;
    if (uses & kComparisonOperand) {
        AddComparison(AddTerm(design.b), object, design.less->GetID(), design.w);
        paths << QStringLiteral("M.S.B.BranchCondition");
    }
    if (uses & kOperationVariable) {
        AddOperation(design.s->GetOnExit(), u"Set", object, design.assign->GetID());
        paths << QStringLiteral("M.S.OnExit.Set");
    }
    if (uses & kOperationArgument) {
        AddOperation(design.t->GetOnEnter(), u"Copy", design.v, design.assign->GetID(), {object});
        paths << QStringLiteral("M.T.OnEnter.Copy");
    }
    design.doc.SetModified(false);
    return paths;
}

}  // namespace kv::test
