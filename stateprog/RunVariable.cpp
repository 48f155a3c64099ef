#include "stateprog/RunVariable.h"

KV_IMPLEMENT_SERIAL(CRunVariable, 1)
