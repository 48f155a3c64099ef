// The result of a reference search.
#pragma once

#include "platform/ObList.h"
#include "platform/Object.h"

// The objects that refer to a searched object, in the order the search met them: branches (to a
// state), comparisons (to a variable or an operator) and operations (to a variable or a method). The
// list owns nothing.
using ReferenceList = ObList<const CObject>;
