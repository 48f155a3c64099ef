#include "model/StateDoc.h"

#include <unistd.h>

#include <string>

#include "model/Variable.h"
#include "platform/Host.h"
#include "platform/MoveList.h"
#include "res/Strings.h"
#include "stateprog/Run.h"

KV_IMPLEMENT_SERIAL(CStateDoc, 1)

namespace {

// The full path of the running program file; empty when the system does not tell it.
std::string ReadProgramPath() {
    std::string buffer(256, '\0');
    while (true) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<size_t>(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

CStateDoc::CStateDoc() : run_(std::make_unique<CRun>()) {
    run_->SetDocument(this);
}

// The target's world objects point back at this document too, so they go while it is still whole.
CStateDoc::~CStateDoc() {
    titleView_ = nullptr;
    DeleteContents();
    target_.Clear();
}

int CStateDoc::AddObject(CVariable* object) {
    const int index = objects_.GetCount();
    objects_.AddTail(object);
    object->SetDoc(this);
    SetModified(true);
    return index;
}

int CStateDoc::AddCopy(CVariable* worldObject) {
    auto* copy = new CVariable;
    *copy = *worldObject;
    worldObject->SetDoc(this);
    return AddObject(copy);
}

CVariable* CStateDoc::NewVariable() {
    auto* variable = new CVariable(this, CVariable::kVariable, LoadText(IDS_NEW_VARIABLE));
    variable->SetMethods(target_.GetVariableMethodList(), false);
    AddObject(variable);
    return variable;
}

CVariable* CStateDoc::NewStateMachine() {
    auto* machine = new CVariable(this, CVariable::kStateMachine, LoadText(IDS_NEW_STATE_MACHINE));
    AddObject(machine);
    machine->NewState();
    SetModified(true);
    return machine;
}

bool CStateDoc::MoveObject(CVariable* object, bool up, bool apply) {
    if (apply)
        SetModified(true);
    return MoveListObject(objects_, object, up, apply);
}

void CStateDoc::DeleteAllObjects() {
    objects_.DeleteAllFromHead();
}

void CStateDoc::DeleteContents() {
    DeleteAllObjects();
    path_.clear();
    comment_.clear();
}

bool CStateDoc::NewDesign(const Text& libraryPath) {
    DeleteContents();
    const bool result = target_.Load(libraryPath);
    for (CVariable* worldObject : target_.GetWorldObjectList()) {
        worldObject->SetDoc(this);
        AddCopy(worldObject);
    }
    SetModified(false);
    // The title shows the target as well, which may have changed while the flag did not.
    UpdateTitle();
    return result;
}

int CStateDoc::GetObjectIndex(const CVariable* object) const {
    if (!object)
        return -1;
    const bool machine = object->GetType() == CVariable::kStateMachine;
    int index = 0;
    for (const CVariable* candidate : objects_) {
        if (candidate == object)
            return index;
        if ((candidate->GetType() == CVariable::kStateMachine) == machine)
            ++index;
    }
    return -1;
}

void CStateDoc::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified(true);
    comment_ = comment;
}

void CStateDoc::SetModified(bool modified) {
    if (modified == modified_)
        return;
    modified_ = modified;
    UpdateTitle();
}

void CStateDoc::UpdateTitle() {
    if (titleView_)
        titleView_->UpdateTitle();
}

Text CStateDoc::GetProgramDirectory() {
    const std::string path = ReadProgramPath();
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    return kv::DecodeFileName(folder) + u"/";
}
