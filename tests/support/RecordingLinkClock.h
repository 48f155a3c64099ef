// The steady clock for a target link, noting every wait the link asks of it, so that a test can check
// how long the link waits without measuring it.
#pragma once

#include <chrono>
#include <mutex>
#include <vector>

#include "link/LinkClock.h"

namespace kv::test {

class RecordingLinkClock final : public LinkClock {
public:
    bool Wait(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Duration duration,
              const std::function<bool()>& ready) override {
        Note(waits_, duration);
        return LinkClock::Wait(condition, lock, duration, ready);
    }
    void Sleep(Duration duration) override {
        Note(sleeps_, duration);
        LinkClock::Sleep(duration);
    }

    // For an answer, or for a quiet line.
    std::vector<Duration> Waits() const { return Copy(waits_); }
    std::vector<Duration> Sleeps() const { return Copy(sleeps_); }
    // Waits until at least count sleeps have been asked for; false after the timeout.
    bool AwaitSleeps(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return noted_.wait_for(lock, timeout, [&] { return sleeps_.size() >= count; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        waits_.clear();
        sleeps_.clear();
    }

private:
    void Note(std::vector<Duration>& list, Duration duration) {
        {
            std::lock_guard lock(mutex_);
            list.push_back(duration);
        }
        noted_.notify_all();
    }
    std::vector<Duration> Copy(const std::vector<Duration>& list) const {
        std::lock_guard lock(mutex_);
        return list;
    }

    mutable std::mutex mutex_;
    std::condition_variable noted_;
    std::vector<Duration> waits_;
    std::vector<Duration> sleeps_;
};

}  // namespace kv::test
