/*
 * Converts between the runtime's 16-bit strings and other forms: flooring a double into a 16-bit
 * integer with an overflow check, decimal text of 16-bit integers, concatenation, and UTF-8
 * encoding for diagnostics.
 */
#include "text.h"

#include "errors.h"

#include <cmath>
#include <limits>

namespace orsavel::runtime {

std::int16_t vbaR8IntI2(double value)
{
    // Example: -0.5 floors to -1, 32767.9 to 32767, and 32768.0 is above the range and raises
    // Overflow.
    const double floor = std::floor(value);
    // The comparisons are false for NaN, so it falls through to the error too.
    if (floor >= std::numeric_limits<std::int16_t>::min() &&
        floor <= std::numeric_limits<std::int16_t>::max())
        return static_cast<std::int16_t>(floor);
    throw RuntimeError(ErrorCode::Overflow);
}

String vbaStrI2(std::int16_t value)
{
    // Work on the magnitude as a wider type: -32768 has no positive twin in 16 bits.
    int magnitude = value < 0 ? -int(value) : int(value);
    String digits;
    do {
        // Digits are prepended lowest first: 305 gives "5", then "05", then "305"; the do-while
        // makes 0 come out as "0".
        digits.insert(digits.begin(), char16_t(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Example: -32768 gives magnitude 32768, digits "32768", then "-32768".
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}

String vbaStrCat(const String& left, const String& right)
{
    String joined;
    // Reserving the full length first makes the two appends use one allocation.
    joined.reserve(left.size() + right.size());
    joined.append(left).append(right);
    return joined;
}

std::string toUtf8(const String& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600, written as four bytes; a surrogate without its partner is
            // not combined and goes out through the three-byte branch.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace orsavel::runtime
