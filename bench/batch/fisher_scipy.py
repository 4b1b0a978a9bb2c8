"""scipy.stats.fisher_exact on the sample 2 x 2 tables, timed (it takes no larger tables)."""
import csv
import sys
import time

from scipy.stats import fisher_exact

tables = [[int(x) for x in row[1:]] for row in csv.reader(open(sys.argv[1]))]
start = time.process_time()
p = [fisher_exact([[a, b], [c, d]])[1] for a, b, c, d in tables]
seconds = time.process_time() - start
with open(sys.argv[2], "w") as out:
    out.writelines(f"{x!r}\n" for x in p)
print("scipy22", seconds, 0)
