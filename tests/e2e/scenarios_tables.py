#!/usr/bin/python3
"""End-to-end scenarios of tables in and out, run like those of scenarios.py:

    scenarios_tables.py SCENARIO --program PATH/TO/veldran
"""

import csv
import io
import math
import os
import re
import subprocess
import sys

import report
import scenarios
from desktop import check, wait_until
from scenarios import (DATA_BOXES, LABEL_FIELDS, MAIN_TITLE, PROMPT_NO, RESULTS_LIST,
                       WINDOW_COLOUR, MainWindow, compare_bytes, quit_prompt, save_report,
                       start)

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


def export_through_menu(desktop, main):
    """File > Export data sets as CSV (the File menu's second item) under the proposed
    name; answers the file's bytes."""
    known = desktop.windows()
    desktop.key("alt+f")
    desktop.key("Down")
    desktop.key("Return")
    dialog = desktop.wait_for_new_window(known, "the export's save dialog")
    desktop.focus(dialog)
    desktop.key("Return")
    desktop.wait_until_gone(dialog, "the save dialog to close")
    main.focus()
    return desktop.wait_for_file(CSV_FILE, complete=lambda d: d.endswith(b"\r\n"))


def restart(desktop):
    """Starts the program again on the same display, as start() does the first time."""
    desktop.start_program()
    main = MainWindow(desktop, desktop.wait_for_window(MAIN_TITLE))
    wait_until("the main window to be drawn",
               lambda: desktop.screenshot().pixel(main.left + 5, main.top + 5) == WINDOW_COLOUR)
    wait_until("the main window to have the focus",
               lambda: desktop.xdotool("getwindowfocus").strip() == str(main.window))
    return main


def results_list_lines(desktop, main):
    """The results list as its Copy gives it, without the exact notes Copy adds."""
    main.click(RESULTS_LIST)
    desktop.key("ctrl+a")
    desktop.key("ctrl+c")
    text = wait_until("the results list on the clipboard",
                      lambda: read_clipboard(desktop) or None)
    kept = ("Chi-Square", "Phi", "Probability")
    return [line for line in text.replace("\r", "\n").split("\n")
            if line.startswith(kept) or re.fullmatch(r"[0-9]+\*{6}", line)]


def read_clipboard(desktop):
    result = subprocess.run(["xclip", "-selection", "clipboard", "-out"], env=desktop.env,
                            capture_output=True, timeout=10)
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else ""


def export_reopen(desktop):
    """Three data sets under a renamed row, exported as CSV; Quit (No to the save prompt);
    the program started again opens the file with Ctrl+O through the real open dialog:
    the results list and the saved report hold the three data sets under the row's name,
    and a second export gives the same bytes as the first."""
    main = start(desktop)
    tables = [[10, 20, 30, 40], [25, 15, 25, 35], [12, 25, 13, 19]]
    labels = dict(report.START_LABELS)
    labels["rows"] = ["Smokers, daily"] + labels["rows"][1:]
    main.replace_text(LABEL_FIELDS["row 1"], labels["rows"][0])
    for table in tables:
        main.replace_text(DATA_BOXES[0], str(table[0]))
        for value in table[1:]:
            desktop.key("Tab")
            desktop.type(str(value))
        main.calculate()
    first = export_through_menu(desktop, main)
    os.rename(os.path.join(desktop.files, CSV_FILE), os.path.join(desktop.files, "first.csv"))

    _, x, y = quit_prompt(main)
    desktop.click(x + PROMPT_NO[0] + PROMPT_NO[2] // 2, y + PROMPT_NO[1] + PROMPT_NO[3] // 2)
    check(desktop.program_exit_code(timeout=5) == 0, "the program did not exit with 0")

    main = restart(desktop)
    list_before = main.region(desktop.screenshot(), RESULTS_LIST)
    dialog = main.dialog("the open dialog", "ctrl+o")
    desktop.type("first.csv")
    desktop.key("Return")
    desktop.wait_until_gone(dialog, "the open dialog to close")
    main.focus()
    wait_until("the results list to show the opened data sets",
               lambda: main.region(desktop.screenshot(), RESULTS_LIST) != list_before)

    expected_rows = []
    for number, table in enumerate(tables, start=1):
        expected_rows += [f"{number}******"] + report.result_rows(table)
    listed = results_list_lines(desktop, main)
    check(listed == expected_rows, f"the results list reads {listed}, not {expected_rows}")
    compare_bytes(save_report(main), report.text_file(tables, labels), "the report")
    main.focus()
    compare_bytes(export_through_menu(desktop, main), first, "the second export")


SCENARIOS = {f.__name__: f for f in (paste_export, export_reopen)}

if __name__ == "__main__":
    # The runner of scenarios.py, offering these scenarios.
    scenarios.SCENARIOS.clear()
    scenarios.SCENARIOS.update(SCENARIOS)
    sys.exit(scenarios.main())
