#pragma once

#include <cmath>
#include <span>

// Upper tail of the chi-squared distribution: the chance that a statistic
// with the given degrees of freedom comes out at least this large.
inline double chiSquaredUpperTail(double statistic, int degreesOfFreedom)
{
    // The regularized upper incomplete gamma function Q(a, x).
    const double a = degreesOfFreedom / 2.0;
    const double x = statistic / 2.0;
    if (x <= 0)
        return 1.0;
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        // The series for P(a, x), then Q = 1 - P.
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    // Lentz's continued fraction for Q(a, x).
    const double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int n = 1; n < 1000; ++n) {
        const double an = -n * (n - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15)
            break;
    }
    return std::exp(logPrefix) * h;
}

// Pearson's statistic for observed counts against one common expected count.
inline double chiSquared(std::span<const long> observed, double expected)
{
    double statistic = 0;
    for (long count : observed)
        statistic += (count - expected) * (count - expected) / expected;
    return statistic;
}
