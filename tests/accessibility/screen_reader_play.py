#!/usr/bin/python3
"""A game played by what a screen reader gets: the real program on Xvfb under openbox, read through AT-SPI only.

Run inside a private session bus (dbus-run-session); the AT-SPI bus and registry start on demand.
Usage: screen_reader_play.py PROGRAM
It creates and opens a player with the keyboard, checks the names in the dialogs and the main window,
then plays: the cursor is moved with the arrow keys (each move must bring a focus event naming the cell),
a ball is selected and moved with Space, and the announcement of the turn is read. Moves are chosen from
the cell names alone, greedily towards a line, until one removes balls; that announcement must name the
count, the colour and the points.
"""
import os
import re
import subprocess
import sys
import tempfile
import time
from collections import deque

import pyatspi
from gi.repository import GLib

from checks import Failure, check, run
from orca_session import wait_for_window_manager

PROGRAM = os.path.abspath(sys.argv[1])
CELL = re.compile(r"^(\S+) ([A-I])([1-9])(, kijelölve)?$")
COLOURS = ["sárga", "zöld", "kék", "lila", "piros", "világoskék", "bordó"]


class Session:
    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-noreset"],
                                     pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LANGUAGE="hu", LC_ALL="hu_HU.UTF-8", SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        self.env = env
        # A window manager, as on a desktop: the window is active, so its shortcuts (F1) work.
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_for_window_manager(env)
        # Listening before the program starts: Qt asks which events are wanted once at start-up and then
        # only on the registry's signal, so a listener added while it connects can go unheard for good.
        self.events = deque()
        pyatspi.Registry.registerEventListener(self.events.append, "object:state-changed:focused",
                                               "object:property-change:accessible-name")
        try:
            self.program = subprocess.Popen([PROGRAM], cwd=self.folder.name, env=env)
        except OSError:
            self.manager.kill()
            self.xvfb.kill()
            raise

    def close(self):
        self.program.kill()
        self.program.wait()
        self.manager.kill()
        self.manager.wait()
        self.xvfb.kill()
        self.xvfb.wait()
        self.folder.cleanup()

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def pump(self, seconds):
        """Lets AT-SPI deliver events for a while."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def wait_for(self, find, what, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump(0.05)
            try:
                found = find()
            except Exception:  # the tree may change under a walk
                found = None
            if found:
                return found
        raise Failure("timed out waiting for " + what)

    def wait_for_event(self, accept, what, seconds=10):
        """The first event since the last call that accept() takes, skipping the others."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump(0.02)
            while self.events:
                event = self.events.popleft()
                try:
                    if accept(event):
                        return event
                except Exception:
                    pass
        raise Failure("no event: " + what)

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "quinzola":
                return app
        return None

    def window(self, role, name):
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.getRole() == role and child.name == name and \
                    child.getState().contains(pyatspi.STATE_SHOWING):
                return child
        return None


def when_still(read, quiet=0.5, seconds=15):
    """What read() returns once it has stayed the same for quiet seconds: a turn is told at its key, while
    its ball still walks and its new balls are still to drop."""
    deadline = time.monotonic() + seconds
    last, since = read(), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = read()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return now
    raise Failure("the board never stood still")


def descendants(root):
    result = []
    stack = [root]
    while stack:
        node = stack.pop()
        result.append(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return result


def named(root, role, name):
    return [n for n in descendants(root) if n.getRole() == role and n.name == name]


def read_board(table):
    """The board from the cell names: (column, row) -> colour or None, and the selected cell."""
    table_iface = table.queryTable()
    check(table_iface.nRows == 9 and table_iface.nColumns == 9, "the table is not 9 x 9")
    board = {}
    selected = None
    for row in range(9):
        for column in range(9):
            cell = table_iface.getAccessibleAt(row, column)
            match = CELL.match(cell_name(cell))
            check(match is not None, f"cell name {cell.name!r}")
            check((match.group(2), match.group(3)) == ("ABCDEFGHI"[column], str(row + 1)), f"cell {cell.name!r} misplaced")
            board[(column, row)] = None if match.group(1) == "üres" else match.group(1)
            if match.group(4):
                selected = (column, row)
    return board, selected


def reachable(board, start):
    """Empty cells reachable from start by orthogonal steps through empty cells."""
    seen = {start}
    queue = deque([start])
    while queue:
        column, row = queue.popleft()
        for dc, dr in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            nxt = (column + dc, row + dr)
            if 0 <= nxt[0] < 9 and 0 <= nxt[1] < 9 and nxt not in seen and board[nxt] is None:
                seen.add(nxt)
                queue.append(nxt)
    seen.discard(start)
    return seen


def longest_run(board, cell, colour):
    best = 0
    for dc, dr in ((1, 0), (0, 1), (1, 1), (1, -1)):
        length = 1
        for sign in (1, -1):
            column, row = cell[0] + sign * dc, cell[1] + sign * dr
            while 0 <= column < 9 and 0 <= row < 9 and board[(column, row)] == colour:
                length += 1
                column, row = column + sign * dc, row + sign * dr
        best = max(best, length)
    return best


def legal_moves(board):
    """Every move the rules allow: (start, colour, target, the board with start emptied)."""
    for start, colour in board.items():
        if colour is None:
            continue
        after = dict(board)
        after[start] = None
        for target in reachable(board, start):
            yield start, colour, target, after


def choose_move(board):
    """The move that gains most: the run the ball makes at its target beyond the one it leaves behind,
    so a ball is not carried back and forth between two runs of the same length."""
    best = None
    for start, colour, target, after in legal_moves(board):
        run = longest_run(after, target, colour)
        key = (run - longest_run(board, start, colour), run)
        if best is None or key > best[0]:
            best = (key, start, target)
    check(best is not None, "no legal move on the board")
    return best[1], best[2]


# A cell reads as a table cell, or as a list item where the screen reader brailles no cell outside a table
# (Qt before 6.8, with Orca 43).
CELL_ROLES = (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM)
INVISIBLE = re.compile("[\u200b-\u200f\u2060\ufeff]")


def cell_name(cell):
    """A cell's name, which must be what is spoken: nothing invisible in it, ever."""
    name = cell.name
    check(not INVISIBLE.search(name), f"an invisible character in the cell's name {name!r}")
    return name


def at_rest(table):
    """The board as a tool reads it at rest (braille, flat review): every name plain, and nothing beside the
    81 cells showing (where a copy of the cursor's cell cuts the screen reader's speech, it stays hidden)."""
    iface = table.queryTable()
    cells = {hash(iface.getAccessibleAt(r, c)) for r in range(9) for c in range(9)}
    for i in range(table.childCount):
        child = table.getChildAtIndex(i)
        cell_name(child)
        if hash(child) not in cells:
            state = child.getState()
            check(not state.contains(pyatspi.STATE_SHOWING) and not state.contains(pyatspi.STATE_VISIBLE),
                  f"a second {child.name!r} shows beside the cells")


def place(cell):
    """A cell's name as the board's edges label it: "E3"."""
    return "ABCDEFGHI"[cell[0]] + str(cell[1] + 1)


def move_cursor(session, cursor, target, table):
    """Arrow keys from cursor to target; the focus event must name the target cell."""
    keys = []
    keys += ["Right" if target[0] > cursor[0] else "Left"] * abs(target[0] - cursor[0])
    keys += ["Down" if target[1] > cursor[1] else "Up"] * abs(target[1] - cursor[1])
    session.events.clear()
    if keys:
        session.keys(*keys)
    expected = place(target)
    if keys:
        event = session.wait_for_event(
            lambda e: e.type.startswith("object:state-changed:focused") and e.detail1 == 1 and
            e.source.getRole() in CELL_ROLES and CELL.match(cell_name(e.source)) and
            CELL.match(cell_name(e.source)).group(2, 3) == (expected[0], expected[1]),
            "focus on " + expected)
        return cell_name(event.source)
    return cell_name(table.queryTable().getAccessibleAt(target[1], target[0]))


def status_line(frame):
    bars = [n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    check(len(bars) == 1, "no status line")
    return bars[0]


def read_rules(session):
    """F1: the rules box is read like any other, its text included; with a screen reader listening, the keys
    come first and the rules follow."""
    session.keys("F1")
    app = session.application()
    box = session.wait_for(lambda: next((n for n in descendants(app) if n.name == "Játékszabályok"), None),
                           "the rules box")
    texts = [n.name for n in descendants(box)]
    check(any(t.startswith("Billentyűzettel:") and "\n\nJáték célja: minél több pontot összeszedni" in t for t in texts),
          f"the rules text in {texts}")
    check(any(n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK" for n in descendants(box)), "the box's OK button")
    session.keys("Return")


def main():
    session = Session()
    try:
        play(session)
    finally:
        session.close()


def play(session):
    profiles = session.wait_for(lambda: session.window(pyatspi.ROLE_DIALOG, "Profilok"), "the player dialog")
    # By role, not by its name: "push button" became "button" in later AT-SPI releases.
    for role, name in ((pyatspi.ROLE_LIST, "Játékosok"), (pyatspi.ROLE_TEXT, "Adatok"),
                       (pyatspi.ROLE_LABEL, "Adatok:"), (pyatspi.ROLE_PUSH_BUTTON, "Megnyit"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Új játékos"), (pyatspi.ROLE_PUSH_BUTTON, "Törlés"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Kilépés")):
        check(named(profiles, role, name), f"the player dialog has no {role} named {name!r}")
    data = named(profiles, pyatspi.ROLE_TEXT, "Adatok")[0]
    labels = [r for r in data.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(labels and labels[0].getTarget(0).name == "Adatok:", "the data box is not labelled by 'Adatok:'")

    session.keys("Tab", "Return")  # "Megnyit" has the focus; Tab to "Új játékos"
    new_player = session.wait_for(lambda: session.window(pyatspi.ROLE_DIALOG, "Új játékos"), "the name dialog")
    check(named(new_player, pyatspi.ROLE_TEXT, "Új játékos:"), "the name box is not named by its label")
    session.type("Vak")  # typed at once: the letters reach the name box
    session.keys("Return")
    session.wait_for(lambda: session.window(pyatspi.ROLE_DIALOG, "Új játékos") is None, "the name dialog to close")
    player_list = named(profiles, pyatspi.ROLE_LIST, "Játékosok")[0]
    session.wait_for(lambda: player_list.childCount == 1 and player_list.getChildAtIndex(0).name == "Vak",
                     "the new player in the list")
    session.keys("Tab", "Down")  # to the list; Down selects its one player
    session.wait_for(lambda: player_list.getChildAtIndex(0).getState().contains(pyatspi.STATE_SELECTED),
                     "the player selected by Down")
    session.keys("shift+Tab", "shift+Tab", "Return")  # back to "Megnyit"

    frame = session.wait_for(lambda: session.window(pyatspi.ROLE_FRAME, "Quinzola"), "the main window as a frame")
    tables = session.wait_for(lambda: [n for n in descendants(frame) if "Table" in pyatspi.listInterfaces(n)], "the board")
    check(len(tables) == 1 and tables[0].name == "Tábla", "one table named 'Tábla'")
    table = tables[0]
    texts = [n.name for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PARAGRAPH]
    for pattern in (r"^Következő golyók: (\S+), (\S+), (\S+)$", r"^Pontszám: 0$", r"^Legjobb eredmény: \d+$",
                    r"^Bal oldali sáv: .+, \d+ pont$", r"^Jobb oldali sáv: te, 0 pont$",
                    r"^Név: Vak$", r"^Összes szerzett pont: 0$", r"^Pontátlag:-$", r"^Egyéni rekord: 0$",
                    r"^Lejátszott játékok száma: 0$"):
        check(any(re.match(pattern, t) for t in texts), f"no text like {pattern} among {texts}")
    status = status_line(frame)

    # The first arrow key shows the cursor on the centre cell.
    session.events.clear()
    session.keys("Down")
    session.wait_for_event(
        lambda e: e.type.startswith("object:state-changed:focused") and e.detail1 == 1 and
        cell_name(e.source).endswith(" E5"), "focus on the centre cell")
    cursor = (4, 4)

    score = 0
    for turn in range(60):
        board, _ = when_still(lambda: read_board(table))
        at_rest(table)
        start, target = choose_move(board)
        colour = board[start]
        heard = move_cursor(session, cursor, start, table)
        check(heard == f"{colour} {place(start)}", f"focus read {heard!r}")
        print(f"turn {turn + 1}, the cursor on the ball: {heard}", flush=True)
        session.events.clear()
        session.keys("space")
        # The event names the cell; its name is read afresh, as a client whose cache may be older would.
        selected = table.queryTable().getAccessibleAt(start[1], start[0])
        session.wait_for_event(
            lambda e: e.type.startswith("object:property-change:accessible-name") and
            e.source.getRole() in CELL_ROLES and
            cell_name(selected) == f"{colour} {place(start)}, kijelölve", "the selection in the cell's name", 20)
        print(f"turn {turn + 1}, selected: {cell_name(selected)}", flush=True)
        move_cursor(session, start, target, table)
        cursor = target
        session.events.clear()
        session.keys("space")
        event = session.wait_for_event(
            lambda e: e.type.startswith("object:property-change:accessible-name") and
            e.source.getRole() == pyatspi.ROLE_STATUS_BAR, "the announcement of the turn", 20)
        said = event.source.name
        print(f"turn {turn + 1}: {said}", flush=True)
        # What changed comes first; the score only when it changed.
        told_score = re.search(r"Pontszám: (\d+)\.", said)
        new_score = int(told_score.group(1)) if told_score else score
        removal = re.search(r"(\d+) (\S+) eltűnt, ([A-I][1-9])–([A-I][1-9]), (\d+) pont\.", said)
        if removal is None:
            drops = re.search(r"^Új: (.*?)\.", said)
            check(drops is not None, "no new balls announced")
            for drop in drops.group(1).split(", "):
                check(re.fullmatch(r"(\S+) [A-I][1-9]", drop) and drop.split(" ")[0] in COLOURS,
                      f"a drop told as {drop!r}")
            check(told_score is None, "a score told though it did not change")
        else:
            count, removed_colour, points = int(removal.group(1)), removal.group(2), int(removal.group(5))
            check(count >= 5, "fewer than five removed")
            check(points == 10 + 2 * (count - 5) ** 2, f"{count} balls should score {10 + 2 * (count - 5) ** 2}")
            check(new_score == score + points, "the score does not follow the points")
            if "Új:" not in said:
                check(removed_colour == colour, "the removal names another colour than the moved ball's")
                board_after, _ = read_board(table)
                check(board_after[target] is None, "the moved ball is still on the board after its line went")
            check(status.name == said, "the status line does not keep the announcement")
            print("removal heard", flush=True)
            read_rules(session)
            return
        score = new_score
        if "Vége a játéknak" in said:
            raise Failure("the game ended before a line was removed")
    raise Failure("no removal in 60 moves")


if __name__ == "__main__":
    run(main)
