#include "target/Method.h"

#include "res/Strings.h"

KV_IMPLEMENT_SERIAL(CMethod, 1)

void CMethod::CopyFrom(const CMethod* source) {
    owner_ = nullptr;
    id_ = source->id_;
    format_ = source->format_;
}

bool CMethod::IsEqual(const CMethod* other) const {
    return id_ == other->id_ && kv::EqualNoCase(kv::RemoveBlanks(format_), kv::RemoveBlanks(other->format_));
}

bool CMethod::UsesArg(int n) const {
    const Text needle = LoadText(IDS_ARG) + kv::FormatInt(n);
    return format_.find(needle) != Text::npos;
}

Text GetMethodListText(const ObList<CMethod>* methods) {
    if (!methods || methods->IsEmpty())
        return LoadText(IDS_NO_METHODS_DEFINED);
    const Text prefix = LoadText(IDS_NEW_VALUE) + u" ";
    Text text;
    for (auto pos = methods->GetHeadPosition(); pos;) {
        const Text format = methods->GetNext(pos)->GetFormat();
        if (!format.empty() && format.front() == u'=')
            text += prefix;
        text += format + u"\r\n";
    }
    return text;
}
