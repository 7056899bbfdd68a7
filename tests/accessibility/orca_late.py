#!/usr/bin/python3
"""Orca turned on after the game started, and restarted while it runs: the game is heard without a restart.

Usage: orca_late.py PROGRAM LANGUAGE (hu or en)
The desktop starts with its screen-reader switch off and no Orca; two players are made by keyboard while
nothing listens. Then Orca starts: Down in the player list must be spoken, and on the board an arrow must
read one cell; Orca is stopped and started again, and the next arrow must be read too.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import Failure, run  # noqa: E402
from orca_session import OrcaDesktop  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
LANGUAGE = sys.argv[2] if len(sys.argv) > 2 else "hu"
TEXTS = {"hu": dict(dialog="Profilok"), "en": dict(dialog="Profiles")}[LANGUAGE]
# A cell is read as its content and its name: "üres E6."
CELL = re.compile(r"^[^:,.]+? [A-I][1-9]\b")


def heard_after(desktop, moment, accept, what, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for _, text in desktop.tap.since(moment):
            if accept(text):
                return text
        time.sleep(0.05)
    raise Failure(f"Orca never said {what}; it said {[t for _, t in desktop.tap.since(moment)]}")


def press(desktop, *keys):
    moment = time.monotonic()
    desktop.keys(*keys)
    return moment


def main():
    desktop = OrcaDesktop(LANGUAGE, screen_reader_on=False)
    try:
        desktop.start(PROGRAM, tempfile.mkdtemp(prefix="orca-late-"))
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + TEXTS["dialog"] + "$"],
                       env=desktop.env, check=True, timeout=30, stdout=subprocess.DEVNULL)
        time.sleep(1)
        for keys, name in ((("Tab", "Return"), "Anna"), (("Return",), "Vak")):
            desktop.keys(*keys)
            time.sleep(1)
            desktop.type(name)
            desktop.keys("Return")
            time.sleep(1.5)
        desktop.keys("Tab", "Home")
        time.sleep(0.5)

        desktop.start_orca()
        time.sleep(2)
        said = heard_after(desktop, press(desktop, "Down"), lambda t: "Vak" in t, "the player reached with Down")
        print("Orca started late, player list Down:", said, flush=True)
        time.sleep(1)
        desktop.keys("shift+Tab", "shift+Tab", "Return")
        time.sleep(3)
        said = heard_after(desktop, press(desktop, "Down"), lambda t: CELL.search(t), "a cell after an arrow")
        print("on the board:", said, flush=True)

        desktop.stop_orca()
        desktop.start_orca()
        time.sleep(2)
        said = heard_after(desktop, press(desktop, "Down"), lambda t: CELL.search(t), "a cell after a restart")
        print("Orca restarted, on the board:", said, flush=True)
    finally:
        desktop.close()


if __name__ == "__main__":
    run(main)
