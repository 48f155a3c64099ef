#include "res/Strings.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    unsigned id;
    const char16_t* text;
};

constexpr Entry kStrings[] = {
#define KV_STRING(name, id, text) {name, text},
#include "res/Strings.def"
};

// Lookup is a binary search; ascending ids also rule out two rows with one number.
constexpr bool IdsAscend() {
    for (size_t i = 1; i < std::size(kStrings); ++i) {
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    }
    return true;
}
static_assert(IdsAscend(), "the rows of the string table must keep their numbers strictly ascending");

}  // namespace

bool LoadString(unsigned id, Text& text) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, unsigned key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id) {
        text.clear();
        return false;
    }
    text = it->text;
    return true;
}

Text LoadText(unsigned id) {
    Text text;
    LoadString(id, text);
    return text;
}
