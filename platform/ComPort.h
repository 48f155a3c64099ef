// Which device stands for a serial port that the program numbers COM1, COM2, ...
#pragma once

#include <optional>
#include <string>

namespace kv {

// The device of port COM<n>: the entry "COM<n>" of the profile store's section "Ports" when it is set
// (COM1=/dev/ttyUSB0), else /dev/ttyS<n-1>. nullopt for n below 1, which names no port.
std::optional<std::string> ResolveComPort(int n);

}  // namespace kv
