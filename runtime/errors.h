#pragma once

#include "text.h"

#include <cstdint>
#include <exception>
#include <string>

namespace orsavel::runtime {

// The run-time errors the program's procedures can raise, by their numbers.
enum class ErrorCode : std::int32_t {
    InvalidProcedureCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    InternalError = 51,
    ObjectCallFailed = 440,
};

// A raised run-time error: it ends the procedure that raised it and reaches
// the runtime's handling of unhandled errors.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorCode code);
    RuntimeError(ErrorCode code, String description);

    ErrorCode code() const { return code_; }
    std::int32_t number() const { return static_cast<std::int32_t>(code_); }
    const String& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorCode code_;
    String description_;
    std::string what_;
};

// The standard Turkish text of an error number.
String errorDescription(ErrorCode code);

// What the user reads when an error reaches the runtime unhandled.
String unhandledErrorMessage(const RuntimeError& error);

// The floating unit's invalid-operation, division-by-zero and overflow flags.
void clearFloatingPointFlags();
// Raises the matching error when one of those flags is set.
void checkFloatingPointFlags();

} // namespace orsavel::runtime
