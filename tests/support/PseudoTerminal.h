// A pseudo-terminal pair standing in for a serial line: the code under test opens the slave by its
// path, the test talks through the master.
#pragma once

#include <string>

namespace kv::test {

class PseudoTerminal {
public:
    // Throws std::system_error when the system has no pseudo-terminal to give.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Non-blocking.
    int MasterFd() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }
    // Held open (raw, never read) so that the master sees no hang-up while the port under test is closed.
    int SlaveFd() const { return slave_; }

    // Hangs the line up: the slave side reports a broken line from now on.
    void CloseMaster();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

}  // namespace kv::test
