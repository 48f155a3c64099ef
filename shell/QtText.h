// Model text to and from the toolkit's strings; both are UTF-16, so nothing is lost either way.
#pragma once

#include <QString>

#include "platform/Text.h"

namespace kv {

inline QString ToQString(TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text FromQString(const QString& text) {
    return text.toStdU16String();
}

}  // namespace kv
