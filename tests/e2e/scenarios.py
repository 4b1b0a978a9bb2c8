#!/usr/bin/python3
"""End-to-end scenarios: the installed program on its own Xvfb display, driven by xdotool
as a user would drive it. Each scenario is one CTest test:

    scenarios.py SCENARIO --program PATH/TO/veldran

The control positions are those of the window's layout, in points from the top-left corner
of the window's content area below the menu bar.
"""

import argparse
import os
import signal
import sys
import time

import report
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Desktop, ScenarioFailed, check, wait_until

MAIN_TITLE = "ChiSquare test"
CONTENT = 460  # the main window's content is 460 x 460
WINDOW_COLOUR = (255, 255, 204)
HEADING_RED = (255, 0, 0)

# Controls of the main window: left, top, width, height.
DATA_BOXES = [(136, 68, 80, 22), (266, 68, 80, 22), (136, 107, 80, 22), (266, 107, 80, 22),
              (136, 147, 80, 22), (266, 147, 80, 22), (136, 190, 80, 22), (266, 190, 80, 22),
              (136, 233, 80, 22), (266, 233, 80, 22)]
RESULTS_LIST = (105, 321, 266, 100)
TABLE_SIZE_POPUP = (360, 281, 63, 20)
RESULTS_HEADING = (173, 433, 119, 20)
LABEL_FIELDS = {"column variable": (203, 6, 80, 22), "left column": (136, 34, 80, 22),
                "right column": (266, 34, 80, 22), "row variable": (44, 49, 80, 22),
                "row 1": (42, 71, 80, 22), "row 2": (42, 105, 80, 22)}
# The save prompt at quit: 300 x 170, its buttons, and where it stands on 1280 x 800.
PROMPT_SIZE = (300, 170)
PROMPT_PLACE = ((SCREEN_WIDTH - 300) // 2, (SCREEN_HEIGHT - 460) // 2)
PROMPT_YES = (200, 124, 69, 20)
PROMPT_NO = (45, 124, 69, 20)

REPORT_FILE = "ChiSquare analysis"  # the name the save dialog proposes
PDF_FILE = "Chi-Square analysis.pdf"  # the print dialog's proposal: the document's name

TABLE_2X2 = [10, 20, 30, 40]
TABLE_2X5 = [10, 20, 15, 15, 20, 10, 25, 5, 5, 25]


class MainWindow:
    def __init__(self, desktop, window):
        self.desktop = desktop
        self.window = window
        x, y, width, height = desktop.geometry(window)
        # The menu bar stands above the content area, inside the window.
        self.left, self.top = x, y + height - CONTENT

    def centre(self, rect):
        left, top, width, height = rect
        return self.left + left + width // 2, self.top + top + height // 2

    def screen_rect(self, rect):
        left, top, width, height = rect
        return self.left + left, self.top + top, width, height

    def click(self, rect):
        self.desktop.click(*self.centre(rect))

    def focus(self):
        self.desktop.focus(self.window)

    def region(self, shot, rect):
        return shot.region(*self.screen_rect(rect))

    def replace_text(self, rect, text):
        """Clicks into a field, selects all it holds and types the new text."""
        self.click(rect)
        self.desktop.key("ctrl+a")
        self.desktop.type(text)

    def type_table(self, table):
        """Types the cells from the focused box on, with Tab between them, then Return."""
        for i, value in enumerate(table):
            if i:
                self.desktop.key("Tab")
            self.desktop.type(str(value))
        self.calculate()

    def calculate(self):
        """Presses Return (Calculate is the default button) and waits for new results."""
        before = self.region(self.desktop.screenshot(), RESULTS_LIST)
        self.desktop.key("Return")
        wait_until("the results list to show the new data set",
                   lambda: self.region(self.desktop.screenshot(), RESULTS_LIST) != before)

    def dialog(self, what, open_keys=None):
        """Opens a dialog with a shortcut and answers its window, with the focus in it."""
        known = self.desktop.windows()
        if open_keys:
            self.desktop.key(open_keys)
        window = self.desktop.wait_for_new_window(known, what)
        self.desktop.focus(window)
        return window


def start(desktop, display_option=False):
    desktop.start_display()
    desktop.start_program(display_option=display_option)
    main = MainWindow(desktop, desktop.wait_for_window(MAIN_TITLE))
    # Ready for typing once it is drawn and has the keyboard focus.
    wait_until("the main window to be drawn",
               lambda: desktop.screenshot().pixel(main.left + 5, main.top + 5) == WINDOW_COLOUR)
    wait_until("the main window to have the focus",
               lambda: desktop.xdotool("getwindowfocus").strip() == str(main.window))
    return main


def save_report(main):
    """Save as text with Ctrl+S, keeping the proposed name; answers the file's bytes."""
    dialog = main.dialog("the save dialog", "ctrl+s")
    main.desktop.key("Return")
    main.desktop.wait_until_gone(dialog, "the save dialog to close")
    return main.desktop.wait_for_file(REPORT_FILE)


def compare_bytes(actual, expected, what):
    check(actual == expected, f"{what} differs:\n  expected {expected!r}\n  actual   {actual!r}")


# --- the scenarios ------------------------------------------------------------------


def startup(desktop):
    """The window opens at its centred place on 1280 x 800, in its colours, with the
    program's icon and class for the taskbar, and typing goes into the first box. The
    display is named on the command line, with Qt's -display option."""
    main = start(desktop, display_option=True)
    x, y, width, height = desktop.geometry(main.window)
    # Centred by its content size: (1280 - 460) / 2 and (800 - 460) / 2.
    check((x, y) == (410, 170), f"the main window is at {x},{y}, not 410,170")
    check(width == CONTENT and height > CONTENT,
          f"the main window is {width}x{height}: 460 wide and a menu bar above 460")

    shot = desktop.screenshot()
    check(shot.pixel(main.left + 5, main.top + CONTENT - 5) == WINDOW_COLOUR,
          "the content area is not pale yellow to its bottom")
    heading = main.region(shot, RESULTS_HEADING)
    check(bytes(HEADING_RED) in [heading[i:i + 3] for i in range(0, len(heading), 3)],
          "the results heading shows no red")

    # The taskbar's view: the class the desktop entry names, and an icon of 16 x 16 up.
    wm_class = desktop.property(main.window, "WM_CLASS")
    check('"Veldran"' in wm_class, f"WM_CLASS is {wm_class.strip()}, not of Veldran")
    icon = wait_until("the window icon",
                      lambda: "Icon (16 x 16)" in (p := desktop.property(
                          main.window, "_NET_WM_ICON")) and p)
    check("Icon (64 x 64)" in icon, "the window icon has no 64 x 64 size")

    # A digit typed at once replaces the selected caption of the first box. More changes
    # there than a blinking text cursor makes, and none anywhere else.
    box = main.screen_rect(DATA_BOXES[0])
    before = desktop.screenshot()
    desktop.type("7")
    after = wait_until("the typed digit to show",
                       lambda: (s := desktop.screenshot()).changed_pixels(before, box) > 20 and s)
    cx, cy, cw, ch = after.changed_box(before)
    bx, by, bw, bh = box
    check(bx <= cx and by <= cy and cx + cw <= bx + bw and cy + ch <= by + bh,
          f"typing changed the screen at {cx},{cy} {cw}x{ch}, outside box A "
          f"at {bx},{by} {bw}x{bh}")


def tables(desktop):
    """A 2x2 table typed with Tab and calculated with Return; a refused table whose
    warning is dismissed; then a 2x5 table after choosing 2x5 in the pop-up. The saved
    report holds the two accepted tables as data sets 1 and 2."""
    main = start(desktop)
    main.type_table(TABLE_2X2)

    # Expected frequency of A: 10 x 13 / 40 = 3.25, below 5.
    list_before = main.region(desktop.screenshot(), RESULTS_LIST)
    main.replace_text(DATA_BOXES[0], "3")
    for value in (7, 10, 20):
        desktop.key("Tab")
        desktop.type(str(value))
    warning = main.dialog("the expected-frequency warning", "Return")
    desktop.key("Escape")
    desktop.wait_until_gone(warning, "the warning to close")
    main.focus()
    check(main.region(desktop.screenshot(), RESULTS_LIST) == list_before,
          "the refused table changed the results list")

    # The pop-up opens a list of the four sizes; 2x5 is the last of them.
    known = desktop.windows()
    rows_before = desktop.screenshot()
    main.click(TABLE_SIZE_POPUP)
    popup = desktop.wait_for_new_window(known, "the table-size pop-up")
    x, y, width, height = desktop.geometry(popup)
    desktop.click(x + width // 2, y + height * 7 // 8)
    desktop.wait_until_gone(popup, "the pop-up to close")
    # Rows 3 to 5 appear below the first two.
    hidden_rows = (DATA_BOXES[4][0], DATA_BOXES[4][1], 210, DATA_BOXES[9][1] + 22 - DATA_BOXES[4][1])
    wait_until("rows 3 to 5 to appear",
               lambda: main.region(desktop.screenshot(), hidden_rows)
               != main.region(rows_before, hidden_rows))

    main.replace_text(DATA_BOXES[0], str(TABLE_2X5[0]))
    for value in TABLE_2X5[1:]:
        desktop.key("Tab")
        desktop.type(str(value))
    main.calculate()

    compare_bytes(save_report(main), report.text_file([TABLE_2X2, TABLE_2X5]), "the report")


def save_text(desktop):
    """Labels renamed, a table calculated, then Save as text through the real save
    dialog under the name it proposes: the file is the report, byte for byte."""
    main = start(desktop)
    labels = {"column variable": "Treatment", "left column": "Drug",
              "right column": "Placebo", "row variable": "Outcome",
              "rows": ["Better", "Same", "Category 3", "Category 4", "Category 5"]}
    for field, text in (("column variable", labels["column variable"]),
                        ("left column", labels["left column"]),
                        ("right column", labels["right column"]),
                        ("row variable", labels["row variable"]),
                        ("row 1", labels["rows"][0]), ("row 2", labels["rows"][1])):
        main.replace_text(LABEL_FIELDS[field], text)
    # 25 15 / 25 35: chi-square 3.37 lies between the thresholds, so the row carries the
    # estimate itself.
    table = [25, 15, 25, 35]
    main.replace_text(DATA_BOXES[0], str(table[0]))
    for value in table[1:]:
        desktop.key("Tab")
        desktop.type(str(value))
    main.calculate()

    compare_bytes(save_report(main), report.text_file([table], labels), "the report")
    check(desktop.written_files() == [REPORT_FILE],
          f"the save wrote {desktop.written_files()}")


def quit_prompt(main):
    """Quit with Ctrl+Q after a data set: answers the prompt's window, checked in place."""
    prompt = main.dialog("the save prompt", "ctrl+q")
    x, y, width, height = main.desktop.geometry(prompt)
    check((x, y) == PROMPT_PLACE and (width, height) == PROMPT_SIZE,
          f"the save prompt is {width}x{height} at {x},{y}, not "
          f"{PROMPT_SIZE[0]}x{PROMPT_SIZE[1]} at {PROMPT_PLACE[0]},{PROMPT_PLACE[1]}")
    return prompt, x, y


def quit_yes(desktop):
    """Quit with data present, Yes: the save dialog, the report written, exit code 0."""
    main = start(desktop)
    main.type_table(TABLE_2X2)
    prompt, x, y = quit_prompt(main)
    desktop.click(x + PROMPT_YES[0] + PROMPT_YES[2] // 2, y + PROMPT_YES[1] + PROMPT_YES[3] // 2)
    dialog = desktop.wait_for_new_window([main.window, prompt], "the save dialog")
    desktop.focus(dialog)
    desktop.key("Return")
    check(desktop.program_exit_code(timeout=10) == 0, "the program did not exit with 0")
    compare_bytes(desktop.wait_for_file(REPORT_FILE), report.text_file([TABLE_2X2]),
                  "the report")


def quit_no(desktop):
    """Quit with data present, No: the program ends at once with 0 and writes nothing."""
    main = start(desktop)
    main.type_table(TABLE_2X2)
    _, x, y = quit_prompt(main)
    desktop.click(x + PROMPT_NO[0] + PROMPT_NO[2] // 2, y + PROMPT_NO[1] + PROMPT_NO[3] // 2)
    check(desktop.program_exit_code(timeout=5) == 0, "the program did not exit with 0")
    check(desktop.written_files() == [], f"the program wrote {desktop.written_files()}")


def print_through_dialog(desktop, main):
    """Ctrl+P, then Return in the real print dialog, which offers a PDF file: answers the
    path of the complete PDF written."""
    dialog = main.dialog("the print dialog", "ctrl+p")
    desktop.key("Return")
    desktop.wait_until_gone(dialog, "the print dialog to close")
    pdf = desktop.wait_for_file(PDF_FILE, complete=lambda data: data.rstrip().endswith(b"%%EOF"))
    check(pdf.startswith(b"%PDF-"), "the printed file is not a PDF")
    return os.path.join(desktop.files, PDF_FILE)


def normalised(lines):
    """The lines with text, each with its runs of spaces made one: runs of spaces depend
    on the page's font metrics, the words and their order do not."""
    return [" ".join(line.split()) for line in lines if line.strip()]


def print_pdf(desktop):
    """Print through the real print dialog, to the PDF file it offers: the page holds
    the report's lines."""
    main = start(desktop)
    main.type_table(TABLE_2X2)
    path = print_through_dialog(desktop, main)
    pages = desktop.run("pdfinfo", path).decode()
    check("Pages:           1" in pages, f"the report is not one page:\n{pages}")
    text = desktop.run("pdftotext", "-layout", path, "-").decode()
    printed = normalised(text.splitlines())
    expected = normalised(report.printed_lines([TABLE_2X2]))
    check(printed == expected, f"the page reads {printed}, not {expected}")


def typed_letter(desktop):
    """A letter typed after a digit: the message comes up in a window of its own, and the
    box keeps its digit without the letter, so the digit typed next completes the count."""
    main = start(desktop)
    desktop.type("1")
    known = desktop.windows()
    desktop.type("x")
    message = desktop.wait_for_new_window(known, "the message")
    desktop.focus(message)
    desktop.key("Escape")
    desktop.wait_until_gone(message, "the message to close")
    main.focus()
    # Still in box A, which holds 1: the 0 makes it 10, not 1x0, in the report.
    desktop.type("0")
    for value in TABLE_2X2[1:]:
        desktop.key("Tab")
        desktop.type(str(value))
    main.calculate()
    compare_bytes(save_report(main), report.text_file([TABLE_2X2]), "the report")


SCENARIOS = {f.__name__: f for f in (startup, tables, save_text, quit_yes, quit_no, print_pdf,
                                      typed_letter)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--program", required=True, help="the installed veldran")
    parser.add_argument("--time-limit", type=int, default=90,
                        help="seconds before the scenario gives up")
    args = parser.parse_args()

    def give_up(signum, _frame):
        raise ScenarioFailed(f"stopped by signal {signum} (time limit or ctest timeout)")
    signal.signal(signal.SIGTERM, give_up)
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(args.time_limit)

    desktop = Desktop(os.path.abspath(args.program), args.scenario)
    started = time.monotonic()
    try:
        SCENARIOS[args.scenario](desktop)
    except ScenarioFailed as failure:
        if desktop.display:
            try:
                desktop.save_screenshot(os.path.join(desktop.root, "failure.png"))
            except ScenarioFailed:
                pass
        desktop.stop()
        print(f"FAIL {args.scenario}: {failure}", file=sys.stderr)
        print(f"kept for a look: {desktop.root} (screenshot, logs)", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        desktop.stop()
    desktop.remove()
    print(f"PASS {args.scenario} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
