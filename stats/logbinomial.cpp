/*
 * Computes log binomial probabilities without forming log C(n, x). Stirling corrections for n, x
 * and n - x are combined with two deviances, against the means nq and np. The large n log n terms
 * cancel analytically and never appear.
 */
#include "stats/logbinomial.h"

#include <cmath>
#include <numbers>

namespace Analysis
{

double stirlingError(double n)
{
    // Below 16 the series converges too slowly; these are the values to 20 digits.
    static constexpr double small[16] = {
        0.0,
        0.08106146679532725822,
        0.041340695955409294094,
        0.027677925684998339149,
        0.020790672103765093112,
        0.016644691189821192163,
        0.013876128823070747999,
        0.011896709945891770095,
        0.010411265261972096497,
        0.0092554621827127329177,
        0.0083305634333628712565,
        0.007573675487951840795,
        0.0069428401072095298657,
        0.0064089941880042070684,
        0.0059513701127588477356,
        0.005554733551962801371,
    };
    // The table is indexed by truncating n, so only whole n below 16 get exact values.
    if (n < 16)
        return small[int(n)];
    constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680,
                     s4 = 1.0 / 1188;
    const double nn = n * n;
    // Each further term is smaller by about 1/n^2, so larger n keeps fewer terms of the series.
    if (n > 500)
        return (s0 - s1 / nn) / n;
    if (n > 80)
        return (s0 - (s1 - s2 / nn) / nn) / n;
    if (n > 35)
        return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
    return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

double deviance(double x, double mean, double difference)
{
    if (x == 0)
        return mean;
    // When x is near the mean, the log form cancels. The series in v = difference / (x + mean)
    // instead gains a factor of v^2 below 0.01 per term, and it stops once a term no longer
    // changes the sum.
    if (std::fabs(difference) < 0.1 * (x + mean)) {
        double v = difference / (x + mean);
        double sum = difference * v;
        double term = 2 * x * v;
        v *= v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            const double next = sum + term / (2 * j + 1);
            if (next == sum)
                return next;
            sum = next;
        }
        return sum;
    }
    return x * std::log(x / mean) + mean - x;
}

double logBinomialProbability(double x, double n, double q)
{
    const double p = 1 - q; // the probability of the other outcome
    if (n == 0)
        return 0;
    // At x = 0 the probability is p^n. For small q, its log comes from a deviance rather than n
    // log(1 - q), which keeps the digits.
    if (x == 0)
        return q < 0.1 ? -deviance(n, n * p, n - n * p) - n * q : n * std::log(p);
    if (x == n)
        return p < 0.1 ? -deviance(n, n * q, n - n * q) - n * p : n * std::log(q);
    const double log2Pi = std::log(2 * std::numbers::pi);
    const double main = stirlingError(n) - stirlingError(x) - stirlingError(n - x) -
                        deviance(x, n * q, x - n * q) - deviance(n - x, n * p, n - x - n * p);
    // Stirling's square-root factors combine into -0.5 log(2 pi x (n - x) / n), with log1p(-x / n)
    // giving log((n - x) / n).
    return main - 0.5 * (log2Pi + std::log(x) + std::log1p(-x / n));
}

} // namespace Analysis
