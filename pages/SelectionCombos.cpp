#include "pages/SelectionCombos.h"

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "shell/QtText.h"
#include "target/Method.h"
#include "target/Operator.h"

bool CVariableCombo::Fill(const CStateDoc* doc, const CVariable* selected, unsigned typeMask) {
    std::vector<Item> entries;
    for (CVariable* object : doc->GetObjectList()) {
        if (typeMask & (1u << (object->GetType() & 31)))
            entries.push_back({kv::ToQString(object->GetName()), object});
    }
    SetItems(std::move(entries));
    Select(selected);
    return true;
}

bool CStateCombo::Fill(const CVariable* machine) {
    std::vector<Item> entries;
    for (CState* state : machine->GetStateList()) entries.push_back({kv::ToQString(state->GetName()), state});
    SetItems(std::move(entries));
    return true;
}

bool COperatorCombo::Fill(const CStateDoc* doc, const COperator* selected) {
    std::vector<Item> entries;
    for (COperator* op : doc->GetOperatorList()) entries.push_back({kv::ToQString(op->GetFormat()), op});
    SetItems(std::move(entries));
    Select(selected);
    return true;
}

bool CMethodCombo::Fill(const CVariable* object, const CMethod* selected) {
    std::vector<Item> entries;
    for (CMethod* method : object->GetMethodList())
        entries.push_back({kv::ToQString(method->GetFormat()), method});
    SetItems(std::move(entries));
    Select(selected);
    return true;
}
