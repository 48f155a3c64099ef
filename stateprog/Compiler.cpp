// The compile members of CStateDoc: the design, walked once in list order, written as a state program
// image (layout in StateProgImage.h).
//
// Every record begins with a byte that depends on what follows it (link, macro length, operation code):
// the walk keeps that byte's place, writes the content behind it and fills the place in afterwards.
// Bytes that do not fit the buffer are dropped, but the walk goes on measuring, so that the overflow
// report can say how large the image would have been. Every error is fatal and the walk still goes on
// to the end, so that one compile reports every error of the design.

#include <algorithm>

#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "stateprog/CompilerOut.h"
#include "stateprog/StateProgImage.h"
#include "target/Method.h"

using namespace kv::stateprog;

namespace {

bool IsMachine(const CVariable* object) {
    return object->GetType() == CVariable::kStateMachine;
}

// The objects that get a type byte and a word of variable memory.
bool IsVariableLike(const CVariable* object) {
    const int type = object->GetType();
    return type == CVariable::kVariable || type == CVariable::kWorldInput || type == CVariable::kWorldOutput;
}

// The byte that stands for an object in the image: its image index, 0xFF for one the design lacks.
std::uint8_t IndexByte(const CVariable* object, const CCompilerOut* out) {
    return static_cast<std::uint8_t>(out->FindImageIndex(object));
}

// The location of the size reports: "Overflow: <used> of <limit> used".
Text Overflow(int used, int limit) {
    return u"Overflow: " + kv::FormatInt(used) + u" of " + kv::FormatInt(limit) + u" used";
}

// The last product term of a condition that holds a comparison: the one that ends the written list.
const CProductTerm* LastWrittenTerm(const CCondition* condition) {
    const CProductTerm* last = nullptr;
    for (const CProductTerm* term : condition->GetTermList()) {
        if (!term->GetProductList().IsEmpty()) {
            last = term;
        }
    }
    return last;
}

const CBranch* OwningBranch(const CProductTerm* term) {
    const CCondition* condition = term ? term->GetParent() : nullptr;
    return condition ? condition->GetParent() : nullptr;
}

Text NameOf(const CBranch* branch) {
    return branch ? branch->GetName() : Text();
}

Text NameOfState(const CMacro* macro) {
    return macro->GetState() ? macro->GetState()->GetName() : Text();
}

// Fills in the link byte kept at `start` for a record that ends at `end`: 0 on the last record of its
// list, else the distance to the next one, which must fit the byte.
void WriteLink(int start, int end, bool isLast, unsigned tooLargeId, const Text& location,
               CCompilerOut* out) {
    const int link = isLast ? 0 : end - start;
    if (link > kMaxLink) {
        out->AddError(tooLargeId, location, true);
    }
    CStateDoc::EmitByte(static_cast<std::uint8_t>(link & 0xFF), start, out);
}

}  // namespace

int CStateDoc::EmitByte(std::uint8_t value, int pos, CCompilerOut* out) {
    if (out->GetImage() != nullptr && pos >= 0 && pos <= out->GetCapacity() - 1) {
        out->GetImage()[pos] = value;
    } else {
        out->SetFailed();
    }
    out->UpdateUsed(pos + 1);
    return pos + 1;
}

int CStateDoc::EmitWord(std::uint16_t value, int pos, CCompilerOut* out) {
    if (out->GetImage() != nullptr && pos >= 0 && pos <= out->GetCapacity() - 2) {
        WriteWord(out->GetImage() + pos, value);
    } else {
        out->SetFailed();
    }
    out->UpdateUsed(pos + 2);
    return pos + 2;
}

bool CStateDoc::Compile(CCompilerOut* out) const {
    if (out->GetImage() != nullptr && out->GetCapacity() > 0) {
        std::fill_n(out->GetImage(), out->GetCapacity(), kFillByte);
    }
    // No other memory model has a layout. Compiling nothing and calling that a success would have the
    // run control upload an empty image, which erases the target's program: the compile fails, and the
    // buffer is left holding no program at all.
    if (out->GetMemoryModel() != 0) {
        out->AddErrorText(
            kv::FormatNumbers(LoadText(IDS_MEMORY_MODEL_NOT_SUPPORTED), {out->GetMemoryModel()}),
            GetTargetName(), true);
        return out->IsOk();
    }

    for (const CVariable* object : objects_) {
        out->NoteImageIndex(object, GetObjectIndex(object));
    }

    int objects = 0;
    for (const CVariable* object : objects_) {
        if (IsVariableLike(object)) {
            EmitByte(MakeTypeByte(object->GetType(), object->GetSubID()), kTypeBytesPos + objects, out);
            out->AddHeap(2);
            ++objects;
        }
    }
    EmitByte(static_cast<std::uint8_t>(objects & 0xFF), kObjectCountPos, out);
    int pos = kTypeBytesPos + objects;

    const CVariable* lastMachine = nullptr;
    for (const CVariable* object : objects_) {
        if (IsMachine(object)) {
            lastMachine = object;
        }
    }
    int machines = 0;
    for (const CVariable* object : objects_) {
        if (IsMachine(object)) {
            pos = CompileMachine(object, object == lastMachine, pos, out);
            out->AddHeap(1);
            ++machines;
        }
    }
    if (machines == 0) {
        out->AddError(IDS_NO_STATE_MACHINE, path_, true);
    }

    // A target's firmware takes an image whose first byte, the low byte of T, is 0xFF for a buffer
    // without a program. Where the table would start at such an offset, a filler byte moves it on; the
    // last machine's records end where their link bytes say, so no reader ever looks at the filler.
    if ((pos & 0xFF) == kFillByte) {
        pos = EmitByte(kTableFiller, pos, out);
    }
    EmitWord(static_cast<std::uint16_t>(pos), kTableOffsetPos, out);
    for (const CVariable* object : objects_) {
        if (object->GetType() == CVariable::kVariable && object->GetValue() != 0) {
            pos = EmitByte(IndexByte(object, out), pos, out);
            pos = EmitWord(static_cast<std::uint16_t>(object->GetValue()), pos, out);
        }
    }
    EmitByte(kNoIndex, pos, out);

    if (out->GetHeapUsed() > GetHeapSize()) {
        out->AddError(IDS_HEAP_OVERFLOW, Overflow(out->GetHeapUsed(), GetHeapSize()), true);
    }
    if (out->GetUsed() > GetProgSize()) {
        out->AddError(IDS_PROGRAM_SPACE_OVERFLOW, Overflow(out->GetUsed(), GetProgSize()), true);
    }
    // The format's own bounds, whatever the target offers: indices and counts are single bytes, the
    // header word is 16 bits.
    if (objects > kMaxObjects) {
        out->AddError(IDS_TOO_MANY_OBJECTS, Overflow(objects, kMaxObjects), true);
    }
    if (machines > kMaxMachines) {
        out->AddError(IDS_TOO_MANY_STATE_MACHINES, Overflow(machines, kMaxMachines), true);
    }
    if (out->GetUsed() > kMaxImageBytes) {
        out->AddError(IDS_IMAGE_SIZE_OVERFLOW, Overflow(out->GetUsed(), kMaxImageBytes), true);
    }
    return out->IsOk();
}

int CStateDoc::CompileMachine(const CVariable* machine, bool isLast, int pos, CCompilerOut* out) const {
    const int start = pos++;
    const ObList<CState>& states = machine->GetStateList();
    if (states.IsEmpty()) {
        out->AddError(IDS_NO_STATES, machine->GetName(), true);
    }
    for (const CState* state : states) {
        pos = CompileState(state, state == states.GetTail(), pos, out);
    }
    WriteLink(start, pos, isLast, IDS_MACHINE_TOO_LARGE, machine->GetName(), out);
    return pos;
}

int CStateDoc::CompileState(const CState* state, bool isLast, int pos, CCompilerOut* out) const {
    const int start = pos++;
    pos = CompileMacro(state->GetOnEnter(), pos, out);
    pos = CompileMacro(state->GetOnExit(), pos, out);
    const ObList<CBranch>& branches = state->GetBranchList();
    if (branches.IsEmpty()) {
        out->AddError(IDS_STATE_WITHOUT_BRANCHES, state->GetName(), true);
    }
    for (const CBranch* branch : branches) {
        pos = CompileBranch(branch, branch == branches.GetTail(), pos, out);
    }
    WriteLink(start, pos, isLast, IDS_STATE_TOO_LARGE, state->GetName(), out);
    return pos;
}

int CStateDoc::CompileMacro(const CMacro* macro, int pos, CCompilerOut* out) const {
    const int start = pos++;
    for (const COperation* operation : macro->GetOperationList()) {
        pos = CompileOperation(operation, pos, out);
    }
    // The length byte counts itself, so it is the macro's link to what follows.
    WriteLink(start, pos, false, IDS_MACRO_TOO_LARGE, NameOfState(macro), out);
    return pos;
}

int CStateDoc::CompileOperation(const COperation* operation, int pos, CCompilerOut* out) const {
    const int start = pos++;
    const Text name = operation->GetName();
    if (const CVariable* variable = operation->GetVariable()) {
        pos = EmitByte(IndexByte(variable, out), pos, out);
    } else {
        out->AddError(IDS_MISSING_LVALUE_CALL, name, true);
    }
    const CMethod* method = operation->GetMethod();
    if (!method) {
        out->AddError(IDS_MISSING_METHOD, name, true);
        return pos;
    }
    // The arguments end at the first placeholder that the method's format does not name.
    int argc = 0;
    for (; argc < COperation::kArgCount && method->UsesArg(argc); ++argc) {
        const CVariable* argument = operation->GetArg(argc);
        if (!argument) {
            out->AddError(IDS_MISSING_ARGUMENT, name, true);
        }
        pos = EmitByte(argument ? IndexByte(argument, out) : kNoIndex, pos, out);
    }
    if (argc > kMaxArguments) {
        out->AddError(IDS_TOO_MANY_ARGUMENTS, name, true);
    }
    if (method->GetID() < 0 || method->GetID() > kMaxMethodCode) {
        out->AddError(IDS_METHOD_ID_OUT_OF_RANGE, name, true);
    }
    EmitByte(MakeOperationCode(argc, method->GetID()), start, out);
    return pos;
}

int CStateDoc::CompileBranch(const CBranch* branch, bool isLast, int pos, CCompilerOut* out) const {
    const int start = pos++;
    if (const CState* target = branch->GetGoto()) {
        const int index = target->GetIndex();
        if (index >= kMaxStates) {
            out->AddError(IDS_GOTO_OUT_OF_RANGE, branch->GetName(), true);
        }
        pos = EmitByte(static_cast<std::uint8_t>(index & 0xFF), pos, out);
    } else {
        out->AddError(IDS_BRANCH_WITHOUT_GOTO, branch->GetName(), true);
    }
    // Terms without a comparison are left out; a branch left without any is always taken.
    const CProductTerm* lastTerm = LastWrittenTerm(branch->GetCondition());
    for (const CProductTerm* term : branch->GetCondition()->GetTermList()) {
        if (!term->GetProductList().IsEmpty()) {
            pos = CompileProductTerm(term, term == lastTerm, pos, out);
        }
    }
    if (!lastTerm) {
        pos = EmitByte(kNoCondition, pos, out);
    }
    WriteLink(start, pos, isLast, IDS_BRANCH_TOO_LARGE, branch->GetName(), out);
    return pos;
}

int CStateDoc::CompileProductTerm(const CProductTerm* term, bool isLast, int pos, CCompilerOut* out) const {
    const int start = pos++;
    const ObList<CProduct>& comparisons = term->GetProductList();
    for (const CProduct* comparison : comparisons) {
        pos = CompileProduct(comparison, comparison == comparisons.GetTail(), pos, out);
    }
    WriteLink(start, pos, isLast, IDS_PRODUCT_TERM_TOO_LARGE, NameOf(OwningBranch(term)), out);
    return pos;
}

int CStateDoc::CompileProduct(const CProduct* comparison, bool isLast, int pos, CCompilerOut* out) const {
    const Text location = NameOf(OwningBranch(comparison->GetTerm()));
    const CVariable* left = comparison->GetLOperand();
    const CVariable* right = comparison->GetROperand();
    if (!left) {
        out->AddError(IDS_MISSING_LVALUE_COMPARISON, location, true);
        return pos;
    }
    if (!right) {
        out->AddError(IDS_MISSING_RVALUE_COMPARISON, location, true);
        return pos;
    }
    const int op = comparison->GetOperatorID();
    if (op < 0 || op > kMaxOperatorCode) {
        out->AddError(IDS_OPERATOR_ID_OUT_OF_RANGE, location, true);
    }
    pos = EmitByte(IndexByte(left, out), pos, out);
    pos = EmitByte(MakeOperatorByte(op, isLast), pos, out);
    return EmitByte(IndexByte(right, out), pos, out);
}
