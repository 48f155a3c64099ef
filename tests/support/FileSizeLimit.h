// A bound on the size of the files the process writes, for tests of writes that fail half way.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace kv::test {

// Lets the process write files of at most `bytes` bytes while it lives. A write beyond fails with
// EFBIG instead of the signal the system sends by default, unless the signal is left as the process
// has it: then the process meets whatever it chose itself (the default ends it).
class FileSizeLimit {
public:
    enum class Signal { Ignored, AsTheProcessHasIt };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored) : signal_(signal) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        if (signal_ == Signal::Ignored)
            previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        if (signal_ == Signal::Ignored)
            ::signal(SIGXFSZ, previousHandler_);
    }

private:
    Signal signal_;
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace kv::test
