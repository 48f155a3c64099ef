// What the page tests share: the record of the name notices, typing as the user types, and the
// design objects that make an object referenced.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <vector>

#include "support/DesignFixture.h"

class QWidget;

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

// Replaces the text of an edit by keystrokes: everything is selected, then the first key typed (or
// Backspace, for no text) replaces it.
inline void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// The lines of a multi-line edit, without the empty one after a final line break.
inline QStringList Lines(const QPlainTextEdit* edit) {
    return edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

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
        auto* term = new CProductTerm;
        design.b->GetCondition()->AddTerm(term);
        AddComparison(term, object, design.less->GetID(), design.w);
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
