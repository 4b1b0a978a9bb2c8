#!/usr/bin/python3
"""End-to-end scenarios of printing, run like those of scenarios.py:

    scenarios_print.py SCENARIO --program PATH/TO/veldran
"""

import sys

import report
import scenarios
from desktop import check
from scenarios import DATA_BOXES, PDF_FILE, normalised, print_through_dialog, start

# Eleven 2x2 tables, each accepted (every expected frequency is above 5) and each with
# counts of its own, so every data set's lines on the page are its own.
ELEVEN_TABLES = [[30 + i, 10, 20, 40] for i in range(11)]


def print_eleven(desktop):
    """Eleven tables calculated, then printed through the real print dialog to the PDF file
    it offers: the report goes on to a second page, which starts with a data set, and the
    two pages together hold every data set, in order."""
    main = start(desktop)
    for number, table in enumerate(ELEVEN_TABLES):
        if number:
            # Return leaves the focus in the last box typed into; start again at box A.
            main.replace_text(DATA_BOXES[0], str(table[0]))
            for value in table[1:]:
                desktop.key("Tab")
                desktop.type(str(value))
            main.calculate()
        else:
            main.type_table(table)

    path = print_through_dialog(desktop, main)
    check(desktop.written_files() == [PDF_FILE], f"printing wrote {desktop.written_files()}")
    info = desktop.run("pdfinfo", path).decode()
    check("Pages:           2" in info, f"the report is not on two pages:\n{info}")
    pages = [normalised(desktop.run("pdftotext", "-layout", "-f", str(page), "-l", str(page),
                                    path, "-").decode().splitlines())
             for page in (1, 2)]
    check(pages[0][0] == "Chi-Square analysis", f"page 1 starts with {pages[0][0]!r}")
    check(pages[1][0].startswith("Data set "), f"page 2 starts with {pages[1][0]!r}")
    expected = normalised(report.printed_lines(ELEVEN_TABLES))
    printed = pages[0] + pages[1]
    check(printed == expected, f"the pages read {printed}, not {expected}")


if __name__ == "__main__":
    scenarios.SCENARIOS[print_eleven.__name__] = print_eleven
    sys.exit(scenarios.main())
