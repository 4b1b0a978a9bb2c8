#!/usr/bin/python3
# Reference values for tests/tst_tabledetails.cpp where R's own functions lose digits or
# fail: mpmath at 50 digits, exact counts throughout. Not run by the tests:
#   /usr/bin/python3 tests/reference/largecounts.py
# Prints, for each table: Pearson's chi-square (exact rationals), G^2 (a zero cell
# contributing 0) and the trend chi-square of a 2 x 3 or larger table (exact rationals);
# for a 2 x 2, Fisher's one-sided p-values and the conditional maximum-likelihood odds
# ratio with its exact 95 % interval, every term of the conditional distribution summed
# from the mode outwards and each equation solved by Newton's method on the log odds
# ratio; and Wilson's interval at the ends of the range.
from fractions import Fraction

from mpmath import mp, mpf, log, exp, sqrt, loggamma

mp.dps = 50


def margins(table):
    rows = [r[0] + r[1] for r in table]
    columns = [sum(r[0] for r in table), sum(r[1] for r in table)]
    return rows, columns, sum(rows)


def pearson_and_g2(table):
    rows, columns, total = margins(table)
    pearson = Fraction(0)
    g2 = mpf(0)
    for i, row in enumerate(table):
        for j, observed in enumerate(row):
            expected = Fraction(rows[i] * columns[j], total)
            pearson += (observed - expected) ** 2 / expected
            if observed:
                g2 += 2 * observed * log(observed / (mpf(expected.numerator) / expected.denominator))
    return mpf(pearson.numerator) / pearson.denominator, g2


def trend(table):
    # prop.trend.test's statistic with scores 1 to n, in exact rationals
    rows, columns, total = margins(table)
    p = Fraction(columns[0], total)
    mean = Fraction(sum(rows[i] * (i + 1) for i in range(len(table))), total)
    covariation = sum(table[i][0] * ((i + 1) - mean) for i in range(len(table)))
    spread = sum(rows[i] * ((i + 1) - mean) ** 2 for i in range(len(table)))
    statistic = covariation ** 2 / (p * (1 - p) * spread)
    return mpf(statistic.numerator) / statistic.denominator


class Conditional:
    """X, the row's count of the event column, given the margins and the log odds ratio."""

    def __init__(self, a, b, c, d):
        self.x = a
        self.m1, self.m2, self.n = a + b, c + d, a + c
        self.low = max(0, self.n - self.m2)
        self.high = min(self.m1, self.n)

    def ratio(self, k, psi):
        return psi * mpf(self.m1 - k) * (self.n - k) / (mpf(k + 1) * (self.m2 - self.n + k + 1))

    def mode(self, psi):
        low, high = self.low, self.high
        while low < high:
            middle = (low + high) // 2
            if self.ratio(middle, psi) <= 1:
                high = middle
            else:
                low = middle + 1
        return low

    def moments(self, theta):
        psi = exp(theta)
        mode = self.mode(psi)
        terms = {}
        for direction in (1, -1):
            if direction > 0:
                k, term = mode, mpf(1)
            elif mode > self.low:
                k, term = mode - 1, 1 / self.ratio(mode - 1, psi)
            else:
                break
            total = mpf(0)
            while True:
                terms[k] = term
                total += term
                beyond = k >= self.x if direction > 0 else k <= self.x
                if term < mpf(10) ** -48 * total and beyond:
                    break
                if direction > 0:
                    if k >= self.high:
                        break
                    term *= self.ratio(k, psi)
                    k += 1
                else:
                    if k <= self.low:
                        break
                    term /= self.ratio(k - 1, psi)
                    k -= 1
        s0 = sum(terms.values())
        mean = sum((k - self.x) * t for k, t in terms.items()) / s0
        variance = sum((k - self.x) ** 2 * t for k, t in terms.items()) / s0 - mean ** 2
        upper = sum(t for k, t in terms.items() if k >= self.x) / s0
        lower = sum(t for k, t in terms.items() if k <= self.x) / s0
        upper_slope = sum((k - self.x - mean) * t for k, t in terms.items() if k >= self.x) / s0
        lower_slope = sum((k - self.x - mean) * t for k, t in terms.items() if k <= self.x) / s0
        return mean, variance, upper, lower, upper_slope, lower_slope

    def solve(self, equation, theta):
        for _ in range(200):
            mean, variance, upper, lower, upper_slope, lower_slope = self.moments(theta)
            if equation == "mean":
                value, slope = mean, variance
            elif equation == "lower":
                value, slope = log(upper) - log(mpf("0.025")), upper_slope / upper
            else:
                value, slope = log(lower) - log(mpf("0.025")), lower_slope / lower
            step = value / slope
            step = max(-1, min(1, step))
            theta -= step
            if abs(step) < mpf(10) ** -40:
                return theta
        raise RuntimeError("no convergence")


def log_term_ratio(a, b, c, d):
    """log of the null term at a over the null term at the mode, by log-gamma."""
    conditional = Conditional(a, b, c, d)
    mode = conditional.mode(mpf(1))

    def log_term(k):
        return -(loggamma(k + 1) + loggamma(conditional.m1 - k + 1) +
                 loggamma(conditional.n - k + 1) +
                 loggamma(conditional.m2 - conditional.n + k + 1))
    return log_term(a) - log_term(mode)


def fisher(a, b, c, d):
    conditional = Conditional(a, b, c, d)
    if log_term_ratio(a, b, c, d) > -900:
        _, _, upper, lower, _, _ = conditional.moments(mpf(0))
    else:  # the tail at a is below e^-900 of the mode's: 0 or 1 in a double
        lower, upper = (mpf(1), mpf(0)) if a > conditional.mode(mpf(1)) else (mpf(0), mpf(1))
    woolf = log(mpf(a) * d / (mpf(b) * c))
    se = sqrt(mpf(1) / a + mpf(1) / b + mpf(1) / c + mpf(1) / d)
    estimate = conditional.solve("mean", woolf)
    low = conditional.solve("lower", woolf - mpf("1.96") * se)
    high = conditional.solve("upper", woolf + mpf("1.96") * se)
    return lower, upper, exp(estimate), exp(low), exp(high)


def show(value):
    return mp.nstr(value, 17, min_fixed=-4, max_fixed=16)


tests = [
    [[49999999999999, 50000000000001], [50000000000001, 49999999999999]],
    [[20, 10], [12, 25]],
    [[0, 25], [12, 13]],
    [[250001, 249999], [249999, 250001]],
    [[12345678901234, 23456789012345], [12345678901235, 23456789012344]],
    [[99999999999999, 1], [1, 99999999999999]],
    [[1000000, 2000001], [2000000, 3999999], [3000001, 6000000]],
    [[0, 99999999999999], [5, 99999999999994], [3, 99999999999990]],
    [[80, 240], [70, 210], [20, 60]],
    [[33333333333333, 66666666666667], [33333333333334, 66666666666666],
     [33333333333332, 66666666666668], [33333333333335, 66666666666665]],
]
print("Pearson, G^2 (and the trend):")
for table in tests:
    pearson, g2 = pearson_and_g2(table)
    line = f"{table}: {show(pearson)}, {show(g2)}"
    if len(table) > 2:
        line += f", trend {show(trend(table))}"
    print(line)

print("Fisher: P(X <= a), P(X >= a), {estimate, lower, upper}:")
for a, b, c, d in [(30000000, 1, 1, 30000000), (100000000, 1, 1, 100000000),
                   (99999999999999, 1, 1, 99999999999999),
                   (99999999999999, 12, 50000000000000, 70000000000000),
                   (28861395346435, 94, 7208, 102438481405),
                   (20000000, 10000000, 12000000, 25000000),
                   (5000300, 4999700, 4999700, 5000300), (5005000, 4995000, 4995000, 5005000)]:
    lower, upper, estimate, low, high = fisher(a, b, c, d)
    print(f"{a} {b} / {c} {d}: {show(lower)}, {show(upper)}, "
          f"{{{show(estimate)}, {show(low)}, {show(high)}}}")

print("Wilson's 95 % score interval, (2x + z^2 -/+ z sqrt(z^2 + 4x(n - x)/n)) / (2(n + z^2)):")
z = sqrt(2) * mp.erfinv(mpf("0.95"))
for x, n in [(0, 330), (330, 330), (0, 1), (1, 1), (0, 99999999999999),
             (99999999999999, 99999999999999), (1, 99999999999999), (175, 443)]:
    root = sqrt(z * z + 4 * mpf(x) * (n - x) / n)
    print(f"{x}/{n}: {show((2 * x + z * z - z * root) / (2 * (n + z * z)))}, "
          f"{show((2 * x + z * z + z * root) / (2 * (n + z * z)))}")
