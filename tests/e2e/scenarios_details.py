#!/usr/bin/python3
"""End-to-end scenarios of a data set's details window, run like those of scenarios.py:

    scenarios_details.py SCENARIO --program PATH/TO/veldran
"""

import os
import subprocess
import sys
import threading

import scenarios
from desktop import check, wait_until
from scenarios import DATA_BOXES, RESULTS_LIST, start
from scenarios_tables import set_clipboard


class FifoTrap:
    """A named pipe that nothing may open to read: a program that took its name for a
    picture to load would wait there for good. A thread stands ready as the writer, counts
    every such open and lets the reader go on at once, to read nothing."""

    def __init__(self, path):
        self.path = path
        self.opened = 0
        self.stopping = False
        os.mkfifo(path, 0o600)
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def watch(self):
        while True:
            writer = os.open(self.path, os.O_WRONLY)  # waits for a reader
            os.close(writer)
            if self.stopping:
                return
            self.opened += 1

    def stop(self):
        self.stopping = True
        reader = os.open(self.path, os.O_RDONLY | os.O_NONBLOCK)
        self.thread.join(timeout=5)
        os.close(reader)


def read_clipboard(desktop):
    result = subprocess.run(["xclip", "-selection", "clipboard", "-out"], env=desktop.env,
                            capture_output=True, timeout=10)
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else ""


def markup_names(desktop):
    """A CSV whose heading names a column with an <img> tag pointing at a FIFO, pasted
    with Ctrl+V through the real clipboard (xdotool cannot send a file drop; a dropped
    file's text goes the same way into the grid). Its details open at once, beside the
    main window and clear of the results list, the FIFO never opened; the window's Ctrl+C
    copies it, with the name as text."""
    main = start(desktop)
    trap = FifoTrap(os.path.join(desktop.root, "picture"))
    try:
        name = f'<h1>BIG</h1><img src="{trap.path}">Cough'
        quoted = name.replace('"', '""')
        set_clipboard(desktop, f'Group,"{quoted}",No cough\r\nTreated,40,60\r\nControl,25,55\r\n')
        main.click(DATA_BOXES[0])
        before = main.region(desktop.screenshot(), DATA_BOXES[0])
        desktop.key("ctrl+v")
        wait_until("the pasted counts to show",
                   lambda: main.region(desktop.screenshot(), DATA_BOXES[0]) != before)
        main.calculate()

        # A double click on the data set's first row opens its details.
        x, y = main.left + RESULTS_LIST[0] + 40, main.top + RESULTS_LIST[1] + 8
        known = desktop.windows()
        desktop.xdotool("mousemove", "--sync", x, y, "click", "--repeat", 2, "--delay", 80, 1)
        desktop.xdotool("mousemove", "--sync", 1, 1)
        details = desktop.wait_for_new_window(known, "the details window", timeout=10)
        check(desktop.name(details) == "Data set 1",
              f"the new window is {desktop.name(details)!r}, not the details")
        check(trap.opened == 0, f"the program opened the FIFO {trap.opened} times")

        left, top, width, height = desktop.geometry(details)
        list_left, list_top, list_width, list_height = main.screen_rect(RESULTS_LIST)
        check(left + width <= list_left or list_left + list_width <= left or
              top + height <= list_top or list_top + list_height <= top,
              f"the details window at {left},{top} {width}x{height} covers the results list")

        desktop.focus(details)
        desktop.key("ctrl+c")
        heading = ("Proportion of \u00ab\u2068" + name +
                   "\u2069\u00bb per row, with Wilson 95 % intervals")
        copied = wait_until("the details on the clipboard",
                            lambda: (text := read_clipboard(desktop)).startswith("Data set 1")
                            and text)
        check(heading in copied, f"the copy lacks {heading!r}:\n{copied}")
        check(trap.opened == 0, f"the program opened the FIFO {trap.opened} times")
    finally:
        trap.stop()


SCENARIOS = {f.__name__: f for f in (markup_names,)}

if __name__ == "__main__":
    # The runner of scenarios.py, offering these scenarios.
    scenarios.SCENARIOS.clear()
    scenarios.SCENARIOS.update(SCENARIOS)
    sys.exit(scenarios.main())
