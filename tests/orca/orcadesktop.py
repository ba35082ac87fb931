"""A blind player's desktop in a test: the game under a real Orca, every utterance recorded.

    def scenario(player):
        player.step("a game starts", keys=["F2"], say=[r"Выберите правильный перевод"])
        ...
    run_test(scenario)

`run_test` starts, with no display and as root or as any user, a private
display server (Xvfb) and, inside a private D-Bus session (dbus-run-session),
the accessibility bus, a
speech-dispatcher whose only output module writes each utterance with its time
to a file instead of speaking it, openbox (so that windows get the focus),
Orca with a preferences folder of its own, and the game from a copy of its
folder with one player. The scenario presses keys with xdotool and says what
Orca must say next, in order, within a timeout; the recorder's time stamps
give how long after the key each utterance came. What was heard after each
key is printed and kept in LOG_FOLDER/heard.txt, beside each program's output
and the recorder's file (said.log). Every process it started is ended by its
id when the test ends, fails or runs out of time.

Orca runs once per user (a second one refuses to start) and `orca --replace`
would kill the user's own screen reader: while another Orca of this user runs,
the test is skipped and says so.
"""

import io
import os
import re
import signal
import shutil
import subprocess
import sys
import struct
import tempfile
import time
from dataclasses import dataclass, field

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for these tests

# The whole run, from the display server's start to the last process ended; the
# CTest timeout is above it, so this test reports itself rather than being killed.
OVERALL_SECONDS = 240
STOP_SECONDS = 5  # how long a process may take to end before it is killed
# How long the test waits for another Orca of this user (another run of a
# test) to end before it is skipped.
WAIT_FOR_OTHER_ORCA_SECONDS = 40

PROGRAMS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "dbus-run-session": "dbus",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "speech-dispatcher": "speech-dispatcher",
    "/usr/lib/speech-dispatcher-modules/sd_generic": "speech-dispatcher",
    "orca": "orca",
    "pgrep": "procps",
    "xprop": "x11-utils",
}

# Speech-dispatcher, speaking into a file. The module puts the text in place of
# $DATA with its single quotes escaped, so only single quotes keep a text from
# the game out of the shell's hands ("$(...)" in a word would run). Orca asks
# for the language of its locale (English under C.UTF-8): without "utf-8" for
# it, Cyrillic arrives as "?". Without an audio method the module does not
# start, though it never plays anything.
SPEECHD_CONF = """\
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
DefaultLanguage "ru"
AudioOutputMethod "libao"
"""
RECORDER_CONF = """\
GenericExecuteSynth "printf '%s %s\\\\n' \\"$(date +%s.%3N)\\" '$DATA' >> {said}"
GenericCmdDependency "printf"
AddVoice "ru" "MALE1" "ru"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
"""
ORCA_STARTED = "Screen reader on."
ORCA_REFUSED = "Another screen reader process is already running"


class Skip(Exception):
    """This machine cannot run the test; the text says why."""


def missing_packages():
    return sorted({package for program, package in PROGRAMS.items()
                   if shutil.which(program) is None})


def other_orcas():
    """The ids of the Orca processes this user already runs (pgrep counts what Orca counts)."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True)
    return found.stdout.split()


def refuse_unless_runnable():
    missing = missing_packages()
    if missing:
        raise Skip("not installed: " + " ".join(missing) + " (scripts/setup.sh installs them)")
    # Another test of this user may be listening: its turn ends within its
    # own time limit.
    deadline = time.time() + WAIT_FOR_OTHER_ORCA_SECONDS
    while other_orcas() and time.time() < deadline:
        time.sleep(1)
    orcas = other_orcas()
    if orcas:
        raise Skip(f"another Orca of this user runs (pid {', '.join(orcas)}); one Orca per user,"
                   " and this test never replaces it")


# --- What Orca said ----------------------------------------------------------

@dataclass
class Utterance:
    time: float  # seconds since the epoch, to the millisecond
    text: str


RECORDED_LINE = re.compile(r"(\d+\.\d{3}) (.*)")


def read_said(path):
    """The recorder's file as utterances; a text with line breaks spans several lines."""
    said = []
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            for line in file.read().splitlines():
                recorded = RECORDED_LINE.fullmatch(line)
                if recorded:
                    said.append(Utterance(float(recorded[1]), recorded[2].strip()))
                elif said:
                    said[-1].text += " " + line.strip()
    except FileNotFoundError:
        pass
    return said


# --- Processes -----------------------------------------------------------------

class Processes:
    """What the test started, each ended by its id, the last started first."""

    def __init__(self, log_folder):
        self.log_folder = log_folder
        self.started = []

    def start(self, name, command, **options):
        log = open(os.path.join(self.log_folder, name + ".log"), "wb")
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, **options)
        log.close()
        self.started.append((name, process))
        return process

    def stop_all(self):
        while self.started:
            name, process = self.started.pop()
            end(process, name)


def end(process, name):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(STOP_SECONDS)
    except subprocess.TimeoutExpired:
        print(f"{name} (pid {process.pid}) did not end in {STOP_SECONDS} s: killed", flush=True)
        process.kill()
        process.wait()


def wait_for(condition, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise RuntimeError(f"{what}: nothing after {seconds} s")


# --- The desktop -----------------------------------------------------------------

class Desktop:
    """Inside the session bus: the accessibility bus, speech, window manager, Orca and the game."""

    def __init__(self, work, log_folder):
        self.work = work
        self.said_file = os.path.join(log_folder, "said.log")
        self.processes = Processes(log_folder)
        self.game = None
        self.game_started = 0.0

    def start(self):
        self.processes.start("at-spi-bus-launcher",
                             ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.processes.start("speech-dispatcher",
                             ["speech-dispatcher", "-s", "-t", "0", "-C", self.speech_config()])
        self.processes.start("openbox", ["openbox"])
        wait_for(window_manager_runs, 10, "openbox")
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs)
        orca = self.processes.start("orca", ["orca", "-u", prefs])
        wait_for(lambda: self.orca_started(orca), 30, "Orca saying " + repr(ORCA_STARTED))

    def speech_config(self):
        if not re.fullmatch(r"[\w/.+-]+", self.said_file):
            raise RuntimeError(f"the recorder's file needs a plain path: {self.said_file}")
        folder = os.path.join(self.work, "speech-dispatcher")
        os.makedirs(os.path.join(folder, "modules"))
        with open(os.path.join(folder, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        with open(os.path.join(folder, "modules", "recorder.conf"), "w") as conf:
            conf.write(RECORDER_CONF.format(said=self.said_file))
        return folder

    def orca_started(self, orca):
        if orca.poll() is not None:
            with open(os.path.join(self.processes.log_folder, "orca.log"), errors="replace") as log:
                told = log.read()
            if ORCA_REFUSED in told:
                raise Skip("another Orca of this user started meanwhile: " + told.strip())
            raise RuntimeError(f"Orca ended with status {orca.returncode}: {told.strip()}")
        return any(u.text == ORCA_STARTED for u in self.said())

    def start_game(self, game_folder, player="Anna", game_seconds=None):
        folder = os.path.join(self.work, "game")
        shutil.copytree(game_folder, folder)
        with open(os.path.join(folder, "Players.ini"), "wb") as players:
            players.write(players_file(player))
        if game_seconds:
            settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Wordmill")
            os.makedirs(settings, exist_ok=True)
            with open(os.path.join(settings, "Wordmill.reg"), "wb") as file:
                file.write(settings_file(game_seconds))
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.game_started = time.time()
        self.game = self.processes.start("wordmill", [os.path.join(folder, "wordmill")],
                                         cwd=folder, env=env)

    def said(self):
        return read_said(self.said_file)

    def stop(self):
        self.processes.stop_all()


def window_manager_runs():
    root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                          capture_output=True, text=True)
    return root.returncode == 0 and "window id" in root.stdout


def settings_file(game_seconds):
    """The game's settings with a game of `game_seconds`, so that a test sees one end."""
    length = struct.pack("<d", game_seconds / 86400.0)
    return ("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\Wordmill]\n"
            '"GameTime"=hex:' + ",".join(f"{byte:02x}" for byte in length) + "\n").encode()


def players_file(player):
    """A players file with one player and no games: Windows-1251, every byte XORed with 0x15."""
    block = f"$/$/$/$/${player}$\\$\\$\\$\\$\r\n" + "".join(
        f"{key}:=\r\n" for key in ("Date", "Yes", "No", "Очки", "GameTime"))
    return bytes(byte ^ 0x15 for byte in block.encode("cp1251"))


# --- Steps -----------------------------------------------------------------------

@dataclass
class Step:
    title: str
    keys: list
    say: list          # patterns, each found in one utterance, in this order
    pending: str       # why it is not spoken yet; empty when it must be
    within: float      # seconds from the key to each expected utterance, or None
    pressed: float = 0.0
    found: list = field(default_factory=list)  # the utterances that matched, in order
    late: list = field(default_factory=list)
    problem: str = ""  # anything else that went wrong

    def spoken(self):
        return len(self.found) == len(self.say) and not self.late and not self.problem


class Player:
    """Presses keys as a player does and checks what Orca says after them."""

    def __init__(self, desktop, settle=0.4):
        self.desktop = desktop
        self.settle = settle  # a player listens a moment before the next key
        self.steps = []

    def step(self, title, keys=(), text=None, say=(), never=(), timeout=5.0, within=None,
             pending=""):
        """Presses `keys` (xdotool names), types `text`, then waits up to `timeout` seconds
        for utterances matching the `say` patterns in order. A step with neither listens
        from the previous step's key (or the game's start) on. `never`: patterns nothing
        may match; such a step listens the whole `timeout`. `within`: the most seconds
        from the key to each utterance. `pending`: why today's game does not say it yet;
        the step is reported, not failed."""
        step = Step(title, list(keys) + ([f"type {text!r}"] if text else []),
                    list(say), pending, within)
        step.pressed = time.time()
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)
        if text:
            subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        if not step.keys:
            step.pressed = self.steps[-1].pressed if self.steps else self.desktop.game_started
        deadline = time.time() + timeout
        while True:
            heard = self.heard_since(step.pressed)
            step.found = matches(step.say, heard)
            if (len(step.found) == len(step.say) and not never) or time.time() > deadline:
                break
            time.sleep(0.05)
        unwanted = [u.text for u in heard if any(re.search(p, u.text) for p in never)]
        if unwanted:
            step.problem = f"said what it must not: {unwanted!r}"
        if within is not None:
            step.late = [u for u in step.found if u.time - step.pressed > within]
        self.steps.append(step)
        if step.keys:
            time.sleep(self.settle)
        return step

    def close_if_open(self, title):
        """Closes the window named `title` with Alt+F4 if it still shows: where a step
        that should close it is pending, the steps after it still find the board."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}"],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "alt+F4"])
            time.sleep(self.settle)

    def expect_game_ended(self, timeout=5.0):
        """The game's process ends within `timeout` seconds of the last key."""
        step = Step("the game has ended", [], [], "", None, self.steps[-1].pressed)
        try:
            status = self.desktop.game.wait(timeout)
            if status != 0:
                step.problem = f"the game ended with status {status}"
        except subprocess.TimeoutExpired:
            step.problem = f"the game still runs {timeout} s after the last key"
        self.steps.append(step)

    def heard_since(self, moment):
        return [u for u in self.desktop.said() if u.time >= to_millisecond(moment)]

    def report(self, out):
        """Writes every key with what Orca said after it, and each step's verdict;
        returns the exit status."""
        said = self.desktop.said()
        moments = sorted({step.pressed for step in self.steps}) + [float("inf")]
        failed, not_yet, now_spoken = [], [], []
        for index, step in enumerate(self.steps):
            if index == 0 or step.pressed != self.steps[index - 1].pressed:
                until = moments[moments.index(step.pressed) + 1]
                print_heard(out, step, [u for u in said
                                   if to_millisecond(step.pressed) <= u.time < until])
            else:
                print(f"== {step.title}   (what was said above)", file=out)
            verdict = step_verdict(step)
            for line in verdict:
                print(("   NOT YET: " if step.pending else "   FAIL: ") + line, file=out)
            if verdict:
                (not_yet if step.pending else failed).append(step)
            elif step.pending:
                now_spoken.append(step)
        print(file=out)
        for step in self.steps:
            if step.within is not None and step.found:
                first, last = (round((u.time - step.pressed) * 1000)
                               for u in (step.found[0], step.found[-1]))
                print(f"from the key: first +{first} ms, last +{last} ms"
                      f" (bound {step.within * 1000:.0f} ms): {step.title}", file=out)
        for step in not_yet:
            print(f"not yet spoken: {step.title} ({step.pending})", file=out)
        for step in now_spoken:
            print(f"now spoken, can be required: {step.title}", file=out)
        for step in failed:
            print(f"FAILED: {step.title}", file=out)
        return 1 if failed else 0


def to_millisecond(moment):
    """The recorder's clock is cut to the millisecond."""
    return int(moment * 1000) / 1000


def print_heard(out, step, heard):
    print(f"\n== {step.title}" + (f"   [keys: {' '.join(step.keys)}]" if step.keys else ""), file=out)
    for utterance in heard:
        print(f"   +{(utterance.time - step.pressed) * 1000:5.0f} ms  {utterance.text}", file=out)
    if not heard:
        print("   (silence)", file=out)


def step_verdict(step):
    """What is wrong with what the step heard: nothing when it was all said in time."""
    if step.spoken():
        return []
    missing = step.say[len(step.found):]
    return ([step.problem] if step.problem else []) + (
        ["not said: " + ", ".join(repr(pattern) for pattern in missing)] if missing else []) + [
        f"said too late (+{(u.time - step.pressed) * 1000:.0f} ms, not within"
        f" {step.within * 1000:.0f} ms): {u.text!r}" for u in step.late]


def matches(patterns, heard):
    """The first utterances, in order, that match the patterns in turn; one utterance
    may match several patterns that follow each other."""
    found = []
    for utterance in heard:
        while len(found) < len(patterns) and re.search(patterns[len(found)], utterance.text):
            found.append(utterance)
    return found


# --- Running a test --------------------------------------------------------------

INSIDE = "WORDMILL_ORCA_INSIDE"


def run_test(scenario, game_seconds=None, player="Anna"):
    """Command line of a test script: GAME_FOLDER LOG_FOLDER [--display :N].

    `scenario(player)` runs the steps. The display server takes the display
    named by --display or WORDMILL_ORCA_DISPLAY, or else a free one. Exits 0
    when every required step was spoken, 1 when one was not or something broke,
    77 when the machine cannot run it."""
    args = sys.argv[1:]
    if os.environ.get(INSIDE):
        sys.exit(run_inside(scenario, *args[:2], game_seconds=game_seconds, player=player))
    display = (args[args.index("--display") + 1] if "--display" in args
               else os.environ.get("WORDMILL_ORCA_DISPLAY"))
    sys.exit(run_outside(args[0], args[1], display))


def run_outside(game_folder, log_folder, display):
    """Starts the display server, then this script again inside a private session bus."""
    try:
        refuse_unless_runnable()
    except Skip as reason:
        print("SKIPPED:", reason)
        return SKIPPED
    shutil.rmtree(log_folder, ignore_errors=True)
    os.makedirs(log_folder)
    # CTest ends a test with SIGTERM on its timeout: what was started ends all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    work = tempfile.mkdtemp(prefix="wordmill-orca-")
    xvfb = inner = None
    try:
        xvfb, display = start_display(display, log_folder)
        env = private_environment(work, display)
        inner = subprocess.Popen(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(sys.argv[0]),
             os.path.abspath(game_folder), os.path.abspath(log_folder)],
            env=dict(env, **{INSIDE: work}), start_new_session=True)
        try:
            return inner.wait(OVERALL_SECONDS)
        except subprocess.TimeoutExpired:
            print(f"FAILED: the test did not end in {OVERALL_SECONDS} s", flush=True)
            return 1
    finally:
        if inner is not None:
            end_session(inner)
        if xvfb is not None:
            end(xvfb, "Xvfb")
        shutil.rmtree(work, ignore_errors=True)


def start_display(display, log_folder):
    """Xvfb on `display`, or on a free display it picks itself; returns it and its name."""
    command = ["Xvfb", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"]
    log = open(os.path.join(log_folder, "Xvfb.log"), "wb")
    if display:
        xvfb = subprocess.Popen(["Xvfb", display] + command[1:], stdout=log, stderr=log)
        number = display.lstrip(":")
        wait_for(lambda: xvfb.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{number}"),
                 10, f"Xvfb on {display}")
        if xvfb.poll() is not None:
            raise RuntimeError(f"Xvfb could not start on {display} (see Xvfb.log)")
        return xvfb, display
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(command + ["-displayfd", str(writer)], stdout=log, stderr=log,
                            pass_fds=(writer,))
    os.close(writer)
    with os.fdopen(reader) as told:
        number = told.readline().strip()
    if not number:
        end(xvfb, "Xvfb")
        raise RuntimeError("Xvfb did not start (see Xvfb.log)")
    return xvfb, ":" + number


def private_environment(work, display):
    """Home, settings, runtime folder and display of the test's own: nothing of the user's."""
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    for folder in (home, runtime):
        os.makedirs(folder, mode=0o700)
    keep = {name: os.environ[name] for name in ("PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")
            if name in os.environ}
    return dict(keep, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"),
                LANG="C.UTF-8", LC_ALL="C.UTF-8", GSETTINGS_BACKEND="memory")


def end_session(inner):
    """The session, by its process group: the script inside ends what it started; what
    is left after a while (a bus, a hung program) is killed."""
    for sig, grace in ((signal.SIGTERM, 3 * STOP_SECONDS), (signal.SIGKILL, STOP_SECONDS)):
        if not signal_group(inner.pid, sig):
            break
        deadline = time.time() + grace
        while time.time() < deadline and signal_group(inner.pid, 0):
            inner.poll()  # a finished session leader is reaped, so it no longer counts
            time.sleep(0.1)
    inner.wait()


def signal_group(group, sig):
    """Sends `sig` to the process group; whether any process of it was there."""
    try:
        os.killpg(group, sig)
        return True
    except ProcessLookupError:
        return False


def run_inside(scenario, game_folder, log_folder, game_seconds=None, player="Anna"):
    desktop = Desktop(os.environ[INSIDE], log_folder)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        desktop.start()
        desktop.start_game(game_folder, player, game_seconds)
        player = Player(desktop)
        scenario(player)
        heard = io.StringIO()
        status = player.report(heard)
        print(heard.getvalue(), flush=True)
        with open(os.path.join(log_folder, "heard.txt"), "w") as kept:
            kept.write(heard.getvalue())
        return status
    except Skip as reason:
        print("SKIPPED:", reason)
        return SKIPPED
    except Exception as error:
        print("FAILED:", error, flush=True)
        return 1
    finally:
        desktop.stop()
