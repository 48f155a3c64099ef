// Where the target link's time comes from.
//
// Every wait of the link on the line goes through its clock: for an acknowledgement or a reply, for a
// quiet line after a failed exchange, the reader's rest on a broken line, and the pause that lets a closed
// port settle. (Only the moment it may wait for its own reader to decode what has arrived does not.) The
// program uses the steady clock; a test can put a clock in its place that notes what the link waited for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kv {

class LinkClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::steady_clock::duration;

    virtual ~LinkClock() = default;

    // Safe to call from any thread.
    virtual TimePoint Now() const;
    // Waits on condition, whose lock the caller holds, until ready() holds or duration has passed;
    // what ready() says at the end.
    virtual bool Wait(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                      Duration duration, const std::function<bool()>& ready);
    virtual void Sleep(Duration duration);
};

// The steady clock, for every link that is given no other.
std::shared_ptr<LinkClock> SteadyLinkClock();

}  // namespace kv
