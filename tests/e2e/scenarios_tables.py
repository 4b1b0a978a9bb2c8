#!/usr/bin/python3
"""End-to-end scenarios of tables in and out, run like those of scenarios.py:

    scenarios_tables.py SCENARIO --program PATH/TO/veldran
"""

import csv
import io
import math
import subprocess
import sys

import report
import scenarios
from desktop import check, wait_until
from scenarios import DATA_BOXES, start

CSV_FILE = "ChiSquare data sets.csv"  # the name the export's save dialog proposes
# A block as a spreadsheet copies it: tabs between cells, the corner cell empty.
PASTED = "\tDrug\tPlacebo\nBetter\t25\t15\nSame\t25\t35\nWorse\t10\t30\n"
TABLE = [25, 15, 25, 35, 10, 30]


def set_clipboard(desktop, text):
    """Puts the text on the display's clipboard with xclip, which stays to serve it."""
    subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode(),
                   env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True, timeout=10)


def paste_export(desktop):
    """A tab-separated block with names pasted with Ctrl+V through the real clipboard
    fills the 2 x 3 grid; Calculate, then File > Export data sets as CSV under the
    proposed name: the file, read with Python's csv module, holds the counts, the pasted
    names and the statistics."""
    main = start(desktop)
    set_clipboard(desktop, PASTED)
    main.click(DATA_BOXES[0])
    before = main.region(desktop.screenshot(), DATA_BOXES[5])
    desktop.key("ctrl+v")
    wait_until("the third row of the grid to show",
               lambda: main.region(desktop.screenshot(), DATA_BOXES[5]) != before)
    main.calculate()

    # File is the first menu; its second item is the export.
    known = desktop.windows()
    desktop.key("alt+f")
    desktop.key("Down")
    desktop.key("Return")
    dialog = desktop.wait_for_new_window(known, "the export's save dialog")
    desktop.focus(dialog)
    desktop.key("Return")
    desktop.wait_until_gone(dialog, "the save dialog to close")
    data = desktop.wait_for_file(CSV_FILE, complete=lambda d: d.endswith(b"\r\n"))

    lines = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    check(len(lines) == 2, f"the file has {len(lines)} lines: {lines}")
    fields = dict(zip(lines[0], lines[1]))
    expected = {
        "Data set": "1", "Rows": "3", "Column variable": "Variable 1",
        "Row variable": "Variable 2", "Column category 1": "Drug",
        "Column category 2": "Placebo", "Row category 1": "Better", "Row category 2": "Same",
        "Row category 3": "Worse", "A": "25", "B": "15", "C": "25", "D": "35", "E": "10",
        "F": "30", "G": "", "J": "", "d.f.": "2", "Fisher p is": "exact",
    }
    for name, value in expected.items():
        check(fields.get(name) == value, f"{name} is {fields.get(name)!r}, not {value!r}")
    chi = report.chi_square(TABLE)
    chi_text = fields["Chi-square (Yates for 2 x 2)"]
    phi_text = fields["Phi (Yates for 2 x 2)"]
    check(math.isclose(float(chi_text), chi, rel_tol=1e-12), f"chi-square {chi_text}, not {chi}")
    check(math.isclose(float(phi_text), math.sqrt(chi / sum(TABLE)), rel_tol=1e-12),
          f"phi {phi_text}")
    check(math.isclose(float(fields["Exact p of chi-square"]), math.exp(-chi / 2),
                       rel_tol=1e-9), f"exact p {fields['Exact p of chi-square']}")


SCENARIOS = {f.__name__: f for f in (paste_export,)}

if __name__ == "__main__":
    # The runner of scenarios.py, offering these scenarios.
    scenarios.SCENARIOS.clear()
    scenarios.SCENARIOS.update(SCENARIOS)
    sys.exit(scenarios.main())
