#include "model/Documentation.h"

#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"

namespace kv {
namespace {

constexpr TextView kRule = u"\n========================================\n\n";
// Operations and conditions stand fourteen blanks in, under their macro or Goto line.
constexpr TextView kDetailIndent = u"              ";

Text FormatBranch(const CBranch& branch) {
    // A new branch has no Goto state until the user picks one; its line shows no name then.
    const CState* target = branch.GetGoto();
    Text text = u"      " + LoadText(IDS_LISTING_GOTO) + u" " + (target ? target->GetName() : Text()) +
                u" (" + branch.GetComment() + u")\n";
    text += Text(kDetailIndent) + LoadText(IDS_LISTING_IF) + u"(" + branch.GetCondition()->GetText() + u")\n";
    return text;
}

Text FormatState(const CState& state) {
    Text text = u"    " + LoadText(IDS_LISTING_STATE) + u" \"" + state.GetName() + u"\" (" +
                state.GetComment() + u")\n";
    text += FormatMacro(*state.GetOnEnter(), LoadText(IDS_ON_ENTER));
    text += FormatMacro(*state.GetOnExit(), LoadText(IDS_ON_EXIT));
    for (auto pos = state.GetFirstBranchPosition(); pos;) text += FormatBranch(*state.GetNextBranch(pos));
    return text;
}

Text FormatObject(const CVariable& object) {
    return u"  " + object.GetName() + u"  // " + object.GetComment() + u"\n    " + object.GetTimerText() +
           u"\n\n";
}

}  // namespace

Text BuildDocumentation(const CStateDoc& doc) {
    Text text = LoadText(IDS_LISTING_STATE_MACHINES) + Text(kRule);
    for (auto pos = doc.GetFirstObjectPosition(); pos;) {
        const CVariable* object = doc.GetNextObject(pos);
        if (object->GetType() == CVariable::kStateMachine)
            text += FormatStateMachine(*object);
    }
    text += u"\n" + LoadText(IDS_LISTING_VARIABLES) + Text(kRule);
    for (auto pos = doc.GetFirstObjectPosition(); pos;) {
        const CVariable* object = doc.GetNextObject(pos);
        if (object->GetType() != CVariable::kStateMachine)
            text += FormatObject(*object);
    }
    return text;
}

Text FormatStateMachine(const CVariable& machine) {
    Text text = u"  " + machine.GetName() + u"  // " + machine.GetComment() + u"\n";
    for (auto pos = machine.GetFirstStatePosition(); pos;) text += FormatState(*machine.GetNextState(pos));
    return text + u"\n\n";
}

Text FormatMacro(const CMacro& macro, const Text& label) {
    if (macro.GetOperationList().IsEmpty())
        return {};
    Text text = u"      " + label + u": " + macro.GetName() + u" (" + macro.GetComment() + u")\n";
    for (auto pos = macro.GetFirstOperationPosition(); pos;) {
        const COperation* operation = macro.GetNextOperation(pos);
        text += Text(kDetailIndent) + operation->GetText() + u" (" + operation->GetName() + u" // " +
                operation->GetComment() + u")\n";
    }
    return text;
}

}  // namespace kv
