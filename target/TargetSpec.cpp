#include "target/TargetSpec.h"

#include "model/Variable.h"
#include "target/Method.h"
#include "target/Operator.h"

KV_IMPLEMENT_SERIAL(CTargetSpec, 1)

CTargetSpec::~CTargetSpec() {
    Clear();
}

void CTargetSpec::Clear() {
    variableMethods_.DeleteAllFromHead();
    worldObjects_.DeleteAllFromHead();
    operators_.DeleteAllFromHead();
    loaded_ = false;
}
