#pragma once

#include <cstdint>

namespace orsavel::runtime {

// The runtime's pseudo-random generator.
class Generator {
public:
    virtual ~Generator() = default;
    // Takes a new seed of the generator's own choosing.
    virtual void reseed() = 0;
    // The next value r, 0 <= r < 1.
    virtual float next() = 0;
};

// Seeded from the operating system's entropy, never from the clock, so that
// re-seeding before every value still gives independent values. Values lie
// on the 2^-24 grid: every one is exact in a float, the largest 1 - 2^-24.
class SystemGenerator final : public Generator {
public:
    SystemGenerator();
    void reseed() override;
    float next() override;

private:
    std::uint64_t state_ = 0;
};

// Fills the buffer from the operating system's generator; raises a run-time
// error if the system refuses.
void systemEntropy(void* buffer, std::size_t size);

} // namespace orsavel::runtime
