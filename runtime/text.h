#pragma once

#include <cstdint>
#include <string>

namespace orsavel::runtime {

// The runtime's strings are 16-bit Unicode, as the forms' texts are.
using String = std::u16string;

// Floor of a double as a signed 16-bit integer; raises the overflow error
// when the floor does not fit (NaN and the infinities included).
std::int16_t vbaR8IntI2(double value);

// Decimal text of a signed 16-bit integer: plain digits, a minus sign only
// for negatives, no leading blank or zero.
String vbaStrI2(std::int16_t value);

// A new string: left, then right.
String vbaStrCat(const String& left, const String& right);

// UTF-8 for diagnostics and tests.
std::string toUtf8(const String& text);

} // namespace orsavel::runtime
