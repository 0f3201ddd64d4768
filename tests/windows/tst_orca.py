#!/usr/bin/env python3
"""Quorvex as a blind user hears it: Orca, Debian's screen reader, reads the program aloud.

Run as

    python3 tst_orca.py path/to/quorvex

The test starts a session bus of its own (dbus-run-session) in a temporary home, where the AT-SPI
bus that D-Bus starts finds a runtime folder no other session shares; then an X server (Xvfb)
with a window manager (openbox), Orca with speech-dispatcher and its espeak-ng module playing
into libao's null device, then the program, which turns its accessibility on when Orca asks for
it. It drives the program from the keyboard with xdotool, each key pressed and released as a hand
does, and reads what Orca spoke from Orca's debug log: every check is on the spoken text. Orca
writes that log through a terminal (`script`), so that each line reaches the file as it is
written. Every wait has a deadline; where a check is that something is not said, the test waits
until Orca has been quiet for a moment. On a failure, the logs are kept and the test says where.
"""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from assistive_test import check, start_x_server, verdict

DEADLINE = 30.0  # seconds for anything awaited; generous, for a loaded machine
QUIET = 1.0  # seconds without a new line in Orca's log that count as Orca being done

class Session:
    """The X server, the window manager, speech and Orca, in a home of their own."""

    def __init__(self, root):
        self.root = root
        home = os.environ["HOME"]
        config = os.environ["XDG_CONFIG_HOME"]
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
            self.env.pop(name, None)
        # Speech goes to libao's null device: espeak-ng speaks, nothing plays.
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        with open("/etc/speech-dispatcher/speechd.conf") as system:
            symbols = [line for line in system if line.startswith("SymbolsPreproc")]
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as speechd:
            speechd.write('AudioOutputMethod "libao"\n'
                          'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                          'DefaultModule espeak-ng\n' + "".join(symbols))
        self.log = os.path.join(self.root, "orca.log")
        server, self.env["DISPLAY"] = start_x_server()
        self.processes = [server]
        self.start(["openbox"])
        # Orca as installed, but with AT-SPI's timeouts raised from 0.8 to 10 seconds: on a
        # loaded machine a program that answers late would otherwise be taken for gone.
        launch = ("import sys, runpy, gi; gi.require_version('Atspi', '2.0'); "
                  "from gi.repository import Atspi; Atspi.set_timeout(10000, 15000); "
                  "sys.argv[0] = 'orca'; runpy.run_path('/usr/bin/orca', run_name='__main__')")
        self.start(["script", "-qfec", f"/usr/bin/python3 -c \"{launch}\" -u {config}/orca "
                    "--debug-file /dev/stdout", self.log])
        self.heard = 0  # utterances already looked at

    def start(self, command, output=subprocess.DEVNULL):
        """Starts a process in a process group of its own, which close() ends whole: Orca runs
        under `script`, speech-dispatcher under Orca."""
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            for signal_number in (signal.SIGTERM, signal.SIGKILL):
                try:
                    if os.getpgid(process.pid) == process.pid:
                        os.killpg(process.pid, signal_number)
                    else:
                        process.send_signal(signal_number)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(10)
                    break
                except subprocess.TimeoutExpired:
                    pass
        # Orca refuses to start while another Orca of the same user runs.
        wait_for_no_orca()

    # What Orca spoke.

    def utterances(self):
        """Everything Orca has spoken, in order. Orca logs each thing it speaks as SPEECH OUTPUT,
        but the lines of Say All only as they go to speech-dispatcher."""
        try:
            with open(self.log, errors="replace") as log:
                text = log.read().replace("\r\n", "\n")
        except FileNotFoundError:
            return []
        spoken = []
        paired = False
        for match in re.finditer(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{|"
                                 r"SPEECH DISPATCHER: Speaking '(.*?)' ?\n", text, re.S):
            if match.group(1) is not None:
                spoken.append(match.group(1))
                paired = True
            else:
                if not paired:
                    said = re.sub(r"<[^>]*>", "", match.group(2))
                    for entity, character in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'),
                                              ("&apos;", "'"), ("&amp;", "&")):
                        said = said.replace(entity, character)
                    spoken.append(said)
                paired = False
        return spoken

    def new(self):
        """What Orca has spoken since the last call."""
        spoken = self.utterances()
        fresh = spoken[self.heard:]
        self.heard = len(spoken)
        return fresh

    def wait_to_hear(self, predicate, what):
        """Waits until something spoken since the last call satisfies predicate; returns all that
        was spoken since then, up to the moment Orca fell quiet."""
        end = time.monotonic() + DEADLINE
        while True:
            spoken = self.utterances()[self.heard:]
            if any(predicate(said) for said in spoken):
                self.wait_quiet()
                return self.new()
            if time.monotonic() > end:
                check(False, f"Orca never said {what}; it said {self.new()!r}")
                return []
            time.sleep(0.05)

    def wait_quiet(self):
        """Waits until Orca's log has not grown for QUIET seconds."""
        end = time.monotonic() + DEADLINE
        size, since = -1, time.monotonic()
        while time.monotonic() < end:
            now = os.path.getsize(self.log)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return
            time.sleep(0.05)

    # The keyboard.

    def press(self, *keys):
        """Each key as a hand presses it: modifiers down first, the key held a moment, then all
        released in reverse order. "shift+Tab" is one key with its modifier."""
        for key in keys:
            parts = key.split("+")
            subprocess.run(["xdotool", "keydown", "--delay", "50", *parts], env=self.env,
                           check=True)
            subprocess.run(["xdotool", "keyup", "--delay", "50", *reversed(parts)],
                           env=self.env, check=True)

    def type(self, text):
        # xdotool holds each key for half the delay.
        subprocess.run(["xdotool", "type", "--delay", "200", text], env=self.env, check=True)


def said(spoken, text):
    return any(text in utterance for utterance in spoken)


def run(program, root):
    session = Session(root)
    try:
        session.wait_to_hear(lambda s: s.startswith("Screen reader on"), "that it is on")
        with open(os.path.join(session.root, "quorvex.log"), "w") as output:
            session.start([program], output)
        spoken = session.wait_to_hear(lambda s: s.startswith("Normal Text"),
                                      "the first box on start")
        print("start:", spoken, flush=True)
        if not spoken:
            return 1  # nothing else could be heard either
        for name, step in STEPS:
            print("--", name, flush=True)
            step(session)
    finally:
        session.close()
    return verdict()


def heard_translation_where_typed(session):
    """Typing and pausing in an input box speaks the translation; the focus stays."""
    session.press("Tab", "Tab", "Tab")
    spoken = session.wait_to_hear(lambda s: s.startswith("Hacker-Style Text: text"),
                                  "the lower input box")
    session.type("|-|3||0")
    spoken = session.wait_to_hear(lambda s: s.startswith("notification he||0"),
                                  "the lower translation where typed")
    print("lower pair:", spoken, flush=True)
    check(not said(spoken, "read only"), f"the focus moved while typing: {spoken!r}")
    # Back to the upper input box: the result of the lower pair, the upper result, the input.
    session.press("shift+Tab", "shift+Tab", "shift+Tab")
    session.wait_to_hear(lambda s: s.startswith("Normal Text: text"), "the upper input box")
    session.type("hello")
    spoken = session.wait_to_hear(lambda s: s.startswith("notification |-|3|_|_()"),
                                  "the upper translation where typed")
    print("upper pair:", spoken, flush=True)
    check(not said(spoken, "read only"), f"the focus moved while typing: {spoken!r}")
    session.press("Return")
    session.type("wor")
    spoken = session.wait_to_hear(lambda s: s.endswith("\\/\\/()|?"),
                                  "the translation of the second line")
    print("second line:", spoken, flush=True)


def result_read_from_its_beginning(session):
    """Tab into a two-line result reads its first line; Say All then reads both."""
    session.press("Tab")
    spoken = session.wait_to_hear(lambda s: s.startswith("Hacker-Style Text: read only"),
                                  "the upper result box")
    print("arrival:", spoken, flush=True)
    check(said(spoken, "|-|3|_|_()"), f"the first line was not read on arrival: {spoken!r}")
    session.press("KP_Add")  # Orca's Say All
    session.wait_quiet()
    spoken = session.new()
    print("say all:", spoken, flush=True)
    check(said(spoken, "|-|3|_|_()") and said(spoken, "\\/\\/()|?"),
          f"Say All did not read both lines: {spoken!r}")


def clear_is_told(session):
    """Clear says that its pair is empty now."""
    session.press("Tab", "Tab", "Tab")  # the lower result, the lower input, Clear
    session.wait_to_hear(lambda s: s.startswith("Clear, Normal to Hacker-Style"),
                         "the first Clear button")
    session.press("space")
    session.wait_quiet()
    spoken = session.new()
    print("clear:", spoken, flush=True)
    check(said(spoken, "empty"), f"Clear was not told: {spoken!r}")


def context_menu(session):
    """The Menu key and Shift+F10 open the box's menu, read with keys and without the frame."""
    session.press("shift+Tab")  # from Clear to the lower input, which holds |-|3||0
    session.wait_to_hear(lambda s: s.startswith("Hacker-Style Text: text"), "the lower input")
    session.press("shift+Home")  # a selection, for Cut to be offered
    session.wait_to_hear(lambda s: "selected" in s, "the selection")
    for key in ("Menu", "shift+F10"):
        session.press(key)
        spoken = session.wait_to_hear(lambda s: s.startswith("Undo"), f"{key}: the first item")
        print(key + ":", spoken, flush=True)
        check(said(spoken, "Undo Ctrl+Z"), f"{key}: Undo was read without its key: {spoken!r}")
        check(not said(spoken, "frame"), f"{key}: a window was announced: {spoken!r}")
        session.press("Down")
        spoken = session.wait_to_hear(lambda s: s.startswith("Cut"), f"{key}: the next item")
        check(said(spoken, "Cut Shift+Del"), f"{key}: Cut was read without its key: {spoken!r}")
        session.press("Escape")
        session.wait_to_hear(lambda s: s.startswith("Hacker-Style Text"), "the box again")


def menu_bar(session):
    """F10 and Alt+F open the menu bar, each item read with its shortcut."""
    for key in ("F10", "alt+f"):
        session.press(key)
        spoken = session.wait_to_hear(lambda s: s.startswith("Exit"), f"{key}: Exit")
        print(key + ":", spoken, flush=True)
        check(said(spoken, "Exit Ctrl+X"), f"{key}: Exit was read without its key: {spoken!r}")
        session.press("Right")
        spoken = session.wait_to_hear(lambda s: s.startswith("Description"),
                                      f"{key}: Description")
        check(said(spoken, "Description Ctrl+D"),
              f"{key}: Description was read without its key: {spoken!r}")
        session.press("Down")
        spoken = session.wait_to_hear(lambda s: s.startswith("Hacker Alphabet"),
                                      f"{key}: Hacker Alphabet")
        check(said(spoken, "Hacker Alphabet Ctrl+A"),
              f"{key}: Hacker Alphabet was read without its key: {spoken!r}")
        session.press("Escape", "Escape")
        session.wait_to_hear(lambda s: s.startswith("Hacker-Style Text"), "the box again")


def about_window(session):
    """The About window is read whole as it opens, each part once, the copyright as said."""
    session.press("ctrl+d")
    spoken = session.wait_to_hear(lambda s: "About Quorvex" in s, "the About window")
    print("about:", spoken, flush=True)
    whole = " ".join(spoken)
    for part in ("Quorvex, Version 1.0.2", "This program translates text",
                 "free to use", "Copyright 2026"):
        check(whole.count(part) == 1, f"About: {part!r} is not read once: {spoken!r}")
    check("©" not in whole, f"About: the copyright sign is read as a word of its own: {spoken!r}")
    session.press("Escape")
    # Orca names the main window, or only the box that gets the focus back when the window's
    # activation reaches it after the focus does; either way the dialog has closed.
    session.wait_to_hear(lambda s: s.startswith(("Quorvex frame", "Hacker-Style Text")),
                         "the main window again")


STEPS = [
    ("the translation where typed", heard_translation_where_typed),
    ("a result read from its beginning", result_read_from_its_beginning),
    ("Clear", clear_is_told),
    ("the context menu", context_menu),
    ("the menu bar", menu_bar),
    ("the About window", about_window),
]

def running_orcas():
    """Orca's own test for another Orca: any process named orca of the same user."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True)
    return found.stdout.split()


def wait_for_no_orca():
    end = time.monotonic() + DEADLINE
    while running_orcas() and time.monotonic() < end:
        time.sleep(0.1)
    return not running_orcas()


def private_session(program):
    """Runs the test on a session bus of its own, in a home of its own: the AT-SPI bus that D-Bus
    starts puts its socket in the runtime folder, where another session's would otherwise be."""
    # Orca runs once for each user: one such test at a time on the machine, and none while the
    # user's own Orca runs.
    lock = open(os.path.join(tempfile.gettempdir(), f"quorvex-orca-{os.getuid()}.lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    if not wait_for_no_orca():
        print("Orca runs already for this user (process", ", ".join(running_orcas()),
              "), and it runs only once for each user", flush=True)
        return 1
    root = tempfile.mkdtemp(prefix="quorvex-orca-")
    home = os.path.join(root, "home")
    runtime = os.path.join(root, "run")
    for folder in (home, runtime):
        os.makedirs(folder, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, program, root],
                            env=env).returncode
    if result == 0:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("Orca's log and the program's output are kept in", root, flush=True)
    return result


if __name__ == "__main__":
    if len(sys.argv) == 3:
        sys.exit(run(sys.argv[1], sys.argv[2]))
    sys.exit(private_session(sys.argv[1]))
