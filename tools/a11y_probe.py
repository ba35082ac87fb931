#!/usr/bin/python3
"""Plays Wordmill through the desktop's accessibility bus, as a screen reader does.

    tools/a11y_probe.py BUILD/game/wordmill [--runs N] [--display :17] [--play]

Starts a display server (Xvfb) unless --display names a running one, a session
bus and the accessibility bus, and the game from a temporary copy of its folder
with a player of its own, so no real data is touched. Then:

  * measures the game's processor time (user + system, from /proc/PID/stat) for
    one full read of the board window's accessible tree (name, role, states,
    description and children of every node, the reader's cache cleared first),
    over --runs reads, and prints each figure and the median;
  * with --play, starts a game, answers a question through the slots' Press
    action and lets a short game run out, printing what a reader is told (the
    name changes and focus events on the bus) at each step.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

INSIDE = "WORDMILL_A11Y_PROBE_INSIDE"


def start_outside(args):
    """Starts the display server if needed and runs this script again inside a session bus."""
    xvfb = None
    env = dict(os.environ)
    if args.display is None:
        args.display = ":17"
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = "/tmp/.X11-unix/X" + args.display.lstrip(":")
        for _ in range(50):
            if os.path.exists(socket):
                break
            time.sleep(0.1)
    env["DISPLAY"] = args.display
    env[INSIDE] = "1"
    try:
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:]
                               + ["--display", args.display], env=env)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


def coded(text):
    """A one-line coded file's bytes: Windows-1251, every byte XORed with the coding key."""
    return bytes(b ^ 0x15 for b in text.encode("cp1251"))


def prepare_game_folder(game):
    """A copy of the game's folder with one player, Anna, and a short game time."""
    folder = tempfile.mkdtemp(prefix="wordmill-a11y-")
    shutil.copytree(os.path.dirname(os.path.abspath(game)), os.path.join(folder, "game"))
    home = os.path.join(folder, "home")
    os.makedirs(home)
    block = "$/$/$/$/$Anna$\\$\\$\\$\\$\r\n" + "".join(
        key + "\r\n" for key in ("Date:=", "Yes:=", "No:=", "Очки:=", "GameTime:="))
    with open(os.path.join(folder, "game", "Players.ini"), "wb") as players:
        players.write(coded(block))
    return folder


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def find(pyatspi, root, role=None, name=None, timeout=10.0):
    """The first node under `root` with `role` and a name starting with `name`."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = pyatspi.findDescendant(
            root, lambda node: node is not None
            and (role is None or node.getRole() == role)
            and (name is None or (node.name or "").startswith(name)),
            True)
        if found is not None:
            return found
        time.sleep(0.2)
    raise RuntimeError(f"nothing named {name!r} with role {role}")


def application(pyatspi, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name in ("wordmill", "Wordmill"):
                return app
        time.sleep(0.3)
    raise RuntimeError("the game did not show on the accessibility bus")


def full_read(node):
    """Reads what a reader reviewing the screen reads of every node: name, role,
    states, description, place on screen, text and actions. Returns how many nodes."""
    node.name, node.getRole(), node.getState().getStates(), node.description
    node.getIndexInParent(), node.getAttributes(), node.getRelationSet()
    interfaces = node.get_interfaces()
    if "Component" in interfaces:
        node.queryComponent().getExtents(pyatspi_module().DESKTOP_COORDS)
    if "Text" in interfaces:
        text = node.queryText()
        text.getText(0, text.characterCount)
    if "Action" in interfaces:
        action = node.queryAction()
        [action.getName(i) for i in range(action.nActions)]
    count = 1
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            count += full_read(child)
    return count


def pyatspi_module():
    import pyatspi
    return pyatspi


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def run_inside(args):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    import pyatspi

    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(1.5)
    folder = prepare_game_folder(args.game)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               HOME=os.path.join(folder, "home"),
               XDG_CONFIG_HOME=os.path.join(folder, "home", "config"),
               XDG_DATA_HOME=os.path.join(folder, "home", "data"))
    game_dir = os.path.join(folder, "game")
    if args.play:
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "Wordmill"), exist_ok=True)
    game = subprocess.Popen([os.path.join(game_dir, "wordmill")], cwd=game_dir, env=env)
    try:
        app = application(pyatspi)
        chooser = find(pyatspi, app, name="Список игроков")
        press(find(pyatspi, chooser, pyatspi.ROLE_PUSH_BUTTON, "ОК"))
        time.sleep(1)
        board = find(pyatspi, app, pyatspi.ROLE_FRAME, "Wordmill")
        measure(args, Atspi, game.pid, board, "the board", "before a game")
        press(find(pyatspi, board, pyatspi.ROLE_MENU_ITEM, "Новая игра"))
        time.sleep(1)
        measure(args, Atspi, game.pid, board, "the board", "during a game")
        measure(args, Atspi, game.pid, app, "every window", "during a game")
        if args.dump:
            dump(board)
        if args.play:
            play(pyatspi, board)
    finally:
        game.terminate()
        game.wait()
        bus.terminate()
        bus.wait()
        shutil.rmtree(folder, ignore_errors=True)


# The processor time is counted in ticks of 10 ms: a figure is the mean of a
# few reads.
READS_PER_FIGURE = 4


def measure(args, Atspi, pid, tree, what, when):
    figures = []
    nodes = 0
    for _ in range(args.runs):
        before = cpu_seconds(pid)
        for _ in range(READS_PER_FIGURE):
            Atspi.Accessible.clear_cache(tree)
            nodes = full_read(tree)
        time.sleep(0.3)  # the last replies are counted too
        figures.append((cpu_seconds(pid) - before) / READS_PER_FIGURE)
    print(f"{when}, {what}: {nodes} nodes; program's processor time per full read (s): "
          + " ".join(f"{f:.3f}" for f in figures) + f"; median {statistics.median(figures):.3f}")


def dump(node, depth=0):
    states = node.getState().getStates()
    marks = ",".join(str(state).split("_", 2)[-1].lower() for state in states
                     if str(state).endswith(("FOCUSABLE", "FOCUSED", "SHOWING")))
    print(f"{'  ' * depth}[{node.getRoleName()}] {node.name!r} ({marks})"
          + (f" — {node.description}" if node.description else ""))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def play(pyatspi, board):
    told = []

    def listen(event):
        name = event.source.name if event.source is not None else ""
        told.append(f"{event.type}: [{event.source.getRoleName() if event.source else ''}] {name}")

    for kind in ("object:property-change:accessible-name", "focus:", "object:state-changed:focused",
                 "window:activate"):
        pyatspi.Registry.registerEventListener(listen, kind)

    def pump(seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            pyatspi.Registry.pumpQueuedEvents()
            time.sleep(0.05)

    def show(step):
        print(f"--- {step}")
        for line in told:
            print("   ", line)
        told.clear()

    question = find(pyatspi, board, pyatspi.ROLE_TEXT)
    print("question box:", question.name)
    slots = [find(pyatspi, board, pyatspi.ROLE_PUSH_BUTTON, letter + ":") for letter in "ABCD"]
    for slot in slots:
        print("slot:", slot.name, "| actions:",
              [slot.queryAction().getName(i) for i in range(slot.queryAction().nActions)])
    pump(1)
    told.clear()
    press(slots[0])
    pump(1.5)
    show("after pressing slot A")
    press(slots[1])
    pump(1.5)
    show("after pressing slot B")
    press(find(pyatspi, board, pyatspi.ROLE_MENU_ITEM, "Закончить игру"))
    pump(2)
    show("after Файл → Закончить игру")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--display")
    parser.add_argument("--play", action="store_true")
    parser.add_argument("--dump", action="store_true", help="print the board's tree")
    args = parser.parse_args()
    if os.environ.get(INSIDE):
        run_inside(args)
        return 0
    return start_outside(args)


if __name__ == "__main__":
    sys.exit(main())
