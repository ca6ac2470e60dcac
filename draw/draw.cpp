#include "draw.h"

#include "runtime/errors.h"

#include <array>
#include <limits>

namespace orsavel::draw {
namespace {

using runtime::ErrorCode;
using runtime::RuntimeError;

constexpr int multiplier = 49;
constexpr int offset = 1;

// Signed 16-bit arithmetic that raises the overflow error instead of wrapping.
std::int16_t add16(std::int16_t a, int b)
{
    const int sum = a + b;
    if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(ErrorCode::Overflow);
    return static_cast<std::int16_t>(sum);
}

// Seven slots, 0 to 6: slots 1 to 6 take the numbers in draw order, slot 0 is
// never used. Every access is bounds-checked.
class Slots {
public:
    std::int16_t& operator[](std::int16_t index)
    {
        if (index < 0 || index >= std::int16_t(values_.size()))
            throw RuntimeError(ErrorCode::SubscriptOutOfRange);
        return values_[std::size_t(index)];
    }

private:
    std::array<std::int16_t, 7> values_{};
};

// One candidate from one value of the generator: r * 49 + 1 in double
// precision, floored to 16 bits.
std::int16_t candidateFrom(float value)
{
    // The status flags are sticky and other code on this thread (the toolkit,
    // the system libraries) may have left one set: clear them right before the
    // computation so that only its own faults are seen.
    runtime::clearFloatingPointFlags();
    volatile float r = value;
    volatile double scaled = double(r) * multiplier + offset;
    runtime::checkFloatingPointFlags();
    const std::int16_t candidate = runtime::vbaR8IntI2(scaled);
    // Only a generator that breaks its 0 <= r < 1 promise gets here.
    if (candidate < offset || candidate > multiplier)
        throw RuntimeError(ErrorCode::Overflow);
    return candidate;
}

} // namespace

void drawTicket(runtime::Generator& generator, NumberBoxes& boxes)
{
    Slots slots;
    for (std::int16_t i = 1; i <= 6; i = add16(i, 1)) {
        std::int16_t candidate;
        bool repeated;
        do {
            generator.reseed();
            candidate = candidateFrom(generator.next());
            repeated = false;
            for (std::int16_t j = 1; j <= 6 && !repeated; j = add16(j, 1))
                repeated = slots[j] == candidate;
        } while (repeated);
        slots[i] = candidate;
        boxes.setText(add16(i, -1), runtime::vbaStrI2(slots[i]));
    }
}

} // namespace orsavel::draw
