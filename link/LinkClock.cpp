#include "link/LinkClock.h"

#include <thread>

namespace kv {

LinkClock::TimePoint LinkClock::Now() const {
    return std::chrono::steady_clock::now();
}

bool LinkClock::Wait(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                     Duration duration, const std::function<bool()>& ready) {
    return condition.wait_for(lock, duration, ready);
}

void LinkClock::Sleep(Duration duration) {
    std::this_thread::sleep_for(duration);
}

std::shared_ptr<LinkClock> SteadyLinkClock() {
    static const std::shared_ptr<LinkClock> clock = std::make_shared<LinkClock>();
    return clock;
}

}  // namespace kv
