#include "pages/SelectionCombos.h"

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "shell/QtText.h"
#include "target/Method.h"
#include "target/Operator.h"

namespace {

// An entry for every object of a model list that admit lets in, shown by the text that textOf gives.
template <class List, class TextOf, class Admit>
std::vector<CComboBox::Item> EntriesOf(const List& objects, TextOf textOf, Admit admit) {
    std::vector<CComboBox::Item> entries;
    for (auto* object : objects) {
        if (admit(object))
            entries.push_back({kv::ToQString(textOf(object)), object});
    }
    return entries;
}

template <class List, class TextOf>
std::vector<CComboBox::Item> EntriesOf(const List& objects, TextOf textOf) {
    return EntriesOf(objects, textOf, [](const auto*) { return true; });
}

}  // namespace

bool CVariableCombo::Fill(const CStateDoc* doc, const CVariable* selected, unsigned typeMask) {
    SetItems(EntriesOf(
        doc->GetObjectList(), [](const CVariable* object) { return object->GetName(); },
        [typeMask](const CVariable* object) { return (typeMask & (1u << (object->GetType() & 31))) != 0; }));
    Select(selected);
    return true;
}

bool CStateCombo::Fill(const CVariable* machine) {
    SetItems(EntriesOf(machine->GetStateList(), [](const CState* state) { return state->GetName(); }));
    return true;
}

bool COperatorCombo::Fill(const CStateDoc* doc, const COperator* selected) {
    SetItems(EntriesOf(doc->GetOperatorList(), [](const COperator* op) { return op->GetFormat(); }));
    Select(selected);
    return true;
}

bool CMethodCombo::Fill(const CVariable* object, const CMethod* selected) {
    SetItems(EntriesOf(object->GetMethodList(), [](const CMethod* method) { return method->GetFormat(); }));
    Select(selected);
    return true;
}
