#!/usr/bin/env python3
"""Reads the main window, then the details window of a data set and the window of two data
sets combined, through the desktop's accessibility bus (AT-SPI), as a screen reader does,
and checks what it would say. Run inside its own D-Bus session:

    dbus-run-session -- python3 tests/a11y/atspi_tree.py build/veldran [--dump]

It starts its own X server (Xvfb) and accessibility bus, and ends both.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def start(command, **kwargs):
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)


def start_xvfb():
    read, write = os.pipe()
    # Without -noreset the server resets whenever its last client leaves, as the bus
    # launcher does right after it has announced the bus; a program connecting just then
    # is refused.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise SystemExit("Xvfb did not start")
    return server, ":" + display


def session_bus_call(*arguments):
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", *arguments],
                          capture_output=True, text=True)


def launcher_owns_its_name():
    """Asks the session bus itself, which starts no service."""
    reply = session_bus_call("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus")
    return reply.returncode == 0 and reply.stdout.split() == ["boolean", "true"]


def accessibility_bus_address():
    reply = session_bus_call("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
    address = reply.stdout.strip()
    if reply.returncode or not address:
        raise SystemExit("the accessibility bus has no address: " + reply.stderr.strip())
    return address


def walk(node, depth=0):
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app(pyatspi, pid, timeout=40):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    raise SystemExit("the program did not appear on the accessibility bus")


def wait_for(what, condition, timeout=20):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise SystemExit("timed out waiting for " + what)
        time.sleep(0.05)


def describe(pyatspi, node):
    states = node.getState()
    return {
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
    }


def read_tree(pyatspi, root):
    return [dict(describe(pyatspi, node), depth=depth) for depth, node in walk(root)]


def print_tree(elements):
    for e in elements:
        print("  " * e["depth"] + "[%s] %r%s%s" % (
            e["role"], e["name"],
            " description=%r" % e["description"] if e["description"] else "",
            "" if e["showing"] else " (not showing)"))


def unnamed_focusable(elements):
    """What a user reaches on screen has a name."""
    return ["unnamed %s" % e["role"] for e in elements
            if e["showing"] and e["focusable"] and not e["name"].strip()]


def isolated(name):
    """A name as the program sets it inside a sentence: between FIRST STRONG ISOLATE and
    POP DIRECTIONAL ISOLATE, invisible marks that keep its direction to itself."""
    return "\u2068" + name + "\u2069"


def quoted(name):
    """A name as the details window quotes it."""
    return "\u00ab" + isolated(name) + "\u00bb"


def find(root, role, name=None):
    for _, node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def do_action(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            return actions.doAction(i)
    raise SystemExit("%s %r offers no %s action" % (node.getRoleName(), node.name, action))


def table_rows(table):
    cells = table.queryTable()
    return [[cells.getAccessibleAt(row, column).name or ""
             for column in range(cells.nColumns)] for row in range(cells.nRows)]


def xdotool(env, *arguments):
    subprocess.run(["xdotool", *arguments], env=env, check=True, capture_output=True)


def calculate_table(frame, counts, rows_expected):
    """Enters the 2 x 2 `counts` into boxes A to D through the accessibility bus, presses
    Calculate and waits until the results list holds `rows_expected` rows; answers the list."""
    for box, count in zip("ABCD", counts):
        entry = next((node for _, node in walk(frame) if node.getRoleName() == "text" and
                      (node.name or "").endswith("(box %s)" % box)), None)
        if entry is None or not entry.queryEditableText().setTextContents(count):
            raise SystemExit("count box %s cannot be filled in" % box)
    do_action(find(frame, "push button", "Calculate"), "Press")
    results = find(frame, "list", "ChiSquare results")
    wait_for("%d rows of results" % rows_expected, lambda: results.childCount >= rows_expected)
    return results


def focus_main_window(app, env):
    """No window manager runs: the program's window gets the keyboard when told so. The keys
    then travel through the accessibility bus before the program acts on them, in the order
    they were typed."""
    window = subprocess.run(["xdotool", "search", "--pid", str(app.get_process_id()),
                             "--name", "^ChiSquare test$"], env=env, capture_output=True,
                            text=True).stdout.split()
    if not window:
        raise SystemExit("the main window is not on the X server")
    xdotool(env, "windowfocus", "--sync", window[0])


def click_row(pyatspi, env, results, index, keys=()):
    """Clicks row `index` of the results list, with `keys` held down."""
    row = results.getChildAtIndex(index).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool(env, "mousemove", "--sync", str(row.x + row.width // 2), str(row.y + row.height // 2))
    for key in keys:
        xdotool(env, "keydown", key)
    xdotool(env, "click", "1")
    for key in keys:
        xdotool(env, "keyup", key)


def top_window(app, title):
    """Waits for the program's window titled `title` and answers it."""
    return wait_for("the window \"%s\"" % title, lambda: next(
        (app.getChildAtIndex(i) for i in range(app.childCount)
         if app.getChildAtIndex(i).name == title), None))


def open_details_window(pyatspi, app, frame, env):
    """Enters the counts 20 10 / 12 25 and calculates through the accessibility bus, then
    opens the details window of data set 1 as a keyboard user does: the results list's
    context menu (Shift+F10) and its first item (Return)."""
    results = calculate_table(frame, ["20", "10", "12", "25"], 5)
    focus_main_window(app, env)
    # A click on the chi-square row makes it the list's current row, and the keys go to
    # the list.
    click_row(pyatspi, env, results, 1)
    xdotool(env, "key", "shift+F10", "Return")
    return top_window(app, "Data set 1")


def check_details_window(pyatspi, details, dump):
    """What a screen reader finds in the details of 20 10 / 12 25."""
    tests = wait_for("the table of tests", lambda: find(details, "table", "Tests of association"))
    # The two-sided exact test is worked out on another thread and shows when it arrives.
    # Fisher's p: R, fisher.test(matrix(c(20, 12, 10, 25), 2))$p.value = 0.007111.
    wait_for("the exact test", lambda: any(
        row[0] == "Fisher's exact test, two-sided" and row[3] == "p = 0.00711"
        for row in table_rows(tests)))
    elements = read_tree(pyatspi, details)
    if dump:
        print_tree(elements)
    problems = unnamed_focusable(elements)
    names = [(e["role"], e["name"]) for e in elements]
    for item in [("frame", "Data set 1"), ("combo box", "Event column"),
                 ("combo box", "Reference row"), ("push button", "Copy")]:
        if item not in names:
            problems.append("details: missing %s %r" % item)

    def rows_of(title):
        table = find(details, "table", title)
        return table_rows(table) if table else []

    # Row and column totals of the counts, summed by hand.
    expected_rows = {
        "Observed counts": [["Category 1", "20", "10", "30"], ["Category 2", "12", "25", "37"],
                            ["Total", "32", "35", "67"]],
    }
    for title, rows in expected_rows.items():
        if rows_of(title) != rows:
            problems.append("details: %s reads %r" % (title, rows_of(title)))
    # R: chisq.test(m, correct = FALSE)$statistic = 7.78; fisher.test as above; the odds
    # ratio (20 * 25) / (10 * 12) = 4.17 with Woolf's interval.
    wanted_cells = [
        ("Tests of association", "Pearson chi-square, without continuity correction", 1, "7.78"),
        ("Tests of association", "Fisher's exact test, two-sided", 3, "p = 0.00711"),
        ("Tests of association", "Fisher's exact test, two-sided", 1, "empty"),
        ("Each row against the reference row " + quoted("Category 2"),
         "Odds of " + quoted("Category 1") + " in " + quoted("Category 1") + " against " +
         quoted("Category 2"), 1, "4.17"),
    ]
    for title, first, column, text in wanted_cells:
        if not any(row[0] == first and row[column] == text for row in rows_of(title)):
            problems.append("details: %s has no row %r with %r" % (title, first, text))
    # The chart says in words what it draws: 20 / 30 = 66.7 %, 12 / 37 = 32.4 %,
    # 32 / 67 = 47.8 %.
    chart = find(details, "filler",
                 "Proportion of " + quoted("Category 1") + " per row, with Wilson 95 % intervals")
    description = chart.description if chart else ""
    for part in [quoted("Category 1") + ": 66.7 %", quoted("Category 2") + ": 32.4 %",
                 "overall (dashed line): 47.8 %"]:
        if part not in description:
            problems.append("details: the chart's description lacks %r: %r" % (part, description))
    return len(elements), problems


def open_combined_window(pyatspi, app, frame, env):
    """Enters a second data set, 30 15 / 10 22, selects both data sets in the results list
    with a click and a Ctrl+click, and combines them with Ctrl+K, as a keyboard and mouse
    user does."""
    results = calculate_table(frame, ["30", "15", "10", "22"], 10)
    focus_main_window(app, env)
    click_row(pyatspi, env, results, 1)
    click_row(pyatspi, env, results, 6, ["ctrl"])
    xdotool(env, "key", "ctrl+k")
    return top_window(app, "Data sets 1 and 2 combined")


def check_combined_window(pyatspi, combined, dump):
    """What a screen reader finds in the window of 20 10 / 12 25 and 30 15 / 10 22."""
    tests = wait_for("the tests over the strata",
                     lambda: find(combined, "table", "Tests over the strata"))
    # The exact test arrives from another thread.
    wait_for("the exact test", lambda: any(
        row[0].startswith("Exact conditional test") and row[3].startswith("p = ")
        for row in table_rows(tests)))
    elements = read_tree(pyatspi, combined)
    if dump:
        print_tree(elements)
    problems = ["combined: " + p for p in unnamed_focusable(elements)]
    names = [(e["role"], e["name"]) for e in elements]
    for item in [("frame", "Data sets 1 and 2 combined"), ("combo box", "Event column"),
                 ("combo box", "Reference row"), ("push button", "Copy"),
                 ("push button", "Add stratum"), ("push button", "Paste strata")]:
        if item not in names:
            problems.append("combined: missing %s %r" % item)
    strata = find(combined, "table", "Strata")
    rows = [row[:5] for row in table_rows(strata)] if strata else []
    if rows != [["Data set 1", "20", "10", "12", "25"], ["Data set 2", "30", "15", "10", "22"]]:
        problems.append("combined: the strata read %r" % rows)
    # R 4.2.2: mantelhaen.test(array(c(20, 12, 10, 25, 30, 10, 15, 22), c(2, 2, 2))) gives
    # X-squared 15.58661, p 7.881071e-05, common odds ratio 4.288232 (2.119298 to 8.676898).
    title = ("Pooled over the strata: odds of " + quoted("Category 1") + " in " +
             quoted("Category 1") + " against " + quoted("Category 2"))
    pooled = find(combined, "table", title)
    wanted = [(table_rows(tests), "Cochran-Mantel-Haenszel, with continuity correction", 1,
               "15.6"),
              (table_rows(pooled) if pooled else [], "Mantel-Haenszel odds ratio", 2,
               "2.12 to 8.68")]
    for table, first, column, text in wanted:
        if not any(row[0] == first and row[column] == text for row in table):
            problems.append("combined: no row %r with %r" % (first, text))
    plot = find(combined, "filler", "Odds of " + quoted("Category 1") + " in " +
                quoted("Category 1") + " against " + quoted("Category 2") +
                " per stratum, with 95 % intervals")
    description = plot.description if plot else ""
    if "Mantel-Haenszel pooled (diamond): 4.29 (95 % interval 2.12 to 8.68)" not in description:
        problems.append("combined: the forest plot's description is %r" % description)
    return len(elements), problems


def main():
    program = os.path.abspath(sys.argv[1])
    dump = "--dump" in sys.argv
    processes = []
    runtime = None
    try:
        xvfb, display = start_xvfb()
        processes.append(xvfb)
        # The launcher names the bus's socket after the display, in the runtime folder:
        # a folder of this run's own keeps it apart from other runs on the machine.
        runtime = tempfile.mkdtemp(prefix="veldran-atspi-")
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        processes.append(start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                               env=env))
        # The program looks for the accessibility bus once, when it starts: wait for it. The
        # wait must not ask org.a11y.Bus itself before the launcher has taken that name: the
        # session bus would then start a second launcher of its own, and the program and
        # this reader could end up on two different accessibility buses.
        deadline = time.monotonic() + 20
        while not launcher_owns_its_name():
            if time.monotonic() > deadline:
                raise SystemExit("the accessibility bus did not start")
            time.sleep(0.1)
        # The program asks the launcher for the bus's address; this reader is told the same
        # address, so it does not go by an address the launcher left on the X server.
        os.environ.update(DISPLAY=display, AT_SPI_BUS_ADDRESS=accessibility_bus_address())
        import pyatspi  # needs the accessibility bus

        veldran = start([program], env=env)
        processes.append(veldran)
        app = find_app(pyatspi, veldran.pid)

        elements = read_tree(pyatspi, app)
        if dump:
            print_tree(elements)

        problems = unnamed_focusable(elements)
        names = [(e["role"], e["name"]) for e in elements]
        # No empty menu entries: every menu item has text.
        for e in elements:
            if e["role"] == "menu item" and not e["name"]:
                problems.append("an empty menu item is exposed")
        expected = [
            ("frame", "ChiSquare test"),
            ("combo box", "Table size"),
            ("list", "ChiSquare results"),
            ("push button", "Calculate"),
            ("text", "Count for %s %s, %s %s (box A)" % tuple(
                map(isolated, ("Variable 2", "Category 1", "Variable 1", "Category 1")))),
            ("text", "Count for %s %s, %s %s (box D)" % tuple(
                map(isolated, ("Variable 2", "Category 2", "Variable 1", "Category 2")))),
            ("text", "Name of the column variable"),
            ("text", "Name of the row variable"),
            ("text", "Name of row 1"),
            ("menu item", "File"), ("menu item", "Edit"), ("menu item", "Info"),
            ("menu item", "About Veldran"),
        ]
        for item in expected:
            if item not in names:
                problems.append("missing %s %r" % item)
        count_boxes = [n for r, n in names if r == "text" and n.startswith("Count for")]
        if len(count_boxes) != 10 or len(set(count_boxes)) != 10:
            problems.append("the ten count boxes do not have ten different names")
        top_menus = [e["name"] for e in elements if e["depth"] == 3 and e["role"] == "menu item"]
        if top_menus != ["File", "Edit", "Info", "Analysis"]:
            problems.append("the menu bar offers %r" % top_menus)

        frame = find(app, "frame", "ChiSquare test")
        details = open_details_window(pyatspi, app, frame, env)
        details_count, details_problems = check_details_window(pyatspi, details, dump)
        problems += details_problems
        combined = open_combined_window(pyatspi, app, frame, env)
        combined_count, combined_problems = check_combined_window(pyatspi, combined, dump)
        problems += combined_problems

        print("read %d elements of the main window, %d of the details window and %d of the "
              "combined window through AT-SPI" % (len(elements), details_count, combined_count))
        for p in problems:
            print("problem:", p)
        return 1 if problems else 0
    finally:
        for p in reversed(processes):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        if runtime:
            shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
