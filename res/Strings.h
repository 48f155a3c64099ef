// The program's string table: every text that the program shows or stores by number.
#pragma once

#include "platform/Text.h"

enum StringId : unsigned {
#define KV_STRING(name, id, text) name = id,
#include "res/Strings.def"
};

// Looks a text up; false (and an empty text) when the id has none.
bool LoadString(unsigned id, Text& text);

// The text of an id, empty when the id has none.
Text LoadText(unsigned id);
