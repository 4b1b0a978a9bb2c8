#!/usr/bin/python3
"""Checks of Veldran as it is installed, each a CTest test:

    checkinstall.py install BUILD_DIR DESTDIR      cmake --install into DESTDIR, under /usr
    checkinstall.py package BUILD_DIR STAGE        cpack -G DEB, unpacked into STAGE/root
    checkinstall.py contents STAGE                 what the package holds and declares
    checkinstall.py commandline PROGRAM            --help, --version and errors, no display
    checkinstall.py batch PROGRAM                  veldran-batch: --help, --version, a run
                                                   with no display, no GUI library linked
"""

import glob
import os
import resource
import shutil
import subprocess
import sys

APP_ID = "org.example.Veldran"
ICON_SIZES = ["16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"]
INSTALLED = (["usr/bin/veldran",
              "usr/bin/veldran-batch",
              "usr/share/man/man1/veldran-batch.1",
              f"usr/share/applications/{APP_ID}.desktop",
              f"usr/share/metainfo/{APP_ID}.metainfo.xml",
              f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
             + [f"usr/share/icons/hicolor/{size}/apps/{APP_ID}.png" for size in ICON_SIZES])


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def run(*command, env=None, timeout=120):
    result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=timeout)
    check(result.returncode == 0,
          f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout


def install(build, destdir):
    shutil.rmtree(destdir, ignore_errors=True)
    env = dict(os.environ, DESTDIR=destdir)
    run("cmake", "--install", build, "--prefix", "/usr", env=env)
    for path in INSTALLED:
        check(os.path.isfile(os.path.join(destdir, path)), f"cmake --install put no {path}")
    check(os.access(os.path.join(destdir, "usr/bin/veldran"), os.X_OK),
          "the installed program is not executable")


def package(build, stage):
    shutil.rmtree(stage, ignore_errors=True)
    run("cpack", "-G", "DEB", "-B", stage, "--config", os.path.join(build, "CPackConfig.cmake"),
        timeout=300)
    arch = run("dpkg", "--print-architecture").strip()
    packages = glob.glob(os.path.join(stage, "*.deb"))
    expected = os.path.join(stage, f"veldran_1.1_{arch}.deb")
    check(packages == [expected], f"cpack wrote {packages}, not {expected}")
    run("dpkg-deb", "-x", expected, os.path.join(stage, "root"))
    print(f"{os.path.basename(expected)}: {os.path.getsize(expected)} bytes")


def contents(stage):
    (deb,) = glob.glob(os.path.join(stage, "*.deb"))
    listing = run("dpkg-deb", "-c", deb)
    print(listing)
    entries = {}
    for line in listing.splitlines():
        fields = line.split(maxsplit=5)
        entries[fields[5].removeprefix("./").rstrip("/")] = fields[0]
    for path in INSTALLED:
        check(path in entries, f"the package holds no {path}")
        check(entries[path].startswith("-"), f"{path} is not a plain file in the package")
    for program in ("usr/bin/veldran", "usr/bin/veldran-batch"):
        check(entries[program] == "-rwxr-xr-x", f"{program}'s mode is {entries[program]}")
    unexpected = [p for p in entries if p.split("/")[0] != "usr"]
    check(not unexpected, f"the package installs outside /usr: {unexpected}")

    def field(name):
        return run("dpkg-deb", "-f", deb, name).strip()
    check(field("Package") == "veldran", f"Package: {field('Package')}")
    check(field("Version") == "1.1", f"Version: {field('Version')}")
    check(field("Maintainer") == "The Veldran team <veldran@example.org>",
          f"Maintainer: {field('Maintainer')}")
    # Worked out by dpkg-shlibdeps from the libraries the program links.
    depends = [d.split()[0] for d in field("Depends").split(", ")]
    for library in ("libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                    "libqt6printsupport6"):
        check(library in depends, f"Depends lacks {library}: {field('Depends')}")


def commandline(program):
    """The command line answers without a display: Qt's X11 platform is asked for with no
    DISPLAY set, so anything that opened a window would fail."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")

    def call(*arguments):
        # A start that fails aborts inside Qt: no core file for it.
        return subprocess.run([program, *arguments], capture_output=True, text=True, env=env,
                              timeout=30,
                              preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))

    version = call("--version")
    check((version.returncode, version.stdout, version.stderr) == (0, "Veldran 1.1\n", ""),
          f"--version: {version}")
    check(call("-v").stdout == "Veldran 1.1\n", "-v does not print the version")
    # Qt's own options are accepted, and left for Qt.
    check(call("-platform", "offscreen", "-style", "fusion", "--version").returncode == 0,
          "Qt's options are refused")

    # Written with their value ("--platform=NAME"), they reach Qt as well: it looks for the
    # platform named there instead of the X11 one of the environment.
    named = call("--platform=veldran-none")
    check(named.returncode != 0 and '"veldran-none"' in named.stderr,
          f"--platform=NAME is not passed on to Qt: {named}")

    help = call("--help")
    check(help.returncode == 0 and help.stderr == "", f"--help: {help}")
    check(help.stdout.startswith(f"Usage: {program} [options]\n"), f"--help: {help.stdout}")
    for option in ("-h, --help", "-v, --version", "-platform NAME"):
        check(option in help.stdout, f"--help does not mention {option}:\n{help.stdout}")

    for arguments, reason in ((["--bogus"], "Unknown option 'bogus'."),
                              (["report.txt"], "Unexpected argument 'report.txt'."),
                              (["-platform"], "Missing value after '-platform'.")):
        refused = call(*arguments)
        expected = (f"veldran: {reason}\nTry 'veldran --help' for more information.\n")
        check((refused.returncode, refused.stdout, refused.stderr) == (2, "", expected),
              f"{' '.join(arguments)}: {refused}")

    # And this environment really has no display: starting the window fails.
    started = call()
    check(started.returncode != 0, "the program started a window without a display")


def batch(program):
    """veldran-batch runs with no display and links nothing of Qt's GUI."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(LC_ALL="C.UTF-8")

    def call(*arguments, stdin=""):
        return subprocess.run([program, *arguments], capture_output=True, text=True, env=env,
                              input=stdin, timeout=30)

    linked = run("ldd", program)
    for library in ("libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"):
        check(library not in linked, f"veldran-batch links {library}:\n{linked}")
    version = call("--version")
    check((version.returncode, version.stdout, version.stderr) == (0, "veldran-batch 1.1\n", ""),
          f"--version: {version}")
    help = call("--help")
    check(help.returncode == 0 and help.stderr == "", f"--help: {help}")
    check(help.stdout.startswith(f"Usage: {program} [options] [file...]\n"), help.stdout)
    for option in ("-o, --output <file>", "-t, --threads <n>", "-q, --quiet", "--columns <list>",
                   "-h, --help", "-v, --version", "Exit status"):
        check(option in help.stdout, f"--help does not mention {option}:\n{help.stdout}")
    tables = call(stdin="first,12,5,3,9\n")
    check(tables.returncode == 0 and tables.stdout.startswith("Line,Name,Error,")
          and "\n1,first,,2,12,5,3,9," in tables.stdout, f"a run: {tables}")
    refused = call("--bogus")
    check((refused.returncode, refused.stdout) == (2, "") and
          "Try 'veldran-batch --help'" in refused.stderr, f"--bogus: {refused}")
    page = os.path.join(os.path.dirname(program), "../share/man/man1/veldran-batch.1")
    if os.path.exists(page):
        text = open(page).read()
        check(text.startswith(".TH VELDRAN-BATCH 1"), "the man page has no .TH line")
        for option in ("\\-\\-threads", "\\-\\-quiet", "\\-\\-columns", "EXIT STATUS",
                       "Fisher q (Benjamini-Hochberg)"):
            check(option in text, f"the man page does not mention {option}")


def main():
    command, *arguments = sys.argv[1:]
    actions = {"install": install, "package": package, "contents": contents,
               "commandline": commandline, "batch": batch}
    try:
        actions[command](*arguments)
    except CheckFailed as failure:
        print(f"FAIL {command}: {failure}", file=sys.stderr)
        return 1
    print(f"PASS {command}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
