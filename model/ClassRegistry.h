// The classes that a design file may name.
#pragma once

#include <string_view>

#include "platform/Object.h"

// The run-time class of one of the ten classes a design file holds ("CMethod", "COperator",
// "CVariable", "CState", "CMacro", "COperation", "CBranch", "CCondition", "CProductTerm", "CProduct"),
// matched exactly; none for any other name.
const CRuntimeClass* FindRuntimeClass(std::string_view className);
