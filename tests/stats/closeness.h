#pragma once

#include <QString>
#include <QTest>

#include <cmath>

// Relative closeness for the tests of the statistics: NaN and infinities must match
// exactly, and a p that underflowed in the reference must underflow (or nearly) here too.
inline bool closeTo(double actual, double expected, double tolerance)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    if (std::isinf(expected))
        return actual == expected;
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected) + 1e-290;
}

#define COMPARE_CLOSE(actual, expected, tolerance)                                                 \
    QVERIFY2(closeTo(actual, expected, tolerance), qPrintable(QStringLiteral("%1 is %2, not %3")   \
                                                                  .arg(QStringLiteral(#actual))    \
                                                                  .arg(actual, 0, 'g', 17)         \
                                                                  .arg(expected, 0, 'g', 17)))
