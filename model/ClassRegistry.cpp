#include "model/ClassRegistry.h"

#include "model/Branch.h"
#include "model/Condition.h"
#include "model/Macro.h"
#include "model/Operation.h"
#include "model/Product.h"
#include "model/ProductTerm.h"
#include "model/State.h"
#include "model/Variable.h"
#include "target/Method.h"
#include "target/Operator.h"

namespace {

constexpr const CRuntimeClass* kFileClasses[] = {
    RUNTIME_CLASS(CMethod),  RUNTIME_CLASS(COperator),  RUNTIME_CLASS(CVariable),
    RUNTIME_CLASS(CState),   RUNTIME_CLASS(CMacro),     RUNTIME_CLASS(COperation),
    RUNTIME_CLASS(CBranch),  RUNTIME_CLASS(CCondition), RUNTIME_CLASS(CProductTerm),
    RUNTIME_CLASS(CProduct),
};

}  // namespace

const CRuntimeClass* FindRuntimeClass(std::string_view className) {
    for (const CRuntimeClass* runtimeClass : kFileClasses) {
        if (className == runtimeClass->className)
            return runtimeClass;
    }
    return nullptr;
}
