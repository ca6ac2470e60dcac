/*
 * Supplies the run-time error type, its Turkish descriptions and the report text shown for an
 * unhandled error. Two helpers bracket a floating-point calculation: clear the sticky exception
 * flags, compute, then turn any flag raised into a run-time error.
 */
#include "errors.h"

#include <cfenv>

namespace orsavel::runtime {

RuntimeError::RuntimeError(ErrorCode code) : RuntimeError(code, errorDescription(code)) {}

RuntimeError::RuntimeError(ErrorCode code, String description)
    : code_(code), description_(std::move(description)),
      what_("run-time error " + std::to_string(number()) + ": " + toUtf8(description_))
{
}

String errorDescription(ErrorCode code)
{
    switch (code) {
    case ErrorCode::InvalidProcedureCall:
        return u"Geçersiz yordam çağrısı veya bağımsız değişken";
    case ErrorCode::Overflow:
        return u"Taşma";
    case ErrorCode::OutOfMemory:
        return u"Yetersiz bellek";
    case ErrorCode::SubscriptOutOfRange:
        return u"Alt simge aralık dışında";
    case ErrorCode::DivisionByZero:
        return u"Sıfıra bölme";
    case ErrorCode::InternalError:
        return u"İç hata";
    case ErrorCode::ObjectCallFailed:
        return u"Nesne çağrısı başarısız oldu";
    }
    // A code with no case here gets the unknown-error description.
    return u"Bilinmeyen hata";
}

String unhandledErrorMessage(const RuntimeError& error)
{
    const std::string number = std::to_string(error.number());
    // The number's characters are all ASCII, so widening each char to one UTF-16 unit is exact.
    return u"Çalışma zamanı hatası '" + String(number.begin(), number.end()) + u"':\n\n" +
           error.description();
}

void clearFloatingPointFlags()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void checkFloatingPointFlags()
{
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    // Division by zero is checked first, then overflow, then invalid, so only one error is raised
    // when several flags are set; underflow and inexact never raise.
    if (raised & FE_DIVBYZERO)
        throw RuntimeError(ErrorCode::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw RuntimeError(ErrorCode::Overflow);
    if (raised & FE_INVALID)
        throw RuntimeError(ErrorCode::InvalidProcedureCall, u"Geçersiz kayan nokta işlemi");
}

} // namespace orsavel::runtime
