#!/usr/bin/python3
"""Reads the program's CSV export back with Python's own csv module and checks every value
against values worked out here: chi-square (with Yates' correction for 2 x 2), phi, the
chi-square upper tail in closed form, and Fisher's two-sided p by going through every
table with the same margins in exact fractions (or, for a table too large for that, a
reference value). Names that a spreadsheet would run as formulas are written with a
leading apostrophe, and read back without it.

    check_datasets_csv.py PATH/TO/write_datasets_csv
"""

import csv
import json
import math
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

# The end-to-end suite's independent chi-square, which takes a table as a flat list.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from report import chi_square as flat_chi_square  # noqa: E402


def chi_square(rows):
    return flat_chi_square([count for row in rows for count in row])

LABELS = {
    "columnVariable": "Smoking, daily",
    "rowVariable": "-Größe \"in cm\"",
    "leftColumn": "=yes",
    "rightColumn": "no;not at all",
    "rows": ["+short", "  padded  ", "tall\ttab", "@Category 4", "'日本"],
}
TABLES = [
    [10, 20, 30, 40],
    [12, 8, 15, 25, 30, 10],
    [25, 5, 20, 10, 15, 15, 10, 20],
    [10, 20, 15, 15, 20, 10, 25, 5, 5, 25],
    [1000, 7, 900, 30],
    [123456, 654321, 111111, 222222],
    [1000, 1500, 1200, 800, 800, 1200, 1100, 900, 950, 1050],
]
# Fisher's p of the tables too large to go through here, from tests/reference/fishertailsum.cpp.
REFERENCE_P = {7: 1.5292838667e-57}
HEADING = (["Data set", "Rows", "Column variable", "Row variable", "Column category 1",
            "Column category 2"] + [f"Row category {r}" for r in range(1, 6)]
           + list("ABCDEFGHIJ")
           + ["Chi-square (Yates for 2 x 2)", "d.f.", "Phi (Yates for 2 x 2)",
              "Exact p of chi-square", "Fisher p (two-sided)", "Fisher p is"])
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def restored(text):
    """A name as it was before the export: the neutralising apostrophe dropped."""
    return text[1:] if text.startswith("'") else text


def upper_tail(chi, df):
    """P(X >= chi) for X chi-square with df = 1 to 4 degrees of freedom."""
    half = chi / 2
    if df == 1:
        return math.erfc(math.sqrt(half))
    if df == 2:
        return math.exp(-half)
    if df == 3:
        return math.erfc(math.sqrt(half)) + math.sqrt(2 * chi / math.pi) * math.exp(-half)
    return math.exp(-half) * (1 + half)


def fisher(rows):
    sums = [sum(row) for row in rows]
    left = sum(row[0] for row in rows)
    total = sum(sums)

    def probability(lefts):
        p = Fraction(1, math.comb(total, left))
        for count, row_sum in zip(lefts, sums):
            p *= math.comb(row_sum, count)
        return p

    observed = probability([row[0] for row in rows])
    limit = observed * (1 + Fraction(1, 10**7))
    p = Fraction(0)

    def walk(i, remaining, lefts):
        nonlocal p
        if i == len(sums) - 1:
            if remaining <= sums[i]:
                q = probability(lefts + [remaining])
                if q <= limit:
                    p += q
            return
        for count in range(min(sums[i], remaining) + 1):
            walk(i + 1, remaining - count, lefts + [count])

    walk(0, left, [])
    return float(p)


def significant_digits(text):
    mantissa = text.lower().split("e")[0].replace("-", "").replace(".", "").lstrip("0")
    return len(mantissa.rstrip("0")) or 1


def check_number(name, text, expected, tolerance):
    value = float(text)
    if not math.isclose(value, expected, rel_tol=tolerance, abs_tol=1e-300):
        sys.exit(f"{name}: {text} is not {expected!r}")
    # The shortest text that reads back to its value: Python's repr is one.
    if significant_digits(text) != significant_digits(repr(value)):
        sys.exit(f"{name}: {text} is not the shortest text of {value!r}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "data sets.csv")
        request = json.dumps({"labels": LABELS, "tables": TABLES})
        subprocess.run([program, path], input=request.encode(), check=True, timeout=60)
        with open(path, "rb") as raw:
            data = raw.read()
        if not data.endswith(b"\r\n") or data.startswith(b"\xef\xbb\xbf"):
            sys.exit("the file is not UTF-8 with CRLF line ends and no byte order mark")
        with open(path, newline="", encoding="utf-8") as file:
            lines = list(csv.reader(file))

    if lines[0] != HEADING:
        sys.exit(f"heading {lines[0]}")
    if len(lines) != len(TABLES) + 1:
        sys.exit(f"{len(lines) - 1} data sets for {len(TABLES)} tables")
    names = [LABELS["columnVariable"], LABELS["rowVariable"], LABELS["leftColumn"],
             LABELS["rightColumn"]] + LABELS["rows"]
    for number, (table, line) in enumerate(zip(TABLES, lines[1:]), start=1):
        fields = dict(zip(HEADING, line))
        if len(line) != len(HEADING):
            sys.exit(f"data set {number}: {len(line)} fields")
        rows = [table[i:i + 2] for i in range(0, len(table), 2)]
        if fields["Data set"] != str(number) or fields["Rows"] != str(len(rows)):
            sys.exit(f"data set {number}: {line[:2]}")
        if [restored(name) for name in line[2:11]] != names:
            sys.exit(f"data set {number}: names {line[2:11]}")
        for written, name in zip(line[2:11], names):
            if name.startswith(FORMULA_STARTS + ("'",)) != (written == "'" + name):
                sys.exit(f"data set {number}: name {name!r} written as {written!r}")
        counts = [str(c) for c in table] + [""] * (10 - len(table))
        if line[11:21] != counts:
            sys.exit(f"data set {number}: counts {line[11:21]}")
        chi = chi_square(rows)
        df = len(rows) - 1
        check_number(f"{number} chi-square", fields["Chi-square (Yates for 2 x 2)"], chi,
                     1e-12)
        if fields["d.f."] != str(df):
            sys.exit(f"data set {number}: d.f. {fields['d.f.']}")
        check_number(f"{number} phi", fields["Phi (Yates for 2 x 2)"],
                     math.sqrt(chi / sum(table)), 1e-12)
        check_number(f"{number} exact p", fields["Exact p of chi-square"], upper_tail(chi, df),
                     1e-9)
        p = fisher(rows) if sum(table) < 5000 else REFERENCE_P.get(number)
        written = float(fields["Fisher p (two-sided)"])
        if fields["Fisher p is"] == "exact":
            if p is not None:
                check_number(f"{number} Fisher p", fields["Fisher p (two-sided)"], p, 1e-9)
        elif fields["Fisher p is"] == "estimated":
            # An estimate reaches p however small p is: within 15 % of it.
            if p is not None and not math.isclose(written, p, rel_tol=0.15):
                sys.exit(f"data set {number}: estimate {written!r} for {p!r}")
        elif fields["Fisher p is"] == "below":
            # An upper bound: never 0, and above p.
            if not 0 < written <= 1 or (p is not None and p > written):
                sys.exit(f"data set {number}: bound {written!r}")
        else:
            sys.exit(f"data set {number}: Fisher p is {fields['Fisher p is']}")
    print(f"{len(TABLES)} data sets read back and checked")


main()
