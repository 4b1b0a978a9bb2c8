#!/usr/bin/python3
"""Fisher's two-sided p of the tables of tst_fisherexact's walkedTablesAgainstEnumeration,
exactly: every table with the observed margins, weights as whole numbers, a table counted
when its weight is at most (1 + 1e-7) times the observed one's, compared exactly; the sum
divided by C(total, left column) as a fraction, then rounded to 17 digits."""

from fractions import Fraction
from math import comb

TABLES = [
    [(973, 993), (961, 985)], [(966, 1008), (968, 966)], [(939, 1027), (969, 953)],
    [(1020, 958), (936, 1010)], [(1019, 961), (915, 1017)], [(936, 1034), (1008, 942)],
    [(922, 1050), (1013, 933)],
    [(236, 234), (511, 504), (242, 232)], [(256, 228), (481, 487), (256, 255)],
    [(245, 256), (463, 482), (278, 232)], [(256, 234), (506, 455), (234, 278)],
    [(272, 210), (477, 495), (238, 261)], [(263, 203), (492, 505), (236, 264)],
    [(288, 212), (456, 499), (246, 262)],
]


def fisher_p(table):
    sums = [a + b for a, b in table]
    left = sum(a for a, _ in table)
    def weight(counts):
        w = 1
        for n, x in zip(sums, counts):
            w *= comb(n, x)
        return w
    observed = weight([a for a, _ in table])
    counted = 0
    def visit(i, rest, partial):
        nonlocal counted
        if i == len(sums) - 1:
            if rest <= sums[i]:
                w = partial * comb(sums[i], rest)
                if w * 10**7 <= observed * (10**7 + 1):
                    counted += w
            return
        for x in range(max(0, rest - sum(sums[i + 1:])), min(sums[i], rest) + 1):
            visit(i + 1, rest - x, partial * comb(sums[i], x))
    visit(0, left, 1)
    return Fraction(counted, comb(sum(sums), left))


for table in TABLES:
    p = fisher_p(table)
    print(table, f"{p.numerator / p.denominator:.17g}")
