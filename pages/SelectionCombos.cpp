#include "pages/SelectionCombos.h"

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "shell/QtText.h"
#include "target/Method.h"
#include "target/Operator.h"

bool CVariableCombo::Fill(const CStateDoc* doc, const CVariable* selected, unsigned typeMask) {
    ResetContent();
    for (CVariable* object : doc->GetObjectList()) {
        if (typeMask & (1u << (object->GetType() & 31)))
            Add(kv::ToQString(object->GetName()), object);
    }
    Select(selected);
    return true;
}

bool CStateCombo::Fill(const CVariable* machine) {
    ResetContent();
    for (CState* state : machine->GetStateList()) Add(kv::ToQString(state->GetName()), state);
    SetCurSel(-1);
    return true;
}

bool COperatorCombo::Fill(const CStateDoc* doc, const COperator* selected) {
    ResetContent();
    for (COperator* op : doc->GetOperatorList()) Add(kv::ToQString(op->GetFormat()), op);
    Select(selected);
    return true;
}

bool CMethodCombo::Fill(const CVariable* object, const CMethod* selected) {
    ResetContent();
    for (CMethod* method : object->GetMethodList()) Add(kv::ToQString(method->GetFormat()), method);
    Select(selected);
    return true;
}
