// The steady clock for a target link, noting every wait the link asks of it, so that a test can check
// how long the link waits without measuring it. For a target that does not answer, whose waits could
// only run out, it can skip them: each ends at once, and the clock moves on by its length.
#pragma once

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "link/LinkClock.h"

namespace kv::test {

class RecordingLinkClock final : public LinkClock {
public:
    TimePoint Now() const override {
        std::lock_guard lock(mutex_);
        return LinkClock::Now() + skipped_;
    }
    bool Wait(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Duration duration,
              const std::function<bool()>& ready) override {
        if (Note(waits_, duration))
            return ready();
        return LinkClock::Wait(condition, lock, duration, ready);
    }
    void Sleep(Duration duration) override {
        if (!Note(sleeps_, duration))
            LinkClock::Sleep(duration);
    }

    // Only while nothing can arrive that a wait would wait for.
    void SkipWaits(bool skip) {
        std::lock_guard lock(mutex_);
        skipping_ = skip;
    }

    // For an answer, or for a quiet line.
    std::vector<Duration> Waits() const { return Copy(waits_); }
    // The waits but those of this length: with answers waited for as long as nothing else, the waits
    // for a quiet line.
    std::vector<Duration> WaitsOtherThan(Duration length) const {
        std::vector<Duration> waits = Waits();
        std::erase(waits, length);
        return waits;
    }
    std::vector<Duration> Sleeps() const { return Copy(sleeps_); }
    // Waits until at least count sleeps have been asked for; false after the timeout.
    bool AwaitSleeps(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return noted_.wait_for(lock, timeout, [&] { return sleeps_.size() >= count; });
    }
    // The waits of this length asked for so far.
    std::size_t CountWaits(Duration length) const {
        std::lock_guard lock(mutex_);
        return CountOf(length);
    }
    // Waits until at least count waits of this length have been asked for; false after the timeout.
    bool AwaitWaits(Duration length, std::size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return noted_.wait_for(lock, timeout, [&] { return CountOf(length) >= count; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        waits_.clear();
        sleeps_.clear();
    }

private:
    // True when the wait is skipped.
    bool Note(std::vector<Duration>& list, Duration duration) {
        bool skip = false;
        {
            std::lock_guard lock(mutex_);
            list.push_back(duration);
            skip = skipping_;
            if (skip)
                skipped_ += duration;
        }
        noted_.notify_all();
        return skip;
    }
    std::size_t CountOf(Duration length) const {
        return static_cast<std::size_t>(std::count(waits_.begin(), waits_.end(), length));
    }
    std::vector<Duration> Copy(const std::vector<Duration>& list) const {
        std::lock_guard lock(mutex_);
        return list;
    }

    mutable std::mutex mutex_;
    std::condition_variable noted_;
    std::vector<Duration> waits_;
    std::vector<Duration> sleeps_;
    bool skipping_ = false;
    Duration skipped_{};
};

}  // namespace kv::test
