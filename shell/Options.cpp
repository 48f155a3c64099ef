#include "shell/Options.h"
