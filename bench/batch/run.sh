#!/usr/bin/env bash
# Times veldran-batch against the Fisher tests people use today, on the same tables, and
# checks that the p-values agree. Needs Debian's plink1.9, r-base-core and python3-scipy:
#   sudo apt-get install plink1.9 r-base-core python3-scipy
#   bench/batch/run.sh [BUILD_DIR [WORK_DIR]]
# VARIANTS (default 1000000) sets the number of tables, SAMPLE (10000) the sample timed in R
# and SciPy. Everything runs on one thread, so the figures are per core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"
variants=${VARIANTS:-1000000}
sample=${SAMPLE:-10000}
batch=$build/veldran-batch
export LC_ALL=C

# CPU seconds (user + system) of a command, into the file times.txt under the given key.
timed() {
    local key=$1
    shift
    /usr/bin/time -f "$key %U %S" -a -o times.txt "$@"
}
: > times.txt

echo "Simulating $variants variants in 1000 cases and 1000 controls..." >&2
plink1.9 --dummy 2000 "$variants" 0.02 acgt --make-bed --out dummy --silent --threads 1 --seed 1

timed plink_assoc plink1.9 --bfile dummy --assoc fisher --out assoc --silent --threads 1
timed plink_model plink1.9 --bfile dummy --model fisher --out model --silent --threads 1

# 2 x 2: rows cases and controls, columns the two alleles. 2 x 3: rows the three genotypes,
# columns cases and controls.
awk 'NR > 1 && $5 == "ALLELIC" { split($6, a, "/"); split($7, u, "/");
     print $2 "," a[1] "," a[2] "," u[1] "," u[2] }' model.model > tables22.csv
awk 'NR > 1 && $5 == "GENO" { split($6, a, "/"); split($7, u, "/");
     print $2 "," a[1] "," u[1] "," a[2] "," u[2] "," a[3] "," u[3] }' model.model > tables23.csv

# What PLINK writes (p and the odds ratio), and every column.
timed batch22 "$batch" -t 1 -q --columns fisher,odds-ratio tables22.csv -o batch22.csv
timed batch23 "$batch" -t 1 -q --columns fisher tables23.csv -o batch23.csv
timed batch22_all "$batch" -t 1 -q tables22.csv -o batch22_all.csv
timed batch23_all "$batch" -t 1 -q tables23.csv -o batch23_all.csv
timed batch22_threads "$batch" -q --columns fisher,odds-ratio tables22.csv -o batch22_threads.csv
cmp batch22.csv batch22_threads.csv

# The first tables of each file, for R and SciPy.
head -n "$sample" tables22.csv > sample22.csv
head -n "$sample" tables23.csv > sample23.csv
Rscript "$here/fisher.R" sample22.csv sample23.csv r22.txt r23.txt >> times.txt
/usr/bin/python3 "$here/fisher_scipy.py" sample22.csv scipy22.txt >> times.txt

/usr/bin/python3 "$here/report.py" "$variants" "$sample"
