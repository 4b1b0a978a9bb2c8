#!/usr/bin/python3
# Reference values of the exact conditional test of strata of 2 x 2 for
# tests/stats/tst_exactcommonoddsratio.cpp, printed as tests/stats/exactstratareference.h.
# Not run by the tests:
#   /usr/bin/python3 tests/reference/exactstrata.py > tests/stats/exactstratareference.h
#   clang-format -i tests/stats/exactstratareference.h
#
# Two independent computations of the same equations as R's mantelhaen.test(exact = TRUE):
# - exact rationals: the distribution of S as whole numbers, the convolution of the
#   strata's C(n1, x) C(n0, m1 - x), its p-values as fractions, and the estimate and the
#   interval solved with mpmath at 50 digits;
# - R 4.2.2 (exactstrata.R): mantelhaen.test's own distribution in double precision, with
#   the roots solved to full precision.
# Where the whole numbers would take too long (large strata), R's values alone are
# printed. The two must agree within 1e-10 wherever both are there.
import subprocess
import sys
import tempfile
from fractions import Fraction
from math import comb

import mpmath as mp

mp.mp.dps = 50

CASES = [
    ("Rabbits as the issue types them",
     [(0, 0, 6, 5), (3, 0, 3, 6), (6, 2, 0, 4), (5, 6, 1, 0), (2, 5, 0, 0)], True),
    ("Rabbits as R documents them",
     [(0, 6, 0, 5), (3, 3, 0, 6), (6, 0, 2, 4), (5, 1, 6, 0), (2, 0, 5, 0)], True),
    ("UC Berkeley admissions, men against women",
     [(512, 313, 89, 19), (353, 207, 17, 8), (120, 205, 202, 391), (138, 279, 131, 244),
      (53, 138, 94, 299), (22, 351, 24, 317)], True),
    ("statsmodels' second stratified example",
     [(20, 14, 10, 24), (15, 12, 3, 15), (3, 2, 3, 2), (12, 3, 7, 5), (1, 0, 3, 2)], True),
    ("a stratum without events", [(0, 5, 0, 7), (3, 4, 5, 6), (7, 2, 3, 8)], True),
    ("twelve strata",
     [(12, 30, 8, 41), (25, 17, 14, 22), (3, 9, 6, 12), (40, 11, 22, 19), (7, 7, 5, 10),
      (18, 25, 9, 30), (31, 6, 27, 9), (5, 14, 2, 20), (9, 9, 9, 9), (50, 70, 30, 90),
      (14, 3, 6, 8), (22, 41, 17, 35)], True),
    ("S at its lowest", [(0, 5, 3, 2), (0, 4, 2, 6), (0, 3, 1, 1)], True),
    ("S at its highest", [(4, 0, 2, 5), (3, 0, 1, 1)], True),
    ("far in the tail", [(30, 5, 6, 29)] * 8, True),
    ("four strata of about 2000",
     [(510, 490, 470, 530), (700, 300, 650, 350), (300, 700, 270, 730), (480, 520, 440, 560)],
     True),
    ("Smoking and lung cancer in eight Chinese cities",
     [(126, 100, 35, 61), (908, 688, 497, 807), (913, 747, 336, 598), (235, 172, 58, 121),
      (402, 308, 121, 215), (182, 156, 72, 98), (60, 99, 11, 43), (104, 89, 21, 36)], False),
    ("ten strata of about 10^4",
     [(2500 + 37 * k, 2500 - 23 * k, 2400 + 19 * k, 2600 - 11 * k) for k in range(10)], False),
]


def informative(a, b, c, d):
    return a + b > 0 and c + d > 0 and a + c > 0 and b + d > 0


def distribution(strata):
    """The lowest S and the whole-number weights of S = lowest, lowest + 1, ..."""
    lowest, weights = 0, [1]
    for a, b, c, d in strata:
        if not informative(a, b, c, d):
            continue
        n1, n0, m1 = a + b, c + d, a + c
        low, high = max(0, m1 - n0), min(n1, m1)
        terms = [comb(n1, k) * comb(n0, m1 - k) for k in range(low, high + 1)]
        merged = [0] * (len(weights) + len(terms) - 1)
        for i, w in enumerate(weights):
            for j, t in enumerate(terms):
                merged[i + j] += w * t
        lowest, weights = lowest + low, merged
    return lowest, weights


def solve(f, lo=-1, hi=1):
    """The root of an increasing f in the log odds ratio."""
    while f(lo) > 0:
        lo *= 2
    while f(hi) < 0:
        hi *= 2
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    for _ in range(170):  # bisection to 2^-170 of the bracket, below 1e-48
        middle = (lo + hi) / 2
        lo, hi = (middle, hi) if f(middle) < 0 else (lo, middle)
    return (lo + hi) / 2


def exact(strata):
    lowest, weights = distribution(strata)
    s = sum(a for a, b, c, d in strata if informative(a, b, c, d))
    index = s - lowest
    total = sum(weights)
    observed = weights[index]
    p = Fraction(sum(w for w in weights if w * 10**7 <= observed * (10**7 + 1)), total)
    less = Fraction(sum(weights[: index + 1]), total)
    greater = Fraction(sum(weights[index:]), total)
    mpw = [mp.mpf(w) for w in weights]
    offsets = [k - index for k in range(len(weights))]

    def tilted(theta):
        return [w * mp.exp(theta * o) for w, o in zip(mpw, offsets)]

    def mean(theta):
        t = tilted(theta)
        return sum(o * x for o, x in zip(offsets, t)) / sum(t)

    def upper(theta):
        t = tilted(theta)
        return mp.log(sum(t[index:]) / sum(t)) - mp.log(mp.mpf("0.025"))

    def lower(theta):
        t = tilted(theta)
        return mp.log(mp.mpf("0.025")) - mp.log(sum(t[: index + 1]) / sum(t))

    last = len(weights) - 1
    estimate = 0 if index == 0 else mp.inf if index == last else mp.exp(solve(mean))
    low = 0 if index == 0 else mp.exp(solve(upper))
    high = mp.inf if index == last else mp.exp(solve(lower))
    return [mp.mpf(x.numerator) / x.denominator for x in (p, less, greater)] + [estimate, low, high]


def from_r():
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        for name, strata, _ in CASES:
            f.write(name + "|" + " ".join(str(v) for row in strata for v in row) + "\n")
    script = __file__.replace("exactstrata.py", "exactstrata.R")
    lines = subprocess.run(["Rscript", script, f.name], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    return {fields[0]: [float(v) for v in fields[1:]] for fields in
            (line.split("|") for line in lines)}


def number(v):
    v = float(v)
    return "INFINITY" if v == float("inf") else repr(v)


def main():
    r = from_r()
    print("#pragma once\n")
    print("// Generated by tests/reference/exactstrata.py: exact rationals and mpmath, and R 4.2.2's")
    print("// mantelhaen.test(exact = TRUE) equations solved to full precision (exactstrata.R).\n")
    print('#include "stratareferencetypes.h"\n')
    print("inline const ExactStrataReference kExactStrataReference[] = {")
    for name, strata, rational in CASES:
        statistic, rvalues = r[name][0], r[name][1:7]
        values = exact(strata) if rational else rvalues
        for mine, theirs in zip(values, rvalues):
            if mine != theirs and abs(float(mine) - theirs) > 1e-10 * abs(theirs):
                sys.exit(f"{name}: exact rationals {float(mine)!r}, R {theirs!r}")
        source = "exact rationals and mpmath, and R" if rational else "R"
        rows = ", ".join("{" + ", ".join(str(v) for v in row) + "}" for row in strata)
        print(f'    {{"{name}", // {source}')
        print(f"     {{{rows}}},")
        print(f"     {number(statistic)}, {', '.join(number(v) for v in values[:3])},")
        print(f"     {{{', '.join(number(v) for v in values[3:])}}}}},")
    print("};\n")
    print("// mantelhaen.test(exact = TRUE) as it prints them: p, the estimate and the interval,")
    print("// the last three found by uniroot to its default tolerance of 1.2e-4.")
    print("inline const ExactStrataReference kExactStrataAsRPrints[] = {")
    for name, strata, _ in CASES[:2]:
        values = r[name][7:]
        rows = ", ".join("{" + ", ".join(str(v) for v in row) + "}" for row in strata)
        print(f'    {{"{name}",\n     {{{rows}}},')
        print(f"     {number(r[name][0])}, {number(values[0])}, NAN, NAN,")
        print(f"     {{{', '.join(number(v) for v in values[1:])}}}}},")
    print("};")


main()
