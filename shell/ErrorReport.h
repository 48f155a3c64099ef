// The program's report of an error that escapes a handler.
//
// No exception may cross the toolkit's event handling, so every handler that can meet one runs its
// work through Guarded: an error that escapes the work is shown with its own text and ends that work,
// and the program goes on.
#pragma once

#include <exception>
#include <utility>

namespace kv {

// Shows the error's own text with the exclamation icon.
void ReportError(const std::exception_ptr& error) noexcept;

template <class Work>
void Guarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

}  // namespace kv
