"""The two-sided Fisher p of a 2 x n table by full enumeration in exact rationals (ties within
a relative 1e-7, as R counts them): the arbiter where R and veldran-batch differ.
    exact.py A,B,C,D[,E,F...]      counts row by row, left first"""
import sys
from fractions import Fraction
from math import comb


def p(rows):
    sizes = [a + b for a, b in rows]
    left = sum(a for a, _ in rows)

    def weight(lefts):
        w = 1
        for x, n in zip(lefts, sizes):
            w *= comb(n, x)
        return w

    observed = weight([a for a, _ in rows]) * (1 + Fraction(1, 10**7))
    total = extreme = 0

    def walk(row, lefts, remaining):
        nonlocal total, extreme
        if row == len(sizes) - 1:
            if remaining <= sizes[row]:
                w = weight(lefts + [remaining])
                total += w
                extreme += w if w <= observed else 0
            return
        for x in range(0, min(sizes[row], remaining) + 1):
            walk(row + 1, lefts + [x], remaining - x)

    walk(0, [], left)
    return float(Fraction(extreme, total))


if __name__ == "__main__":
    c = [int(v) for v in sys.argv[1].split(",")]
    print(repr(p([(c[i], c[i + 1]) for i in range(0, len(c), 2)])))
