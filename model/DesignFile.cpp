// Loading and saving the design: the document's file operations and the checks a loaded design passes.
#include <vector>

#include "model/ArchiveEx.h"
#include "model/Branch.h"
#include "model/ClassRegistry.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/File.h"
#include "platform/FileErrors.h"
#include "platform/Host.h"
#include "platform/PointerMap.h"
#include "platform/ReplacingFile.h"
#include "res/Strings.h"
#include "target/Method.h"
#include "target/Operator.h"
#include "target/Options.h"

namespace {

// Takes a loaded object apart from the objects around it, so that the objects of a failed load can
// be deleted one by one: no destructor then deletes an owned object a second time or follows a
// pointer to an owner that is already gone.
void DisownDesignObject(CObject& object) {
    if (auto* variable = dynamic_cast<CVariable*>(&object)) {
        variable->ReleaseOwned();
    } else if (auto* state = dynamic_cast<CState*>(&object)) {
        state->ReleaseOwned();
    } else if (auto* macro = dynamic_cast<CMacro*>(&object)) {
        macro->ReleaseOwned();
    } else if (auto* operation = dynamic_cast<COperation*>(&object)) {
        operation->SetMacro(nullptr);
    } else if (auto* branch = dynamic_cast<CBranch*>(&object)) {
        branch->SetState(nullptr);
        branch->GetCondition()->ReleaseOwned();
    } else if (auto* condition = dynamic_cast<CCondition*>(&object)) {
        condition->ReleaseOwned();
    } else if (auto* term = dynamic_cast<CProductTerm*>(&object)) {
        term->ReleaseOwned();
    } else if (auto* product = dynamic_cast<CProduct*>(&object)) {
        product->SetTerm(nullptr);
    } else if (auto* method = dynamic_cast<CMethod*>(&object)) {
        method->SetOwner(nullptr);
    }
}

ArchiveClasses DesignClasses() {
    return {FindRuntimeClass, DisownDesignObject};
}

// A file that the archive reads without complaint may still not form a design: the format lets any
// field name any object. Before the document keeps what it read, every object must sit in exactly one
// owner's list and name that owner as its parent, every reference must name an object of the
// design's own list, a branch may go only to a state of its own machine, the Types must be ones the
// program knows, and every object must have a Type that may fill its role. The only objects a load
// may leave outside every list are the condition records that a branch's first product term carries.
class LoadedDesignCheck {
public:
    LoadedDesignCheck(const CStateDoc& doc, const Text& path) : doc_(doc), path_(path) {}

    void Run(const std::vector<CObject*>& created) {
        owned_.Reserve(created.size());
        designObjects_.Reserve(static_cast<std::size_t>(doc_.GetObjectList().GetCount()));
        CheckTarget(doc_.GetTargetSpec());
        for (const CVariable* object : doc_.GetObjectList()) {
            Own(object);
            designObjects_.Insert(object, true);
        }
        for (const CVariable* object : doc_.GetObjectList()) CheckDesignObject(*object);
        for (const CObject* object : created) {
            Require(owned_.Contains(object) || object->IsKindOf(RUNTIME_CLASS(CCondition)));
        }
    }

private:
    [[noreturn]] void Fail() const { throw kv::ArchiveError(kv::ArchiveError::Kind::BadIndex, path_); }
    void Require(bool condition) const {
        if (!condition)
            Fail();
    }
    void Own(const CObject* object) { Require(owned_.Insert(object, true)); }
    void RequireDesignObjectOrNone(const CVariable* object) const {
        Require(object == nullptr || designObjects_.Contains(object));
    }
    // The compiler writes these objects' image indices where the target expects a variable's: an
    // operation sets a variable or a world output, and an argument or an operand is read from a
    // variable, world input or world output, never from a state machine.
    void RequireOperationVariable(const CVariable* object) const {
        RequireDesignObjectOrNone(object);
        Require(object == nullptr || object->GetType() == CVariable::kVariable ||
                object->GetType() == CVariable::kWorldOutput);
    }
    void RequireOperand(const CVariable* object) const {
        RequireDesignObjectOrNone(object);
        Require(object == nullptr || object->GetType() != CVariable::kStateMachine);
    }

    void CheckTarget(const CTargetSpec& target) {
        for (const COperator* op : target.GetOperatorList()) Own(op);
        for (const CMethod* method : target.GetVariableMethodList()) Own(method);
        for (const CVariable* world : target.GetWorldObjectList()) {
            Own(world);
            Require(world->GetType() == CVariable::kWorldInput ||
                    world->GetType() == CVariable::kWorldOutput);
            // A world object that a change of target brought in has no document.
            Require(world->GetDoc() == nullptr || world->GetDoc() == &doc_);
            Require(world->GetStateList().IsEmpty());
            for (const CMethod* method : world->GetMethodList()) Own(method);
        }
    }

    void CheckDesignObject(const CVariable& object) {
        Require(object.GetType() >= CVariable::kStateMachine && object.GetType() <= CVariable::kWorldOutput);
        Require(object.GetDoc() == &doc_);
        Require(object.GetType() == CVariable::kStateMachine || object.GetStateList().IsEmpty());
        for (const CMethod* method : object.GetMethodList()) Own(method);
        for (const CState* state : object.GetStateList()) {
            Own(state);
            Require(state->GetMachine() == &object);
            CheckMacro(*state->GetOnEnter(), *state);
            CheckMacro(*state->GetOnExit(), *state);
            for (const CBranch* branch : state->GetBranchList()) CheckBranch(*branch, *state);
        }
    }

    void CheckMacro(const CMacro& macro, const CState& state) {
        Require(macro.GetState() == &state);
        for (const COperation* operation : macro.GetOperationList()) {
            Own(operation);
            Require(operation->GetMacro() == &macro);
            RequireOperationVariable(operation->GetVariable());
            for (int slot = 0; slot < COperation::kArgCount; ++slot) RequireOperand(operation->GetArg(slot));
        }
    }

    // A Goto state's own machine field is checked where that state is owned; a state owned nowhere
    // fails as an object left over.
    void CheckBranch(const CBranch& branch, const CState& state) {
        Own(&branch);
        Require(branch.GetState() == &state);
        Require(branch.GetGoto() == nullptr || branch.GetGoto()->GetMachine() == state.GetMachine());
        const CCondition& condition = *branch.GetCondition();
        Require(condition.GetParent() == &branch);
        for (const CProductTerm* term : condition.GetTermList()) {
            Own(term);
            Require(term->GetParent() == &condition);
            for (const CProduct* product : term->GetProductList()) {
                Own(product);
                Require(product->GetTerm() == term);
                RequireOperand(product->GetLOperand());
                RequireOperand(product->GetROperand());
            }
        }
    }

    const CStateDoc& doc_;
    const Text& path_;
    kv::PointerMap<bool> owned_;
    kv::PointerMap<bool> designObjects_;
};

// After a successful check, the objects of a load that no list holds are the condition records left
// over from the branches; they go now.
void DeleteLooseObjects(const std::vector<CObject*>& created) {
    for (CObject* object : created) {
        if (object->IsKindOf(RUNTIME_CLASS(CCondition))) {
            auto* condition = static_cast<CCondition*>(object);
            condition->ReleaseOwned();
            delete condition;
        }
    }
}

// A design that cannot be written (a file error, or records nested deeper than any file may hold)
// is reported alike: the file was not written.
void ReportWriteError(const Text& path, const Text& keptCopy) {
    kv::ShowMessage(kv::WriteErrorReport(path, keptCopy));
}

// Refreshes the title however a load ends: the design has been emptied in any case.
class TitleRefresh {
public:
    explicit TitleRefresh(CStateDoc& doc) : doc_(doc) {}
    TitleRefresh(const TitleRefresh&) = delete;
    TitleRefresh& operator=(const TitleRefresh&) = delete;
    ~TitleRefresh() { doc_.UpdateTitle(); }

private:
    CStateDoc& doc_;
};

}  // namespace

bool CStateDoc::LoadOrReport(const Text& path) {
    bool loaded = false;
    try {
        loaded = Load(path);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (!loaded)
        kv::ShowMessage(kv::ReplaceAll(LoadText(IDS_LOAD_FILE_ERROR), u"%path%", path));
    return loaded;
}

bool CStateDoc::Load(const Text& path) {
    DeleteContents();
    const TitleRefresh refresh(*this);
    const kv::WaitCursor wait;
    try {
        CFile file(path, CFile::OpenMode::Read);
        if (!ReadDocument(file))
            return false;
    } catch (const kv::FileError&) {
        return false;
    }
    path_ = path;
    SetModified(false);
    return true;
}

// The previous target description waits aside while the file is read into the document itself, and
// comes back when anything fails.
bool CStateDoc::ReadDocument(CFile& file) {
    CTargetSpec previous;
    previous.SwapRecord(target_);
    try {
        CArchiveEx ar(file, CArchiveEx::load, DesignClasses());
        if (!SerializeDocument(ar)) {
            target_.SwapRecord(previous);
            return false;
        }
        LoadedDesignCheck(*this, file.GetFilePath()).Run(ar.GetCreatedObjects());
        DeleteLooseObjects(ar.TakeCreatedObjects());
    } catch (...) {
        ForgetReadObjects();
        target_.SwapRecord(previous);
        throw;
    }
    return true;
}

// The archive has deleted every object the failed load created; the lists still point to some.
void CStateDoc::ForgetReadObjects() noexcept {
    objects_.RemoveAll();
    target_.GetOperatorList().RemoveAll();
    target_.GetVariableMethodList().RemoveAll();
    target_.GetWorldObjectList().RemoveAll();
    comment_.clear();
}

bool CStateDoc::Save(const Text& path) {
    kv::WriteReplacingFile(path, [this](CFile& file) {
        CArchiveEx ar(file, CArchiveEx::store);
        SerializeDocument(ar);
        ar.Close();
    });
    path_ = path;
    SetModified(false);
    UpdateTitle();
    return true;
}

kv::FileDialogRequest CStateDoc::DesignFileDialog(unsigned titleId) {
    const Text extension = LoadText(IDS_DESIGN_EXTENSION);
    kv::FileDialogRequest request;
    request.title = LoadText(titleId);
    request.defaultExtension = extension;
    request.initialName = GetOptions().InDocumentDirectory(u"*" + extension);
    request.filter = kv::ReplaceAll(LoadText(IDS_DESIGN_FILTER), u"%extension%", extension);
    request.overwritePrompt = true;
    return request;
}

bool CStateDoc::SaveAs() {
    const kv::FileDialogRequest request = DesignFileDialog(IDS_SAVE_AS);

    bool saved = false;
    if (const auto chosen = kv::UserInterface().AskSaveFileName(request)) {
        try {
            saved = Save(*chosen);
        } catch (const kv::FileError& error) {
            ReportWriteError(*chosen, error.GetKeptCopy());
        } catch (const kv::ArchiveError&) {
            ReportWriteError(*chosen, {});
        }
    }
    UpdateTitle();
    return saved;
}

bool CStateDoc::SaveModified() {
    if (!IsModified())
        return true;
    switch (kv::ShowMessage(LoadText(IDS_SAVE_QUESTION), kv::MessageIcon::None,
                            kv::MessageButtons::YesNoCancel)) {
        case kv::MessageAnswer::Cancel:
            return false;
        case kv::MessageAnswer::No:
            return true;
        default:
            return GetPath().empty() ? SaveAs() : Save(GetPath());
    }
}
