#include "pages/SelectionCombos.h"

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "shell/QtText.h"
#include "target/Method.h"
#include "target/Operator.h"

bool CVariableCombo::Fill(const CStateDoc* doc, const CVariable* selected, unsigned typeMask) {
    ResetContent();
    for (auto pos = doc->GetFirstObjectPosition(); pos;) {
        CVariable* object = doc->GetNextObject(pos);
        if (typeMask & (1u << (object->GetType() & 31)))
            Add(kv::ToQString(object->GetName()), object);
    }
    Select(selected);
    return true;
}

bool CStateCombo::Fill(const CVariable* machine) {
    ResetContent();
    for (auto pos = machine->GetFirstStatePosition(); pos;) {
        CState* state = machine->GetNextState(pos);
        Add(kv::ToQString(state->GetName()), state);
    }
    SetCurSel(-1);
    return true;
}

bool COperatorCombo::Fill(const CStateDoc* doc, const COperator* selected) {
    ResetContent();
    const ObList<COperator>& operators = doc->GetOperatorList();
    for (auto pos = operators.GetHeadPosition(); pos;) {
        COperator* op = operators.GetNext(pos);
        Add(kv::ToQString(op->GetFormat()), op);
    }
    Select(selected);
    return true;
}

bool CMethodCombo::Fill(const CVariable* object, const CMethod* selected) {
    ResetContent();
    const ObList<CMethod>& methods = object->GetMethodList();
    for (auto pos = methods.GetHeadPosition(); pos;) {
        CMethod* method = methods.GetNext(pos);
        Add(kv::ToQString(method->GetFormat()), method);
    }
    Select(selected);
    return true;
}
