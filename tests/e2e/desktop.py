"""A private X desktop for one end-to-end scenario: an Xvfb display of 1280 x 800, the
installed program started on it, and the few things a user does and sees there.

Input goes only through xdotool (real key presses and clicks, by XTEST). What is read back
is only what a user could see: window titles and geometry, window properties a taskbar
shows, screenshots, and the files the program writes. Every wait polls with a deadline;
nothing waits on a fixed sleep alone. Xvfb and the program are ended by their process ids.
"""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800
POLL = 0.05


class ScenarioFailed(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise ScenarioFailed(message)


def wait_until(what, probe, timeout=10.0):
    """Polls probe() until it answers something true, and answers that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise ScenarioFailed(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(POLL)


class Screenshot:
    """The whole screen as RGB bytes."""

    def __init__(self, rgb):
        check(len(rgb) == SCREEN_WIDTH * SCREEN_HEIGHT * 3,
              f"a screenshot of {len(rgb)} bytes, not {SCREEN_WIDTH}x{SCREEN_HEIGHT} RGB")
        self.rgb = rgb

    def pixel(self, x, y):
        i = (y * SCREEN_WIDTH + x) * 3
        return tuple(self.rgb[i:i + 3])

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            i = (row * SCREEN_WIDTH + x) * 3
            rows.append(self.rgb[i:i + width * 3])
        return b"".join(rows)

    def changed_pixels(self, other, rect):
        """How many pixels of the rectangle (x, y, width, height) differ."""
        a, b = self.region(*rect), other.region(*rect)
        return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3))

    def changed_box(self, other):
        """The smallest rectangle (x, y, width, height) holding every pixel that differs
        from the other screenshot, or None when they are the same."""
        if self.rgb == other.rgb:
            return None
        stride = SCREEN_WIDTH * 3
        rows = [y for y in range(SCREEN_HEIGHT)
                if self.rgb[y * stride:(y + 1) * stride] != other.rgb[y * stride:(y + 1) * stride]]
        columns = []
        for y in rows:
            a = self.rgb[y * stride:(y + 1) * stride]
            b = other.rgb[y * stride:(y + 1) * stride]
            columns += [x for x in range(SCREEN_WIDTH) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]]
        return (min(columns), rows[0], max(columns) - min(columns) + 1, rows[-1] - rows[0] + 1)


class Desktop:
    """Xvfb, a temporary home and working folder, and the program under test."""

    def __init__(self, program, name):
        self.program = program
        self.root = tempfile.mkdtemp(prefix=f"veldran-e2e-{name}-")
        self.home = os.path.join(self.root, "home")
        # The program's working folder, inside the home folder as usual; the save and
        # print dialogs propose files there.
        self.files = os.path.join(self.home, "work")
        self.logs = os.path.join(self.root, "logs")
        runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.files, self.logs, runtime):
            os.makedirs(folder)
        os.chmod(runtime, 0o700)
        self.xvfb = None
        self.process = None
        self.display = None
        self.env = {
            "PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            # No print server: the print dialog offers printing to a PDF file only.
            "CUPS_SERVER": os.path.join(self.root, "no-cups-server"),
        }

    # --- lifetime -------------------------------------------------------------------

    def start_display(self):
        read_end, write_end = os.pipe()
        with open(os.path.join(self.logs, "xvfb.log"), "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            check(remaining > 0 and self.xvfb.poll() is None, "Xvfb did not start")
            ready, _, _ = select.select([read_end], [], [], remaining)
            if ready:
                chunk = os.read(read_end, 16)
                check(chunk, "Xvfb closed its display pipe without a display number")
                number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def start_program(self, *arguments, display_option=False):
        """Starts the program in its working folder. With display_option the display is
        named by Qt's -display option instead of the DISPLAY variable."""
        env = dict(self.env)
        if display_option:
            arguments = ("-display", env.pop("DISPLAY"), *arguments)
        with open(os.path.join(self.logs, "program.log"), "wb") as log:
            self.process = subprocess.Popen([self.program, *arguments], cwd=self.files,
                                            env=env, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)

    def program_exit_code(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailed(f"the program still runs {timeout:g} s later") from None

    def stop(self):
        for process in (self.process, self.xvfb):
            if process is None or process.poll() is not None:
                continue
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)

    # --- xdotool and X ---------------------------------------------------------------

    def run(self, *command, timeout=10, allowed=(0,)):
        try:
            result = subprocess.run(command, env=self.env, capture_output=True,
                                    timeout=timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailed(f"{' '.join(command)} did not finish in {timeout} s") from None
        check(result.returncode in allowed,
              f"{' '.join(command)} failed ({result.returncode}): {result.stderr.decode()}")
        return result.stdout

    def xdotool(self, *arguments, allowed=(0,)):
        return self.run("xdotool", *map(str, arguments), allowed=allowed).decode()

    def windows(self):
        """The program's windows that are on screen, oldest first."""
        if self.process.poll() is not None:
            raise ScenarioFailed(f"the program ended with {self.process.returncode}")
        out = self.xdotool("search", "--onlyvisible", "--pid", self.process.pid, allowed=(0, 1))
        return sorted(int(w) for w in out.split())

    def name(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def geometry(self, window):
        fields = dict(line.split("=", 1)
                      for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return tuple(int(fields[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def property(self, window, name):
        return self.run("xprop", "-id", str(window), name).decode()

    def wait_for_window(self, title, timeout=15):
        def find():
            for window in self.windows():
                if self.name(window) == title:
                    return window
            return None
        return wait_until(f'the window "{title}"', find, timeout)

    def wait_for_new_window(self, known, what, timeout=10):
        """Waits for a window of the program besides `known`, answers the newest."""
        return wait_until(what, lambda: max(set(self.windows()) - set(known), default=None),
                          timeout)

    def wait_until_gone(self, window, what, timeout=10):
        wait_until(what, lambda: window not in self.windows(), timeout)

    def focus(self, window):
        # No window manager gives a window the focus back after a dialog closes.
        self.xdotool("windowfocus", "--sync", window)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 20, text)

    def click(self, x, y):
        """Clicks there, then moves the pointer off the program's windows, where it can
        raise no tooltip that would pass for a new window."""
        self.xdotool("mousemove", "--sync", x, y, "click", 1)
        self.xdotool("mousemove", "--sync", 1, 1)

    def screenshot(self):
        # ImageMagick's import: xwd -root leaves some of Qt's windows black.
        return Screenshot(self.run("import", "-window", "root", "-depth", "8", "rgb:-",
                                   timeout=20))

    def save_screenshot(self, path):
        self.run("import", "-window", "root", path, timeout=20)

    # --- files ---------------------------------------------------------------------

    def written_files(self):
        return sorted(os.listdir(self.files))

    def wait_for_file(self, name, timeout=10, complete=lambda data: True):
        """Waits for the file to exist in the working folder with content that is
        complete by `complete`, and answers its bytes."""
        path = os.path.join(self.files, name)

        def read():
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except FileNotFoundError:
                return None
            return data if complete(data) else None
        return wait_until(f'the file "{name}"', read, timeout)
