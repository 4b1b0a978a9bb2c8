#!/usr/bin/python3
"""End-to-end scenarios of data sets combined as strata, run like those of scenarios.py:

    scenarios_combine.py SCENARIO --program PATH/TO/veldran
"""

import sys

import scenarios
from desktop import check, wait_until
from scenarios import DATA_BOXES, RESULTS_LIST, start
from scenarios_details import read_clipboard
from scenarios_tables import set_clipboard

ROW_HEIGHT = 14  # of the results list's rows
TABLES = [[20, 10, 12, 25], [30, 15, 10, 22], [12, 18, 14, 40], [25, 25, 15, 35]]

# The five small strata of the issue, none of which could be a data set.
SMALL_STRATA = "0 0\n6 5\n\n3 0\n3 6\n\n6 2\n0 4\n\n5 6\n1 0\n\n2 5\n0 0\n"


def copied_window(desktop, window, title, ready):
    """Ctrl+C in the window, until its copy starts with `title` and holds `ready`."""
    last = []

    def copy():
        desktop.focus(window)
        desktop.key("ctrl+c")
        last[:] = [read_clipboard(desktop)]
        return last[0] if last[0].startswith(title) and ready in last[0] else None
    try:
        return wait_until(f"the copy of {title!r} with {ready!r}", copy, timeout=20)
    except scenarios.ScenarioFailed as failure:
        raise scenarios.ScenarioFailed(f"{failure}; the last copy:\n{last[0]}") from None


def check_lines(copied, lines):
    for line in lines:
        check(line in copied.split("\n"), f"the copy lacks the line {line!r}:\n{copied}")


def ctrl_click(desktop, x, y):
    desktop.xdotool("keydown", "ctrl")
    desktop.xdotool("mousemove", "--sync", x, y, "click", 1)
    desktop.xdotool("keyup", "ctrl")
    desktop.xdotool("mousemove", "--sync", 1, 1)


def combine_selected(desktop):
    """Four 2 x 2 data sets typed; data sets 4, 3 and 1 selected with a click and two
    Ctrl+clicks (the list scrolled to its top with Ctrl+Home, which moves without
    selecting); combined from the list's context menu. The window's title names them, its
    strata are their counts, and its numbers are R's."""
    main = start(desktop)
    for table in TABLES:
        # Box A typed over, the others reached with Tab, which selects their text.
        main.replace_text(DATA_BOXES[0], str(table[0]))
        for value in table[1:]:
            desktop.key("Tab")
            desktop.type(str(value))
        main.calculate()
    left, top, width, height = main.screen_rect(RESULTS_LIST)
    x = left + width // 3
    # The list shows its end: the last row is data set 4's, the top one data set 3's last.
    desktop.click(x, top + height - 8)
    ctrl_click(desktop, x, top + 6)
    desktop.key("ctrl+Home")
    # A row further down: a click where the last one was would make a double click.
    ctrl_click(desktop, x, top + 6 + ROW_HEIGHT)
    known = desktop.windows()
    # The context menu of a selected row keeps the selection; M is Combine's key.
    desktop.xdotool("mousemove", "--sync", x + 40, top + 6 + ROW_HEIGHT, "click", 3)
    wait_until("the context menu", lambda: len(desktop.windows()) > len(known))
    desktop.key("m")
    combined = wait_until("the combined window", lambda: next(
        (w for w in desktop.windows() if w not in known and
         desktop.name(w) == "Data sets 1, 3 and 4 combined"), None))
    # R 4.2.2: mantelhaen.test(array(c(20, 12, 10, 25, 12, 14, 18, 40, 25, 15, 25, 35),
    # c(2, 2, 3))) gives X-squared 11.50859, p 0.0006927524, common odds ratio 2.567247
    # (1.515228 to 4.349681); exact = TRUE gives p 0.0005756006.
    copied = copied_window(desktop, combined, "Data sets 1, 3 and 4 combined",
                           "\tp = 0.000576\t")
    check_lines(copied, [
        "Data set 1\t20\t10\t12\t25", "Data set 3\t12\t18\t14\t40",
        "Data set 4\t25\t25\t15\t35",
        "Mantel-Haenszel odds ratio\t2.57\t1.52 to 4.35\tRobins-Breslow-Greenland interval\t"
        "3 of 3 strata inform",
        "Cochran-Mantel-Haenszel, with continuity correction\t11.5\t1\tp = 0.000693\t"
        "as R's mantelhaen.test, correct = TRUE"])
    check(any(line.startswith("Exact conditional test of a common odds ratio of 1, "
                              "two-sided\t") and "\tp = 0.000576\t" in line
              for line in copied.split("\n")), f"no exact p = 0.000576 in:\n{copied}")


def paste_small_strata(desktop):
    """Analysis > Stratified Analysis opens an empty window; the issue's five small strata
    pasted there with Ctrl+V give R's mantelhaen.test values and its exact test."""
    main = start(desktop)
    known = desktop.windows()
    desktop.key("alt+a")
    wait_until("the Analysis menu", lambda: len(desktop.windows()) > len(known))
    desktop.key("Down", "Return")
    window = desktop.wait_for_window("Stratified analysis")
    set_clipboard(desktop, SMALL_STRATA)
    desktop.focus(window)
    desktop.key("ctrl+v")
    # R 4.2.2's mantelhaen.test: 7 (1.026713 to 47.725133), X-squared 3.9286, p 0.04747;
    # exact = TRUE: p 0.03994490, estimate 10.36102 (1.077401 to 529.8374) as R prints
    # them to uniroot's tolerance, 10.36105 (1.077388 to 531.5128) solved fully.
    copied = copied_window(desktop, window, "Stratified analysis", "\tp = 0.0399\t")
    check_lines(copied, [
        "Stratum 3\t6\t2\t0\t4",
        "Mantel-Haenszel odds ratio\t7.00\t1.03 to 47.7\tRobins-Breslow-Greenland interval\t"
        "3 of 5 strata inform",
        "Cochran-Mantel-Haenszel, with continuity correction\t3.93\t1\tp = 0.0475\t"
        "as R's mantelhaen.test, correct = TRUE",
        "Exact conditional test of a common odds ratio of 1, two-sided\t16.0\t\tp = 0.0399\t"
        "S = sum of a; as R's mantelhaen.test(exact = TRUE)",
        "Common odds ratio, conditional maximum likelihood\t10.4\t1.08 to 532\texact interval\t"
        "as R's mantelhaen.test(exact = TRUE)"])
    main.focus()


SCENARIOS = {f.__name__: f for f in (combine_selected, paste_small_strata)}

if __name__ == "__main__":
    scenarios.SCENARIOS.clear()
    scenarios.SCENARIOS.update(SCENARIOS)
    sys.exit(scenarios.main())
