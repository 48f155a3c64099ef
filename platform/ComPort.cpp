#include "platform/ComPort.h"

#include "platform/ProfileStore.h"
#include "platform/Text.h"

namespace kv {

std::optional<std::string> ResolveComPort(int n) {
    if (n < 1)
        return std::nullopt;
    const Text mapped = GetProfileString(u"Ports", u"COM" + FormatInt(n), u"");
    if (!mapped.empty())
        return ToUtf8(mapped);
    return "/dev/ttyS" + std::to_string(n - 1);
}

}  // namespace kv
