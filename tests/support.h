#pragma once

#include "runtime/text.h"

#include <QString>

// Runtime strings in Qt Test's comparisons and messages.
inline QString q(const orsavel::runtime::String& text)
{
    return QString::fromStdU16String(text);
}
