#include "stateprog/CompilerOut.h"

#include <algorithm>

#include "res/Strings.h"

void CCompilerOut::Init(int memoryModel, std::uint8_t* image, int capacity) {
    memoryModel_ = memoryModel;
    image_ = image;
    capacity_ = capacity;
    errors_.clear();
    ok_ = true;
}

void CCompilerOut::AddError(unsigned messageId, const Text& location, bool fatal) {
    AddErrorText(LoadText(messageId), location, fatal);
}

void CCompilerOut::AddErrorText(const Text& message, const Text& location, bool fatal) {
    errors_ += location + u": " + message + u"\n";
    if (fatal) {
        ok_ = false;
    }
}

void CCompilerOut::UpdateUsed(int n) {
    used_ = std::max(used_, n);
}

int CCompilerOut::FindImageIndex(const CVariable* object) const {
    const auto found = imageIndices_.find(object);
    return found != imageIndices_.end() ? found->second : -1;
}
