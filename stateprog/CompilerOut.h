// What one compile of a design takes in and gives back.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Text.h"

class CVariable;

// The caller's buffer and the target's memory model go in; the error lines, the verdict and the sizes
// of image and variable memory come out. Used, heap and the verdict only ever grow worse during a
// compile, so an object serves exactly one compile.
class CCompilerOut {
public:
    CCompilerOut() = default;
    CCompilerOut(const CCompilerOut&) = delete;
    CCompilerOut& operator=(const CCompilerOut&) = delete;
    ~CCompilerOut() = default;

    // Takes the memory model and the buffer (not owned), empties the errors and clears the verdict;
    // used and heap stay as they are.
    void Init(int memoryModel, std::uint8_t* image, int capacity);

    // Appends the line `location`, ": ", the text of `messageId`, "\n"; a fatal error fails the compile.
    void AddError(unsigned messageId, const Text& location, bool fatal);
    // The same with a message that is already formatted.
    void AddErrorText(const Text& message, const Text& location, bool fatal);
    // Fails the compile without a line: a byte that did not fit the buffer.
    void SetFailed() { ok_ = false; }
    // Used becomes `n` when that is larger: one past the highest position written or attempted.
    void UpdateUsed(int n);
    void AddHeap(int n) { heapUsed_ += n; }

    // The image index of every object of the design, noted once as a compile begins: operations and
    // comparisons name objects tens of thousands of times in a large design, and finding each in the
    // object list again would make the compile quadratic.
    void NoteImageIndex(const CVariable* object, int index) { imageIndices_[object] = index; }
    // The noted index; -1 for an object that the design does not hold.
    int FindImageIndex(const CVariable* object) const;

    Text GetErrors() const { return errors_; }
    int GetMemoryModel() const { return memoryModel_; }
    std::uint8_t* GetImage() const { return image_; }
    int GetCapacity() const { return capacity_; }
    bool IsOk() const { return ok_; }
    int GetUsed() const { return used_; }
    int GetHeapUsed() const { return heapUsed_; }

private:
    Text errors_;
    int memoryModel_ = 0;
    std::uint8_t* image_ = nullptr;
    int capacity_ = 0;
    bool ok_ = true;
    int used_ = 0;
    int heapUsed_ = 0;
    std::unordered_map<const CVariable*, int> imageIndices_;
};
