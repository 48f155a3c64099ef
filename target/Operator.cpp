#include "target/Operator.h"

KV_IMPLEMENT_SERIAL(COperator, 1)

void COperator::CopyFrom(const COperator* source) {
    id_ = source->id_;
    format_ = source->format_;
}

bool COperator::IsEqual(const COperator* other) const {
    return id_ == other->id_ && kv::EqualNoCase(kv::RemoveBlanks(format_), kv::RemoveBlanks(other->format_));
}
