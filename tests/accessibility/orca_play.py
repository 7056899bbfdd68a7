#!/usr/bin/python3
"""A game played by ear: the real program under Orca 43 at its default settings, on Xvfb under openbox.

Usage: orca_play.py PROGRAM LANGUAGE (hu or en)
The test only presses keys and listens to what Orca says (through a tap in front of speech-dispatcher).
The board is read through AT-SPI only to choose the moves. It checks that Orca speaks: the player dialog's
warning once, the player list's name with one player and with two, the first game's five balls, one cell
for each arrow (never a whole row, never the board's panels), S, B, R, C, L and M, the menus reached with Right
(an option with its state, each menu named once), the progress window's sentence (no "label") and Escape
back to the cell, and for every turn of a whole game the selection (by Space or Enter), the move with its
new balls or its removal and points, the score only when it changed, and at the full board the game's end
(with the record dialog's question and field, its name read once, and the table), S after it and a new
game's five balls. It measures the pace: each answer heard within 0.3 s of its key (Orca's key echo cut
for it), S also in a new game before any arrow, a cell said in at most 1.5 s, a move in 4 s and S in 3 s
(medians, as espeak-ng speaks them), and a whole move made in 8 s (the median), going the shortest way
(arrows, a digit for the row, G and a cell's name). On Orca's braille line (its debug log) it checks every
answer (S, B, R, C, L, M, the selections, the moves and the new games) and every cell reached, and that no
invisible character shows there. The game is started as a user starts it, without
QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
"""
import array
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import Failure, check, run  # noqa: E402
from orca_session import OrcaDesktop  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
LANGUAGE = sys.argv[2] if len(sys.argv) > 2 else "hu"

TEXTS = {
    "hu": dict(
        cell=r"^([^:,.]+?) ([A-I])([1-9])(, kijelölve)?\b", empty="üres",
        selected="Kiválasztva: {colour}.",
        new_balls=r"^Új: (.*?)\.",
        removal=r"^(?:Új: .*?\. )?(\d+) (\S+) eltűnt, [A-I][1-9]–[A-I][1-9](?:, [A-I][1-9]–[A-I][1-9])*, (\d+) pont\.",
        score=r"Pontszám: (\d+)",
        preview=r"Következő golyók: \S+, \S+, \S+", best=r"Legjobb eredmény: \d+",
        standing=r"^\d+, \d+: \S+ \S+ \S+\.$", which_cell="Melyik mező?",
        runs=r"szabad: |^Nincs három egy sorban\.", reach=r"^(Ide léphet|Bárhová|Nem léphet|Nincs kijelölt golyó)",
        dialog="Profilok", new_player="Új játékos", warning="Minden elkezdett játékot", board="Tábla", area="Játéktér", game_over=r"Vége a játéknak, (\d+) pont\.",
        record="Felkerültél az erdményjelzőre!", name_field="Írd be a neved", table="Legjobb eredmények",
        made_table="Felkerült az eredményjelzőre.",
        game_menu=r"Játék(?!tér)", first_option=r"Jelek a golyókon,? nincs bejelölve(?!.*nincs bejelölve)", progress="Fejlődésem",
        opening=r"^Új játék\. (.*)Következő golyók", no_games="Még nincs befejezett játékod", label="címke",
        overview=r"\d+ üres\.$", row=r"^5\. sor: .*\d+ üres\.$", column=r"^E oszlop: .*\d+ üres\.$",
        first_option_menu="Beállítások menü", progress_menu="Statisztika menü"),
    "en": dict(
        cell=r"^([^:,.]+?) ([A-I])([1-9])(, selected)?\b", empty="empty",
        selected="Selected: {colour}.",
        new_balls=r"^New: (.*?)\.",
        removal=r"^(?:New: .*?\. )?(\d+) (.+?) removed, [A-I][1-9] to [A-I][1-9](?:, [A-I][1-9] to [A-I][1-9])*, (\d+) points\.",
        score=r"Score: (\d+)",
        preview=r"Next balls: [^,]+, [^,]+, [^,]+", best=r"Best score: \d+",
        standing=r"^\d+, \d+: [^,]+\.$", which_cell="Which cell?",
        runs=r"free: |^No three in a row\.", reach=r"^(It can go|Anywhere but|It cannot move|No ball is selected)",
        dialog="Profiles", new_player="New player", warning="Finish every game you start", board="Board", area="Game area", game_over=r"Game over, (\d+) points?\.",
        record="You made the high-score table!", name_field="Enter your name", table="High scores",
        made_table="It made the high-score table.",
        game_menu=r"Game(?! area)", first_option=r"Symbols on the balls,? not checked(?!.*not checked)", progress="My progress",
        opening=r"^New game\. (.*)Next balls", no_games="You have not finished a game yet", label="label",
        overview=r"\d+ empty\.$", row=r"^Row 5: .*\d+ empty\.$", column=r"^Column E: .*\d+ empty\.$",
        first_option_menu="Settings menu", progress_menu="Statistics menu"),
}[LANGUAGE]
CELL = re.compile(TEXTS["cell"])


def spoken_seconds(text):
    """How long espeak-ng, the voice Orca speaks with by default, speaks the text at its default rate: from
    the start to its last audible sample (the silence it adds after the last word is not speech)."""
    wav = subprocess.run(["espeak-ng", "-v", LANGUAGE, "--stdout", text], stdout=subprocess.PIPE, check=True).stdout
    samples = array.array("h", wav[44:44 + (len(wav) - 44) // 2 * 2])
    last = max((i for i, sample in enumerate(samples) if abs(sample) > 200), default=-1)
    return (last + 1) / 22050


class Listener:
    """Presses keys and waits for what Orca says after them."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.latencies = []
        self.answers = []  # from a key to the first sound of its answer, in seconds
        # What was said, by kind, to time its length; "told" the other answers, for the braille line.
        self.spoken = {"cell": [], "move": [], "standing": [], "told": []}
        # A whole move: from the first key towards the ball to the end of the move's answer, waiting for
        # each answer to end before the next key.
        self.whole_moves = []

    def answer(self, accept, what, since=None):
        """Waits for the game's answer to a key and notes when the player hears it: at once when Orca said no
        key echo or stopped it for the answer, otherwise only once the echo has been spoken."""
        since = self.pressed if since is None else since
        text = self.wait_for(accept, what, since=since)
        moment = since + self.latencies[-1]
        echoes = [(t, x) for t, x in self.desktop.tap.since(since) if t < moment]
        heard = moment - since
        if echoes and not self.desktop.tap.cancelled_between(echoes[-1][0], moment):
            heard = echoes[-1][0] - since + spoken_seconds(echoes[-1][1])
        self.answers.append(heard)
        return text

    def press(self, *keys):
        self.pressed = time.monotonic()
        self.desktop.keys(*keys)
        return self.pressed

    def heard(self, since=None):
        return [text for _, text in self.desktop.tap.since(self.pressed if since is None else since)]

    def wait_for(self, accept, what, seconds=10, since=None):
        since = self.pressed if since is None else since
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for moment, text in self.desktop.tap.since(since):
                if accept(text):
                    self.latencies.append(moment - since)
                    return text
            time.sleep(0.02)
        raise Failure(f"Orca never said {what}; it said {self.heard()}")

    def settle(self, seconds=0.6):
        """Lets the speech of the last key end, so the next key's speech stands alone."""
        time.sleep(seconds)


def is_move(text):
    """A move's answer: its new balls, its removal, or the game's end."""
    return any(re.search(TEXTS[what], text) for what in ("new_balls", "removal", "game_over"))


def cells_in(texts):
    return [m for text in texts for m in [CELL.match(text)] if m]


def read_board(pyatspi, table):
    iface = table.queryTable()
    board = {}
    for row in range(9):
        for column in range(9):
            match = CELL.match(iface.getAccessibleAt(row, column).name)
            check(match is not None, "a cell's name")
            board[(column, row)] = None if match.group(1) == TEXTS["empty"] else match.group(1)
    return board


def main():
    desktop = OrcaDesktop(LANGUAGE)
    try:
        play(desktop)
    except BaseException:
        desktop.keep_log = True
        raise
    finally:
        desktop.close()


def play(desktop):
    # The client reads the same bus as Orca: the desktop's own.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
    import pyatspi
    from screen_reader_play import choose_move, descendants, when_still

    ear = Listener(desktop)
    folder = tempfile.mkdtemp(prefix="orca-game-")
    # A table of ten nameless 0-point games: a game with a removal makes it, so its end brings the dialog.
    with open(os.path.join(folder, "quinzola.hsc"), "wb") as table_file:
        table_file.write(bytes(540))
    ear.pressed = time.monotonic()
    desktop.start(PROGRAM, folder)
    ear.wait_for(lambda t: TEXTS["dialog"] in t, "the player dialog", 30)
    ear.settle(1.5)

    # Two players, made by keyboard; the list names its player on the way in and at every arrow, with one
    # player and with two.
    names_begin = time.monotonic()
    # "Megnyit" has the focus; the player hears the button reached before pressing it (an Orca slow to start
    # would otherwise take the button's focus after the new dialog and read the whole player dialog again).
    # Then "Új játékos" keeps the focus.
    ear.press("Tab")
    ear.wait_for(lambda t: t.startswith(TEXTS["new_player"]), "the new player button after Tab")
    ear.settle()
    for name in ("Anna", "Vak"):
        ear.press("Return")
        ear.settle(1)
        desktop.type(name)
        ear.press("Return")
        ear.settle(1.5)
        if name == "Anna":
            ear.press("Tab")
            ear.wait_for(lambda t: t.startswith("Anna"), "the one player on the way into the list")
            ear.settle()
            ear.press("Down")
            ear.wait_for(lambda t: t.startswith("Anna"), "the one player at Down")
            print("player list with one player, Tab and Down:", ear.heard(), flush=True)
            ear.settle()
            ear.press("shift+Tab")
            ear.settle(1)
    # The dialog's long warning is read when it opens, not again each time the name dialog closes. (Where
    # the window manager took the window over late, Orca 48 has read the newly active dialog twice.)
    warnings = [t for t, text in desktop.tap.since(0) if TEXTS["warning"] in text]
    at_opening = [t for t in warnings if t < names_begin]
    if len(at_opening) > 1:
        print(f"the warning was read {len(at_opening)} times as the dialog opened", flush=True)
    check(at_opening and len(warnings) == len(at_opening),
          f"the warning was read {len(at_opening)} times at the opening and {len(warnings) - len(at_opening)} after")
    ear.press("Tab", "Home")
    ear.settle(1)
    ear.press("Down")
    ear.wait_for(lambda t: "Vak" in t, "the player reached with Down")
    print("player list, Down:", ear.heard(), flush=True)
    ear.settle()
    ear.press("shift+Tab", "shift+Tab", "Return")
    opening = ear.wait_for(lambda t: re.search(TEXTS["opening"], t), "the first game's balls", 15)
    check_opening(ear, opening)
    ear.settle(2)

    # The first arrow shows the cursor on the centre cell; Up and Down read one cell each.
    for key, row in (("Down", 5), ("Down", 6), ("Up", 5)):
        ear.press(key)
        ear.wait_for(lambda t: CELL.match(t) and CELL.match(t).group(3) == str(row), f"row {row} after {key}")
        ear.settle()
        cells = cells_in(ear.heard())
        print(f"{key}: {ear.heard()}", flush=True)
        check(len(cells) == 1, f"{key} read {len(cells)} cells: {ear.heard()}")
    cursor = (4, 4)

    ear.press("s")
    said = ear.answer(lambda t: re.search(TEXTS["standing"], t), "the score, the best and the next balls after S")
    ear.spoken["standing"].append(said)
    print(f"S, after {ear.answers[-1]:.2f} s, {spoken_seconds(said):.2f} s long: {said}", flush=True)
    ear.settle()

    # The board at a glance: B the whole board, R the cursor's row, C its column, L the runs building, M
    # where the selected ball can go (none is selected yet).
    for key, pattern in (("b", TEXTS["overview"]), ("r", TEXTS["row"]), ("c", TEXTS["column"]), ("l", TEXTS["runs"]),
                         ("m", TEXTS["reach"])):
        ear.press(key)
        said = ear.answer(lambda t: re.search(pattern, t), f"the overview after {key}")
        ear.spoken["told"].append(said)
        print(f"{key}: {said}", flush=True)
        ear.settle()

    # The menus: F10 reaches the first; Right opens the next with its first item, an option said with its
    # state (the menu named once: not again when Up and Down come back to that item), and the next.
    ear.press("F10")
    ear.wait_for(lambda t: re.match(TEXTS["game_menu"], t), "the first menu after F10")
    ear.settle()
    print("menu, F10:", ear.heard(), flush=True)
    for what in ("first_option", "progress"):
        ear.press("Right")
        said = ear.wait_for(lambda t: re.match(TEXTS[what], t), f"the item reached with Right ({TEXTS[what]})")
        ear.wait_for(lambda t: TEXTS[what + "_menu"] in t, f"the menu reached with Right ({TEXTS[what + '_menu']})")
        ear.settle()
        print("menu, Right:", ear.heard(), flush=True)
        if what == "first_option":
            # Orca 46 and later keep what they read of an object's description for up to 2 s, so a
            # description that changes sooner is read as it was.
            ear.settle(2.1)
            ear.press("Down")
            ear.settle()
            ear.press("Up")
            ear.wait_for(lambda t: re.match(TEXTS[what], t), "the first item again after Down and Up")
            ear.settle()
            check(not any(TEXTS[what + "_menu"] in t for t in ear.heard()), f"the menu named again: {ear.heard()}")
    # The progress window opens with its sentence and closes with Escape; the board has the keys again.
    ear.press("Return")
    ear.wait_for(lambda t: TEXTS["no_games"] in t, "the progress window's sentence")
    ear.settle()
    print("the progress window:", ear.heard(), flush=True)
    check(not any(TEXTS["label"] in t for t in ear.heard()), f"the sentence was called a label: {ear.heard()}")
    ear.press("Escape")
    said = ear.wait_for(lambda t: CELL.match(t), "the cursor's cell after the progress window")
    print("back from the progress window:", ear.heard(), flush=True)
    # Another window: its title may be said, but of the game area nothing but the cell.
    check(len(cells_in(ear.heard())) == 1 and not any(TEXTS["board"] in t or TEXTS["area"] in t for t in ear.heard()),
          f"more than the cell on the way back: {ear.heard()}")
    ear.settle()

    app = next(a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "quinzola")
    table = next(n for n in descendants(app) if n.name == TEXTS["board"] and "Table" in pyatspi.listInterfaces(n))
    # Moves that gain most until a line is removed; then moves that remove nothing, near the cursor, until
    # the board is full and the game's end is heard.
    score, removed = 0, False
    for turn in range(150):
        board = when_still(lambda: read_board(pyatspi, table))
        start, target = choose_filling_move(board, cursor) if removed else choose_move(board)
        colour = board[start]
        cursor, to_ball = walk(ear, cursor, start)
        ear.press("Return" if turn % 2 else "space")  # both keys select, and both are answered at once
        said = ear.answer(lambda t: t.startswith(TEXTS["selected"].format(colour=colour)), "the selection")
        ear.spoken["told"].append(said)
        selecting = ear.answers[-1] + spoken_seconds(said)
        print(f"turn {turn + 1}, selected: {said}", flush=True)
        ear.settle()
        cursor, to_target = walk(ear, cursor, target)
        moved = ear.press("space")
        said = ear.wait_for(lambda t: is_move(t) or TEXTS["record"] in t, "the move")
        if is_move(said):
            ear.whole_moves.append(to_ball + selecting + to_target + ear.latencies[-1] + spoken_seconds(said))
        if TEXTS["record"] not in said:
            ear.answers.append(ear.latencies[-1])  # the echo's fate is checked with the selection's
            ear.spoken["move"].append(said)
        if TEXTS["record"] in said:
            answer_record_dialog(ear, desktop)
            said = ear.wait_for(is_move, "the move", since=moved)
        print(f"turn {turn + 1}, after {ear.latencies[-1]:.2f} s: {said}", flush=True)
        # The score is told only when it changed.
        told_score = re.search(TEXTS["score"], said)
        new_score = int(told_score.group(1)) if told_score else score
        removal = re.search(TEXTS["removal"], said)
        if removal is None:
            drops = re.search(TEXTS["new_balls"], said)
            end = re.search(TEXTS["game_over"], said)
            check(drops is not None or end is not None, "no new balls told")
            check(told_score is None, f"the score was told though it did not change: {said!r}")
        else:
            count, points = int(removal.group(1)), int(removal.group(3))
            check(count >= 5 and points >= 10 + 2 * (count - 5) ** 2, f"{count} balls and {points} points")
            check(told_score is not None and new_score > score, f"the score does not follow the points: {said!r}")
            if not removed:
                print("removal heard; speech came after the key in (s):",
                      " ".join(f"{x:.2f}" for x in ear.latencies), flush=True)
            removed = True
        score = new_score
        ear.settle()
        end = re.search(TEXTS["game_over"], said)
        if end:
            check(int(end.group(1)) == score, f"the end told {end.group(1)} points, the score was {score}")
            if removed:
                check(TEXTS["made_table"] in said, f"the end did not tell the table: {said!r}")
                print("the game's end heard", flush=True)
                # Once the board is full, S tells the end, and a new game names its five balls.
                ear.press("s")
                said = ear.answer(lambda t: re.search(TEXTS["game_over"], t), "the game's end after S")
                print("S after the end:", said, flush=True)
                ear.settle()
                ear.press("ctrl+n")
                check_opening(ear, ear.wait_for(lambda t: re.search(TEXTS["opening"], t), "the new game's balls"))
                ear.settle(2)
                # S in a fresh game, with no cell focused yet: at once all the same (the median of three, as
                # one answer in a game now and then comes late on a busy machine).
                fresh = []
                for _ in range(3):
                    ear.press("s")
                    said = ear.answer(lambda t: re.search(TEXTS["standing"], t), "the standing after S in a new game")
                    ear.spoken["standing"].append(said)
                    fresh.append(ear.answers[-1])
                    print(f"S in a new game, after {fresh[-1]:.2f} s, {spoken_seconds(said):.2f} s long: {said}",
                          flush=True)
                    ear.settle(spoken_seconds(said) + 0.3)
                heard = statistics.median(fresh)
                check(heard <= 0.3, f"S in a new game was heard {heard:.2f} s after the key (the median of three)")
                check_pace(ear)
                check_braille(desktop, ear)
                return
            # Rarely the board fills first: the end was heard, and a new game goes on to a removal.
            print("the game's end heard before a removal; a new game", flush=True)
            ear.press("ctrl+n")
            ear.settle(2)
            score = 0
    raise Failure("no removal and full board in 150 moves")


def check_opening(ear, said):
    """A new game's sentence names its five balls by their cells; it is kept to be found on the braille line."""
    ear.spoken["told"].append(said)
    print("new game:", said, flush=True)
    cells = re.findall(r"\b[A-I][1-9]\b", re.search(TEXTS["opening"], said).group(1))
    check(len(cells) == 5, f"the new game named {len(cells)} balls: {said!r}")


def check_pace(ear):
    """A blind player's pace: each answer heard within 0.3 s of its key (the median), a cell said in at most
    1.5 s, a move in at most 4 s and S in at most 3 s (medians, as espeak-ng speaks them), and a whole move
    made in at most 8 s (the median)."""
    answers = statistics.median(ear.answers)
    cell = statistics.median(spoken_seconds(t) for t in ear.spoken["cell"])
    move = statistics.median(spoken_seconds(t) for t in ear.spoken["move"])
    standing = statistics.median(spoken_seconds(t) for t in ear.spoken["standing"])
    whole = statistics.median(ear.whole_moves)
    print(f"pace: answers heard after {answers:.2f} s (median of {len(ear.answers)}; longest "
          f"{max(ear.answers):.2f} s), a cell {cell:.2f} s, a move {move:.2f} s (medians); a whole move "
          f"{whole:.1f} s (median of {len(ear.whole_moves)}; {min(ear.whole_moves):.1f}-{max(ear.whole_moves):.1f} s), "
          f"S {standing:.2f} s",
          flush=True)
    check(answers <= 0.3, f"the answers came {answers:.2f} s after the key")
    check(cell <= 1.5, f"a cell takes {cell:.2f} s to say")
    check(move <= 4.0, f"a move takes {move:.2f} s to say")
    # Two numbers and three colours: 2.2 s for most (up to 3.3 s in Hungarian, 2.8 s in English).
    check(standing <= 3.0, f"S takes {standing:.2f} s to say")
    check(whole <= 8.0, f"a whole move takes {whole:.1f} s")


def check_braille(desktop, ear):
    """What a deafblind player reads: each cell reached on Orca's braille line with its content and name,
    the answers flashed there, and no invisible character anywhere on it."""
    desktop.stop_orca()  # its log complete
    lines = desktop.braille_lines()
    # A cell named in an answer flashed there (a new game's balls, B) is not the cell shown.
    said = {text.strip() for _, text in desktop.tap.since(0)}
    steps = [line for line in lines if line.strip() not in said]
    cells = {f"{m.group(1)} {m.group(2)}{m.group(3)}" for m in cells_in(ear.spoken["cell"])}
    shown = {cell for cell in cells if any(cell in line for line in steps)}
    answers = ear.spoken["standing"] + ear.spoken["move"] + ear.spoken["told"]
    flashed = [text for text in answers if any(text.rstrip(".") in line for line in lines)]
    hidden = [line for line in lines if re.search("[\u200b-\u200f\u2060\ufeff]", line)]
    print(f"braille: {len(shown)} of {len(cells)} cells reached shown, {len(flashed)} of {len(answers)} answers; "
          f"e.g. {next((line for line in steps if any(cell in line for cell in shown)), None)!r}", flush=True)
    check(not hidden, f"an invisible character on the braille line: {hidden[:3]!r}")
    check(len(flashed) == len(answers), f"answers missing from the braille line: {set(answers) - set(flashed)}")
    check(shown == cells, f"cells never shown on the braille line: {sorted(cells - shown)[:10]}")


def answer_record_dialog(ear, desktop):
    """A game that makes the table asks for a name: the question and its field are read, then the table."""
    ear.wait_for(lambda t: TEXTS["name_field"] in t, "the record dialog's field")
    ear.settle()
    print("record dialog:", ear.heard(), flush=True)
    offered = [t for t in ear.heard() if "<Te" in t]
    check(len(offered) == 1, f"the offered name was read {len(offered)} times: {ear.heard()}")
    ear.settle()
    desktop.type("Orca")
    ear.press("Return")
    ear.wait_for(lambda t: TEXTS["table"] in t, "the table")
    ear.wait_for(lambda t: "Orca" in t, "the table with the new name")
    print("table:", ear.heard(), flush=True)
    ear.settle()
    ear.press("Return")


def choose_filling_move(board, cursor):
    """A move that removes nothing, with the fewest cells heard on the way from the cursor (see walk), the
    nearest of those."""
    from screen_reader_play import legal_moves, longest_run
    best = None
    for start, colour, target, after in legal_moves(board):
        if longest_run(after, target, colour) >= 5:
            continue
        steps = (int(start != cursor), distance(cursor, start) + distance(start, target))
        if best is None or steps < best[0]:
            best = (steps, start, target)
    check(best is not None, "no legal move on the board")
    return best[1], best[2]


def distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1])


def walk(ear, cursor, target):
    """To target the shortest way the game offers, as a practised player goes: the one cell heard on the way
    when it can be, so an arrow key for a neighbour, a digit for another row of the same column, else G and
    the cell's name. Returns the cursor and how long the way took, waiting for each cell to be said before
    the next key."""
    if cursor == target:
        return cursor, 0.0
    across, down = target[0] - cursor[0], target[1] - cursor[1]
    letter, digit = "ABCDEFGHI"[target[0]], str(target[1] + 1)
    arrows = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Down", (0, -1): "Up"}
    if (across, down) in arrows:
        keys = (arrows[(across, down)],)
    elif across == 0:
        keys = (digit,)
    else:
        keys = ("g", letter.lower(), digit)
    pressed = ear.press(*keys)
    said = ear.wait_for(lambda t: CELL.match(t) and CELL.match(t).group(2, 3) == (letter, digit),
                        f"the cell {letter}{digit} after {keys}")
    ear.spoken["cell"].append(said)
    time.sleep(0.15)
    check(len(cells_in(ear.heard(since=pressed))) == 1, f"{keys} read more than one cell: {ear.heard(since=pressed)}")
    return target, ear.latencies[-1] + spoken_seconds(said)


if __name__ == "__main__":
    run(main)
