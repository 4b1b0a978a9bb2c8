#!/usr/bin/python3
# statsmodels' StratifiedTable on the strata of tests/reference/strata.R, set beside the
# values R, epiR and metafor gave (tests/stats/stratareference.h), with mpmath where they
# disagree. Prints the differences; what it found is written down in tst_strata.cpp.
#   /usr/bin/python3 tests/reference/stratastatsmodels.py
import re
import warnings

import mpmath as mp
import numpy as np
from statsmodels.stats.contingency_tables import StratifiedTable

warnings.simplefilter("ignore")
header = open(__file__.replace("reference/stratastatsmodels.py", "stats/stratareference.h")).read()
block = header[header.index("kTwoByTwoStrataReference"):header.index("kRowStrataReference")]
entries = re.findall(r'\{"([^"]+)",\s*\{(\{[^}]*\}(?:,\s*\{[^}]*\})*)\},\s*\{([^}]*)\}[^{]*'
                     r'\{([^}]*)\},\s*\{([^}]*)\},\s*\{([^}]*)\}[^{]*\{([^}]*)\},\s*\{([^}]*)\}',
                     block)


def numbers(text):
    return [float(v.replace("NAN", "nan").replace("INFINITY", "inf")) for v in text.split(",")]


def breslow_day(tables):
    """Breslow-Day and Tarone at 50 digits on the strata with no empty row or column: a
    third computation where statsmodels and metafor disagree."""
    mp.mp.dps = 50
    kept = [[mp.mpf(int(v)) for v in t.flatten()] for t in tables
            if min(t.sum(0).min(), t.sum(1).min()) > 0]
    psi = sum(a * d / (a + b + c + d) for a, b, c, d in kept) / \
        sum(b * c / (a + b + c + d) for a, b, c, d in kept)
    statistic = difference = variance = mp.mpf(0)
    for a, b, c, d in kept:
        n1, n0, m1 = a + b, c + d, a + c
        lo, hi = max(0, m1 - n0), min(n1, m1)
        ea = mp.findroot(lambda x: x * (n0 - m1 + x) - psi * (n1 - x) * (m1 - x),
                         (lo, hi), solver="anderson")
        v = 1 / (1 / ea + 1 / (n1 - ea) + 1 / (m1 - ea) + 1 / (n0 - m1 + ea))
        statistic += (a - ea) ** 2 / v
        difference += a - ea
        variance += v
    return statistic, statistic - difference ** 2 / variance, len(kept) - 1


for name, strata, mh, corrected, uncorrected, rr, bd, tarone in entries:
    tables = [np.array(numbers(s)).reshape(2, 2) for s in re.findall(r"\{([^}]*)\}", strata)]
    st = StratifiedTable(tables)
    ours = {
        "MH odds ratio": (st.oddsratio_pooled, numbers(mh)[0]),
        "RBG lower": (st.oddsratio_pooled_confint()[0], numbers(mh)[1]),
        "RBG upper": (st.oddsratio_pooled_confint()[1], numbers(mh)[2]),
        "MH risk ratio": (st.riskratio_pooled, numbers(rr)[0]),
        "CMH corrected": (st.test_null_odds(correction=True).statistic, numbers(corrected)[0]),
        "CMH corrected p": (st.test_null_odds(correction=True).pvalue, numbers(corrected)[2]),
        "CMH uncorrected": (st.test_null_odds().statistic, numbers(uncorrected)[0]),
        "CMH uncorrected p": (st.test_null_odds().pvalue, numbers(uncorrected)[2]),
        "Breslow-Day": (st.test_equal_odds().statistic, numbers(bd)[0]),
        "Breslow-Day p": (st.test_equal_odds().pvalue, numbers(bd)[2]),
        "Tarone": (st.test_equal_odds(adjust=True).statistic, numbers(tarone)[0]),
        "Tarone p": (st.test_equal_odds(adjust=True).pvalue, numbers(tarone)[2]),
    }
    for what, (theirs, reference) in ours.items():
        if not np.isclose(theirs, reference, rtol=1e-9, atol=0, equal_nan=True):
            line = f"{name}: {what}: statsmodels {theirs!r}, reference {reference!r}"
            if what.endswith(" p"):
                statistic = ours[what[:-2]][1]
                df = numbers(tarone)[1] if "Tarone" in what or "Breslow" in what else 1
                exact = mp.gammainc(mp.mpf(df) / 2, mp.mpf(statistic) / 2, mp.inf, regularized=True)
                line += f", mpmath {mp.nstr(exact, 17)}"
            print(line)
    if np.isnan(st.test_equal_odds().statistic):
        bd50, tarone50, df = breslow_day(tables)
        print(f"{name}: mpmath on the informative strata: Breslow-Day {mp.nstr(bd50, 17)}, "
              f"Tarone {mp.nstr(tarone50, 17)} on {df} d.f.")
