"""The benchmark's table (Markdown, for the README) and the agreement of the p-values."""
import csv
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exact  # noqa: E402

variants, sample = int(sys.argv[1]), int(sys.argv[2])
seconds = {}
for line in open("times.txt"):
    fields = line.split()
    if len(fields) == 3 and not fields[0].startswith("Command"):
        seconds[fields[0]] = float(fields[1]) + float(fields[2])


def rate(key, tables):
    return tables / seconds[key]


rows = [
    ("PLINK 1.9 `--assoc fisher` (2 x 2, from .bed)", "plink_assoc", variants),
    ("`veldran-batch --columns fisher,odds-ratio` 2 x 2", "batch22", variants),
    ("`veldran-batch` 2 x 2, every column", "batch22_all", variants),
    ("R `fisher.test` 2 x 2", "r22", sample),
    ("SciPy `fisher_exact` 2 x 2", "scipy22", sample),
    ("PLINK 1.9 `--model fisher` (2 x 3 and 2 x 2 per variant)", "plink_model", variants),
    ("`veldran-batch --columns fisher` 2 x 3", "batch23", variants),
    ("`veldran-batch` 2 x 3, every column", "batch23_all", variants),
    ("R `fisher.test` 2 x 3", "r23", sample),
]
print(f"| tool | tables | CPU s | tables per second per core | vs PLINK |")
print("|---|---:|---:|---:|---:|")
for name, key, tables in rows:
    plink = "plink_model" if "23" in key or key == "plink_model" else "plink_assoc"
    print(f"| {name} | {tables:,} | {seconds[key]:.2f} | {rate(key, tables):,.0f} | "
          f"{rate(key, tables) / rate(plink, variants):.2f} |")


def batch_p(path):
    with open(path, newline="") as f:
        return [float(row["Fisher p (two-sided)"]) for row in csv.DictReader(f)]


def plink_p(path, test):
    out = []
    for line in open(path):
        fields = line.split()
        if test is None and fields[0] != "CHR":
            out.append(float(fields[7]))
        elif test is not None and len(fields) > 4 and fields[4] == test:
            out.append(float(fields[7]))
    return out


def four_digits(p):
    return float(f"{p:.4g}")


print()
for label, ours, theirs in (("2 x 2 vs --assoc fisher", batch_p("batch22.csv"),
                             plink_p("assoc.assoc.fisher", None)),
                            ("2 x 3 vs --model fisher GENO", batch_p("batch23.csv"),
                             plink_p("model.model", "GENO"))):
    assert len(ours) == len(theirs)
    differ = [(a, b) for a, b in zip(ours, theirs) if four_digits(a) != b]
    print(f"- {label}: {len(ours) - len(differ):,} of {len(ours):,} p agree to PLINK's 4 "
          f"significant digits" + (f"; first that differ: {differ[:3]}" if differ else ""))

for label, ours, path in (("2 x 2", batch_p("batch22.csv"), "r22.txt"),
                          ("2 x 3", batch_p("batch23.csv"), "r23.txt"),
                          ("2 x 2 vs SciPy", batch_p("batch22.csv"), "scipy22.txt")):
    theirs = [float(x) for x in open(path)]
    worst = max(abs(a - b) / b for a, b in zip(ours, theirs) if b > 0)
    other = "SciPy" if "SciPy" in label else "R"
    far = [i for i, (a, b) in enumerate(zip(ours, theirs)) if b > 0 and abs(a - b) / b > 1e-9]
    print(f"- {label}: largest relative difference to {other} over {len(theirs):,} tables: "
          f"{worst:.2g}; {len(far)} beyond 1e-9")
    tables = [line.split(",", 1)[1].strip() for line in open(
        "sample22.csv" if "2 x 2" in label else "sample23.csv")]
    for i in far[:3]:
        rows = [int(v) for v in tables[i].split(",")]
        truth = exact.p([(rows[k], rows[k + 1]) for k in range(0, len(rows), 2)])
        print(f"  - {tables[i]}: veldran-batch {ours[i]!r}, {other} {theirs[i]!r}, "
              f"exact enumeration {truth!r}")
