// A stand-in for a file system that fails one kind of request, for the writers that must survive it:
// a disk without room to set aside (fallocate, ENOSPC), a file system that cannot set room aside at
// all (fallocate, EOPNOTSUPP), a disk that fails as a file is cut (ftruncate, EIO).
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace kv::test {

#if defined(__x86_64__)
inline constexpr std::uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
#error "no system call numbers known for this architecture"
#endif

// From now on the calling thread's calls of `call` fail with `osError` without reaching the kernel's
// file systems. A filter belongs to its thread and ends with it.
inline void FailOnThisThread(long call, int osError) {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 1),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(osError) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        throw std::runtime_error("the system call stand-in cannot be installed");
}

// Runs `work` on a thread of its own on which every call of the system call `call` (a SYS_ number)
// fails with `osError`; the caller and every other thread are not affected. What escapes `work` is
// raised again in the caller.
template <class Work>
void WithFailingSystemCall(long call, int osError, Work&& work) {
    std::exception_ptr escaped;
    std::thread thread([&] {
        try {
            FailOnThisThread(call, osError);
            work();
        } catch (...) {
            escaped = std::current_exception();
        }
    });
    thread.join();
    if (escaped)
        std::rethrow_exception(escaped);
}

}  // namespace kv::test
