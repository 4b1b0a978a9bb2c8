/* Reference values of Fisher's conditional odds ratio for 2 x 2 tables with large counts,
 * for tests/tst_tabledetails.cpp: every term of the noncentral hypergeometric distribution
 * summed one by one in __float128 (113-bit significand), from the mode outwards until the
 * terms fall below 1e-45 of the sum, and each equation solved by Newton's method on the log
 * odds ratio until the step is below 1e-28. Not run by the tests; it takes some minutes:
 *   gcc -O2 -o /tmp/conditionaloddsratio tests/reference/conditionaloddsratio.c -lquadmath
 *   /tmp/conditionaloddsratio
 * Each line: the table (a b / c d, the row first, event column first), then P(X <= a),
 * P(X >= a) under independence, the conditional maximum-likelihood odds ratio and its exact
 * 95 % interval. A p whose term at a is below e^-800 of the mode's is printed as 0 or 1.
 * Given the argument "-", it reads the tables from standard input instead, four counts a
 * line (a b c d), which may include zeros (an odds ratio of 0 or infinity at the ends). */
#include <quadmath.h>
#include <stdint.h>
#include <stdio.h>

typedef __float128 quad;
typedef __int128 wide;

struct Table {
    int64_t a, b, c, d;
};

static const struct Table kTables[] = {
    {9999999999, 5000000000, 5000000000, 9999999999},
    {999999999999, 500000000000, 500000000000, 999999999999},
    {99999999999999, 50000000000000, 50000000000000, 99999999999999},
    {49999999999999, 50000000000001, 50000000000001, 49999999999999},
    {500002000000, 499998000000, 499998000000, 500002000000},
    {20000000, 10000000, 12000000, 25000000},
    {123456789, 987654321, 555555555, 444444444},
    {30000000, 1, 1, 30000000},
    {100000000, 1, 1, 100000000},
};

struct Moments {
    quad mass;      /* sum of the terms, the mode's being 1 */
    quad meanMinus; /* E(X) - a */
    quad variance;
    quad upper, lower;           /* P(X >= a), P(X <= a) */
    quad upperSlope, lowerSlope; /* their derivatives in log psi */
    int far;                     /* a lies beyond e^-800 of the mode */
};

static int64_t lowestOf(struct Table t)
{
    const int64_t low = (t.a + t.c) - (t.c + t.d);
    return low > 0 ? low : 0;
}

static int64_t highestOf(struct Table t)
{
    return t.a + t.b < t.a + t.c ? t.a + t.b : t.a + t.c;
}

/* term(k + 1) / term(k) */
static quad ratio(struct Table t, quad psi, int64_t k)
{
    const int64_t m1 = t.a + t.b, m2 = t.c + t.d, n = t.a + t.c;
    const wide up = (wide)(m1 - k) * (wide)(n - k);
    const wide down = (wide)(k + 1) * (wide)(m2 - n + k + 1);
    return psi * ((quad)up / (quad)down);
}

static int64_t modeOf(struct Table t, quad psi)
{
    int64_t low = lowestOf(t), high = highestOf(t);
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (ratio(t, psi, middle) <= 1)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

static struct Moments moments(struct Table t, quad theta)
{
    const quad psi = expq(theta);
    const int64_t mode = modeOf(t, psi), low = lowestOf(t), high = highestOf(t);
    const int64_t x = t.a;
    quad s0 = 0, s1 = 0, s2 = 0, up0 = 0, up1 = 0, lo0 = 0, lo1 = 0;
    quad logAtX = 0; /* log term(x) - log term(mode), tracked while the terms are summed */
    int reachedX = 0;
    /* upwards from the mode, then downwards from the term below it */
    for (int direction = 1; direction >= -1; direction -= 2) {
        int64_t k = direction > 0 ? mode : mode - 1;
        quad term = 1;
        if (direction < 0) {
            if (k < low)
                continue;
            term = 1 / ratio(t, psi, k);
        }
        for (;;) {
            const quad offset = (quad)(k - x);
            s0 += term;
            s1 += offset * term;
            s2 += offset * offset * term;
            if (k >= x) {
                up0 += term;
                up1 += offset * term;
            }
            if (k <= x) {
                lo0 += term;
                lo1 += offset * term;
            }
            if (k == x) {
                logAtX = logq(term);
                reachedX = 1;
            }
            const int beyondX = direction > 0 ? k >= x : k <= x;
            if (term < 1e-45Q * s0 && beyondX)
                break;
            if (term < 1e-350Q) /* e^-800: a far from the mode */
                break;
            if (direction > 0) {
                if (k >= high)
                    break;
                term *= ratio(t, psi, k);
                ++k;
            } else {
                if (k <= low)
                    break;
                term /= ratio(t, psi, k - 1);
                --k;
            }
        }
    }
    (void)logAtX;
    struct Moments m;
    m.mass = s0;
    m.meanMinus = s1 / s0;
    m.variance = s2 / s0 - m.meanMinus * m.meanMinus;
    m.upper = up0 / s0;
    m.lower = lo0 / s0;
    /* d/dtheta P(X >= a) = E[(X - E X) 1{X >= a}] */
    m.upperSlope = (up1 - m.meanMinus * up0) / s0;
    m.lowerSlope = (lo1 - m.meanMinus * lo0) / s0;
    m.far = !reachedX;
    return m;
}

enum Equation { Mean, LowerLimit, UpperLimit };

static quad solve(struct Table t, enum Equation equation, quad theta)
{
    const quad logAlpha = logq(0.025Q);
    for (int iteration = 0; iteration < 200; ++iteration) {
        const struct Moments m = moments(t, theta);
        quad value, slope;
        switch (equation) {
        case Mean:
            value = m.meanMinus;
            slope = m.variance;
            break;
        case LowerLimit: /* log P(X >= a) = log alpha, rising in theta */
            value = logq(m.upper) - logAlpha;
            slope = m.upperSlope / m.upper;
            break;
        default: /* log P(X <= a) = log alpha, falling in theta */
            value = logq(m.lower) - logAlpha;
            slope = m.lowerSlope / m.lower;
            break;
        }
        quad step = value / slope;
        if (fabsq(step) > 1)
            step = step > 0 ? 1 : -1;
        theta -= step;
        if (fabsq(step) < 1e-28Q)
            return theta;
    }
    fprintf(stderr, "no convergence\n");
    return theta;
}

static void print(quad value)
{
    char text[64];
    quadmath_snprintf(text, sizeof text, "%.17Qg", value);
    printf("%s", text);
}

static void report(struct Table t)
{
    printf("%lld %lld / %lld %lld: ", (long long)t.a, (long long)t.b, (long long)t.c,
           (long long)t.d);
    const struct Moments null = moments(t, 0);
    if (null.far) {
        printf("%s, %s", null.meanMinus < 0 ? "1" : "0", null.meanMinus < 0 ? "0" : "1");
    } else {
        print(null.lower);
        printf(", ");
        print(null.upper);
    }
    /* Woolf's log odds ratio, 0.5 added, and its standard error as starting points */
    const quad a = t.a + 0.5Q, b = t.b + 0.5Q, c = t.c + 0.5Q, d = t.d + 0.5Q;
    const quad woolf = logq(a * d / (b * c));
    const quad se = sqrtq(1 / a + 1 / b + 1 / c + 1 / d);
    const int lowest = t.a == lowestOf(t), highest = t.a == highestOf(t);
    printf(", {");
    if (lowest)
        printf("0");
    else if (highest)
        printf("inf");
    else
        print(expq(solve(t, Mean, woolf)));
    printf(", ");
    if (lowest)
        printf("0");
    else
        print(expq(solve(t, LowerLimit, woolf - 1.96Q * se)));
    printf(", ");
    if (highest)
        printf("inf");
    else
        print(expq(solve(t, UpperLimit, woolf + 1.96Q * se)));
    printf("}\n");
    fflush(stdout);
}

int main(int argc, char **argv)
{
    if (argc > 1) {
        struct Table t;
        while (scanf("%lld %lld %lld %lld", (long long *)&t.a, (long long *)&t.b,
                     (long long *)&t.c, (long long *)&t.d) == 4)
            report(t);
        return 0;
    }
    for (size_t i = 0; i < sizeof kTables / sizeof kTables[0]; ++i)
        report(kTables[i]);
    return 0;
}
