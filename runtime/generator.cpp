/*
 * Fills a 64-bit state from the operating system's entropy and turns it into floats in [0, 1):
 * systemEntropy reads the bytes, reseed overwrites the whole state with them, and next advances
 * and mixes that state once per value.
 */
#include "generator.h"

#include "errors.h"

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>
#else
#include <sys/random.h>
#endif

namespace orsavel::runtime {

void systemEntropy(void* buffer, std::size_t size)
{
#ifdef _WIN32
    if (BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer), static_cast<ULONG>(size),
                        BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0)
        return;
#else
    auto* bytes = static_cast<unsigned char*>(buffer);
    // A read may return fewer bytes than asked for, so the loop advances and asks for the rest; it
    // retries a read interrupted by a signal and stops on any other error.
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    if (size == 0)
        return;
#endif
    throw RuntimeError(ErrorCode::InternalError, u"Sistemin rastgele sayı kaynağı okunamadı");
}

SystemGenerator::SystemGenerator()
{
    reseed();
}

void SystemGenerator::reseed()
{
    systemEntropy(&state_, sizeof state_);
}

float SystemGenerator::next()
{
    // splitmix64: one step of the state, then a strong mix of it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits of the mix and scales them by 2^-24, giving k/2^24 for k from 0 to
    // 16777215; the largest is 1 - 2^-24.
    return static_cast<float>(z >> 40) * 0x1.0p-24f;
}

} // namespace orsavel::runtime
