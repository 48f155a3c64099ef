#include "model/Variable.h"

#include <cstdint>
#include <limits>

#include "model/State.h"
#include "model/StateDoc.h"
#include "platform/MoveList.h"
#include "res/Strings.h"
#include "target/Method.h"

KV_IMPLEMENT_SERIAL(CVariable, 1)

namespace {

// 10 to the power n, exactly. A design file may carry any sub-code: a negative power is a fraction,
// which truncates to 0, and a power beyond the 64-bit range saturates at the largest 64-bit value.
std::int64_t PowerOfTen(int n) {
    if (n < 0)
        return 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i) {
        if (power > kMax / 10)
            return kMax;
        power *= 10;
    }
    return power;
}

bool HasEqualMethod(const ObList<CMethod>& methods, const CMethod* method) {
    for (const CMethod* candidate : methods) {
        if (candidate->IsEqual(method))
            return true;
    }
    return false;
}

}  // namespace

CVariable::CVariable(CStateDoc* doc, int type, const Text& name) : name_(name), type_(type), doc_(doc) {
}

CVariable::~CVariable() {
    states_.DeleteAllFromHead();
    methods_.DeleteAllFromHead();
}

CVariable& CVariable::operator=(const CVariable& other) {
    if (this == &other)
        return *this;
    states_.DeleteAllFromHead();
    SetMethods(other.methods_, false);
    name_ = other.name_;
    comment_ = other.comment_;
    doc_ = other.doc_;
    type_ = other.type_;
    subId_ = other.subId_;
    value_ = other.value_;
    return *this;
}

CMethod* CVariable::FindMethodByID(int id) const {
    for (CMethod* method : methods_) {
        if (method->GetID() == id)
            return method;
    }
    return nullptr;
}

CState* CVariable::GetState(int index) const {
    auto pos = states_.FindIndex(index);
    return pos ? ObList<CState>::GetAt(pos) : nullptr;
}

int CVariable::GetImageIndex() const {
    return doc_ ? doc_->GetObjectIndex(this) : -1;
}

Text CVariable::GetTimerText() const {
    switch (type_) {
        case kVariable:
            if (subId_ == kNoTimer)
                return LoadText(IDS_NO_AUTO_DECREMENT);
            return LoadText(IDS_AUTO_DECREMENT_EACH) + u"=" + kv::FormatInt(PowerOfTen(subId_)) + u" ms";
        case kWorldInput:
        case kWorldOutput:
            return LoadText(IDS_SUBID) + u"=" + kv::FormatInt(subId_);
        default:
            return {};
    }
}

bool CVariable::IsEqual(const CVariable* other) const {
    return type_ == other->type_ && subId_ == other->subId_ &&
           kv::EqualNoCase(kv::RemoveBlanks(name_), kv::RemoveBlanks(other->name_));
}

void CVariable::SetModified() {
    if (doc_)
        doc_->SetModified(true);
}

void CVariable::SetName(const Text& name) {
    if (name != name_)
        SetModified();
    name_ = name;
}

void CVariable::SetComment(const Text& comment) {
    if (comment != comment_)
        SetModified();
    comment_ = comment;
}

void CVariable::SetSubID(int subId) {
    if (subId != subId_)
        SetModified();
    subId_ = subId;
}

void CVariable::SetValue(int value) {
    if (value != value_)
        SetModified();
    value_ = value;
}

int CVariable::AddState(CState* state) {
    const int index = states_.GetCount();
    states_.AddTail(state);
    state->SetMachine(this);
    SetModified();
    return index;
}

CState* CVariable::NewState() {
    auto* state = new CState(this, LoadText(IDS_NEW_STATE));
    state->GetOnEnter()->SetName(LoadText(IDS_ON_ENTER));
    state->GetOnExit()->SetName(LoadText(IDS_ON_EXIT));
    AddState(state);
    return state;
}

bool CVariable::MoveState(CState* state, bool up, bool apply) {
    if (apply)
        SetModified();
    return MoveListObject(states_, state, up, apply);
}

bool CVariable::DeleteState(CState* state) {
    if (IsReferenced(state))
        return false;
    auto pos = states_.Find(state);
    if (!pos)
        return false;
    states_.RemoveAt(pos);
    delete state;
    SetModified();
    return true;
}

// With a document the whole design is searched and the user told why the state stays. A machine
// without a document can only be referred to from its own branches.
bool CVariable::IsReferenced(const CState* state) const {
    if (doc_)
        return doc_->FindReferences(state, nullptr, IDS_CANNOT_DELETE) > 0;
    ReferenceList refs;
    GetReferenceList(state, refs);
    return !refs.IsEmpty();
}

void CVariable::GetReferenceList(const CObject* target, ReferenceList& refs) const {
    for (const CState* state : states_) state->GetReferenceList(target, refs);
}

void CVariable::AddMethod(const CMethod* method) {
    auto* copy = new CMethod;
    copy->CopyFrom(method);
    copy->SetOwner(this);
    methods_.AddTail(copy);
}

bool CVariable::RemoveMethod(const CMethod* method) {
    for (auto pos = methods_.GetHeadPosition(); pos; pos = ObList<CMethod>::Next(pos)) {
        CMethod* own = ObList<CMethod>::GetAt(pos);
        if (own->IsEqual(method)) {
            methods_.RemoveAt(pos);
            delete own;
            return true;
        }
    }
    return false;
}

void CVariable::SetMethods(const ObList<CMethod>& methods, bool keep) {
    if (!keep)
        methods_.DeleteAllFromHead();
    for (const CMethod* method : methods) {
        auto* copy = new CMethod;
        copy->CopyFrom(method);
        methods_.AddTail(copy);
    }
}

bool CVariable::CompareMethods(const CVariable* other, ObList<CMethod>& added,
                               ObList<CMethod>& removed) const {
    added.RemoveAll();
    removed.RemoveAll();
    for (CMethod* method : other->methods_) {
        if (!HasEqualMethod(methods_, method))
            added.AddTail(method);
    }
    for (CMethod* method : methods_) {
        if (!HasEqualMethod(other->methods_, method))
            removed.AddTail(method);
    }
    return !added.IsEmpty() || !removed.IsEmpty();
}
