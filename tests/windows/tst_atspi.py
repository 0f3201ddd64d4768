#!/usr/bin/env python3
"""Quorvex as a screen reader meets it: through the AT-SPI bus, with pyatspi.

Run inside a private session bus:

    dbus-run-session -- python3 tst_atspi.py path/to/quorvex

The AT-SPI bus starts as on a desktop, by D-Bus activation of org.a11y.Bus (at-spi-bus-launcher,
which starts at-spi2-registryd in turn) as soon as pyatspi asks for it. The test starts an X
server of its own (Xvfb, on a free display) and the program with accessibility on, and
checks what the bus tells of the three windows: names, roles and states of their controls, typing
through EditableText, locked boxes that refuse every edit, the boxes' context menu, the links
between input and result, and the text that deletions report. Every wait has a deadline; nothing
sleeps for a fixed time.
"""

import os
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

from assistive_test import check, start_x_server, verdict  # noqa: E402

DEADLINE = 60.0  # seconds; generous, for a loaded machine
ALPHABET = "".join(f" {c} - {code}\n" for c, code in zip(
    "abcdefghijklmnopqrstuvwxyz",
    ["@", "|3", "(", "|)", "3", "|#", "9", "|-|", "1", "_/", "|<", "|_", "/\\/\\", "/\\/",
     "()", "|>", "6", "|?", "$", "7", "|_|", "\\/", "\\/\\/", "><", "j", "2"]))

def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(predicate, what, deadline=DEADLINE):
    """Waits until predicate() gives a true value, pumping AT-SPI's events meanwhile."""
    end = time.monotonic() + deadline
    while True:
        pump()
        try:
            value = predicate()
        except Exception:  # the tree may be in flux while a window opens or closes
            value = None
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.05)


class Events:
    """Collects the AT-SPI events of the given types."""

    def __init__(self, *types):
        self.seen = []
        for kind in types:
            pyatspi.Registry.registerEventListener(self.seen.append, kind)

    def clear(self):
        pump()
        self.seen.clear()

    def of(self, source=None, kind=""):
        pump()
        return [e for e in self.seen
                if e.type.startswith(kind) and (source is None or e.source == source)]


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, name, role=None):
    for node in descendants(root):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def states(node):
    return node.getState()


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def window(app, title, role):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title and child.getRole() == role:
            return child
    return None


def key(display, *keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True,
                   env=dict(os.environ, DISPLAY=display))


def focus_window(display, title):
    """Gives a window X's input focus: there is no window manager to do it."""
    subprocess.run(["xdotool", "search", "--sync", "--name", f"^{title}$", "windowfocus", "--sync"],
                   check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, DISPLAY=display))


def focus(node, display, title):
    focus_window(display, title)
    node.queryComponent().grabFocus()
    wait_for(lambda: states(node).contains(pyatspi.STATE_FOCUSED), f"{node.name} to take the focus")


def expect_controls(window_node, expected):
    """expected: (name, role, states it has, states it lacks) for every control."""
    for name, role, has, lacks in expected:
        node = find(window_node, name, role)
        if not check(node is not None, f"{window_node.name}: no {role} named {name!r}"):
            continue
        state = states(node)
        for s in has:
            check(state.contains(s), f"{name!r} lacks state {s}")
        for s in lacks:
            check(not state.contains(s), f"{name!r} has state {s}")


FOCUSABLE = [pyatspi.STATE_FOCUSABLE, pyatspi.STATE_ENABLED, pyatspi.STATE_SHOWING]
INPUT = (FOCUSABLE + [pyatspi.STATE_EDITABLE, pyatspi.STATE_MULTI_LINE], [pyatspi.STATE_READ_ONLY])
LOCKED = (FOCUSABLE + [pyatspi.STATE_READ_ONLY, pyatspi.STATE_MULTI_LINE],
          [pyatspi.STATE_EDITABLE])


def check_main_window(main):
    T, B, L, I = (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL,
                  pyatspi.ROLE_IMAGE)
    expect_controls(main, [
        ("Normal Text, input", T, *INPUT),
        ("Hacker-Style Text, result", T, *LOCKED),
        ("Hacker-Style Text, input", T, *INPUT),
        ("Normal Text, result", T, *LOCKED),
        ("Clear, Normal to Hacker-Style", B, FOCUSABLE, []),
        ("Clear, Hacker-Style to Normal", B, FOCUSABLE, []),
        ("Quorvex", L, [], [pyatspi.STATE_FOCUSABLE]),
        ("Normal Text:", L, [], [pyatspi.STATE_FOCUSABLE]),
        ("Hacker-Style Text:", L, [], [pyatspi.STATE_FOCUSABLE]),
        ("Down arrow", I, [], [pyatspi.STATE_FOCUSABLE]),
        ("File", pyatspi.ROLE_MENU_ITEM, [], []),
        ("Help", pyatspi.ROLE_MENU_ITEM, [], []),
    ])


def type_and_read(main):
    """Typing through EditableText into each input gives its translation in its result."""
    for source, result, typed, translation in [
            ("Normal Text, input", "Hacker-Style Text, result", "hi", "|-|1"),
            ("Hacker-Style Text, input", "Normal Text, result", "|-|1", "hi")]:
        box = find(main, source, pyatspi.ROLE_TEXT)
        out = find(main, result, pyatspi.ROLE_TEXT)
        check(box.queryEditableText().setTextContents(""), f"{source}: emptying refused")
        check(box.queryEditableText().insertText(0, typed, len(typed)),
              f"{source}: insertText refused")
        try:
            wait_for(lambda: text_of(out) == translation, f"{result} to read {translation!r}")
        except TimeoutError as error:
            check(False, f"{error}; it reads {text_of(out)!r}")


def edit_calls():
    """Every EditableText call, made on the object whatever interfaces it says it has."""
    return [
        ("insertText", lambda o: Atspi.EditableText.insert_text(o, 0, "X", 1)),
        ("setTextContents", lambda o: Atspi.EditableText.set_text_contents(o, "edited by AT")),
        ("deleteText", lambda o: Atspi.EditableText.delete_text(o, 0, 2)),
        ("cutText", lambda o: Atspi.EditableText.cut_text(o, 0, 2)),
        ("pasteText", lambda o: Atspi.EditableText.paste_text(o, 0)),
    ]


def check_locked(box, label, events):
    """A locked box offers no editing, and an edit call forced on it fails and changes nothing."""
    before = text_of(box)
    check(len(before) > 0, f"{label}: holds no text to protect")
    try:
        box.queryEditableText()
        check(False, f"{label}: offers EditableText")
    except NotImplementedError:
        pass
    # Copying works: the clipboard then holds the box's first characters, for pasteText to try.
    check(Atspi.EditableText.copy_text(box, 0, 2), f"{label}: copyText refused")
    events.clear()
    for call, edit in edit_calls():
        try:
            check(not edit(box), f"{label}: {call} reported success")
        except GLib.GError:
            pass  # refused with an error: fine
        pump()
        check(text_of(box) == before, f"{label}: {call} changed the text to {text_of(box)!r}")
    # One round trip more, so that any event of the calls has arrived.
    box.queryText().getText(0, 1)
    pump()
    check(not events.of(box, "object:text-changed"),
          f"{label}: edit calls raised text-changed events")
    # Reading, caret and selection still work.
    text = box.queryText()
    check(text.setCaretOffset(1), f"{label}: caret cannot be set")
    check(text.setSelection(0, 0, 2) or text.addSelection(0, 2), f"{label}: cannot select")
    wait_for(lambda: text.getNSelections() == 1, f"{label}: selection to show")


def check_relations(main):
    for source, result in [("Normal Text, input", "Hacker-Style Text, result"),
                           ("Hacker-Style Text, input", "Normal Text, result")]:
        box = find(main, source, pyatspi.ROLE_TEXT)
        out = find(main, result, pyatspi.ROLE_TEXT)

        def targets(node, kind):
            return [r.getTarget(i) for r in node.getRelationSet()
                    if r.getRelationType() == kind for i in range(r.getNTargets())]

        check(out in targets(box, pyatspi.RELATION_CONTROLLER_FOR),
              f"{source} is not controller-for {result}")
        check(box in targets(out, pyatspi.RELATION_CONTROLLED_BY),
              f"{result} is not controlled-by {source}")


def check_deletions(main, display, events):
    """Backspace and a deletion through the bus report the text they took."""
    box = find(main, "Normal Text, input", pyatspi.ROLE_TEXT)
    out = find(main, "Hacker-Style Text, result", pyatspi.ROLE_TEXT)
    box.queryEditableText().setTextContents("hw")
    wait_for(lambda: text_of(out) == "|-|\\/\\/", "the result of hw")
    focus(box, display, "Quorvex")
    box.queryText().setCaretOffset(2)
    events.clear()
    key(display, "BackSpace")
    deleted = wait_for(lambda: events.of(box, "object:text-changed:delete"),
                       "the delete event of Backspace")
    check([e.any_data for e in deleted] == ["w"],
          f"Backspace reported {[e.any_data for e in deleted]!r}, not ['w']")
    out_deleted = wait_for(lambda: events.of(out, "object:text-changed:delete"),
                           "the delete event of the result")
    check("".join(e.any_data for e in out_deleted) == "\\/\\/",
          f"the result reported {[e.any_data for e in out_deleted]!r} deleted, not '\\/\\/'")
    events.clear()
    box.queryEditableText().deleteText(0, 1)
    deleted = wait_for(lambda: events.of(box, "object:text-changed:delete"),
                       "the delete event of deleteText")
    check([e.any_data for e in deleted] == ["h"],
          f"deleteText reported {[e.any_data for e in deleted]!r}, not ['h']")


def check_context_menu(main, display, events):
    """The Menu key opens the box's menu: in the tree, the box its parent, announced, its items
    named plainly, each with its keys as "mnemonic;path;accelerator"."""
    expected = {
        "Normal Text, input": [("Undo", "u;;Ctrl+Z"), ("Redo", None), ("Cut", "t;;Shift+Del"),
                               ("Copy", "c;;Ctrl+C"), ("Paste", "p;;Ctrl+V"), ("Delete", None),
                               ("Select All", "")],
        "Hacker-Style Text, result": [("Copy", "c;;Ctrl+C"), ("Select All", "")],
    }
    box = find(main, "Normal Text, input", pyatspi.ROLE_TEXT)
    box.queryEditableText().setTextContents("hi")
    for name, items in expected.items():
        box = find(main, name, pyatspi.ROLE_TEXT)
        focus(box, display, "Quorvex")
        events.clear()
        key(display, "Menu")
        try:
            menu = wait_for(lambda: next((c for c in descendants(box)
                                          if c.getRole() == pyatspi.ROLE_POPUP_MENU), None),
                            f"the context menu of {name} in the tree")
        except TimeoutError as error:
            check(False, str(error))
            key(display, "Escape")
            continue
        check(menu.parent == box, f"{name}: the context menu's parent is {menu.parent}")
        try:
            wait_for(lambda: any(e.source == menu or e.source.parent == menu
                                 for e in events.of(kind="object:state-changed:focused")
                                 if e.detail1 == 1),
                     f"a focus event in the context menu of {name}")
        except TimeoutError as error:
            check(False, f"{error}; seen {[e.type for e in events.of()]}")
        named = [(c.name, c) for c in (menu.getChildAtIndex(i) for i in range(menu.childCount))
                 if c.getRole() == pyatspi.ROLE_MENU_ITEM]
        check([n for n, _ in named] == [n for n, _ in items],
              f"{name}: menu items {[n for n, _ in named]!r}, not {[n for n, _ in items]!r}")
        for (item_name, item), (_, binding) in zip(named, items):
            if binding is None:
                continue
            action = item.queryAction()
            check(action.getKeyBinding(0) == binding,
                  f"{name}: {item_name!r} has key binding {action.getKeyBinding(0)!r},"
                  f" not {binding!r}")
        key(display, "Escape")
        wait_for(lambda: not any(c.getRole() == pyatspi.ROLE_POPUP_MENU
                                 and c.getState().contains(pyatspi.STATE_SHOWING)
                                 for c in descendants(box)),
                 f"the context menu of {name} to close")


def check_alphabet_window(app, main, events):
    help_item = find(main, "Hacker Alphabet", pyatspi.ROLE_MENU_ITEM)
    help_item.queryAction().doAction(0)
    alphabet = wait_for(lambda: window(app, "Hacker Alphabet", pyatspi.ROLE_FRAME),
                        "the Hacker Alphabet window as a frame named by its title")
    box = find(alphabet, "Hacker Alphabet, letters and their codes", pyatspi.ROLE_TEXT)
    if not check(box is not None, "the alphabet's text box"):
        return
    check(text_of(box) == ALPHABET, f"the alphabet reads {text_of(box)!r}")
    expect_controls(alphabet, [
        ("Hacker Alphabet, letters and their codes", pyatspi.ROLE_TEXT, *LOCKED),
        ("OK", pyatspi.ROLE_PUSH_BUTTON, FOCUSABLE, []),
        ("Hacker Alphabet", pyatspi.ROLE_LABEL, [], [pyatspi.STATE_FOCUSABLE]),
    ])
    check_locked(box, "the alphabet", events)
    find(alphabet, "OK", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    wait_for(lambda: window(app, "Hacker Alphabet", pyatspi.ROLE_FRAME) is None,
             "the alphabet window to close")


def check_about_window(app, main):
    find(main, "Description", pyatspi.ROLE_MENU_ITEM).queryAction().doAction(0)
    about = wait_for(lambda: window(app, "About Quorvex", pyatspi.ROLE_DIALOG),
                     "the About window as a dialog")
    expect_controls(about, [
        ("OK", pyatspi.ROLE_PUSH_BUTTON, FOCUSABLE, []),
        ("System Info...", pyatspi.ROLE_PUSH_BUTTON, FOCUSABLE, []),
        ("Quorvex program icon", pyatspi.ROLE_IMAGE, FOCUSABLE, []),
        ("Version 1.0.2", pyatspi.ROLE_LABEL, [], [pyatspi.STATE_FOCUSABLE]),
        ("Quorvex, Version 1.0.2", pyatspi.ROLE_LABEL, [], [pyatspi.STATE_FOCUSABLE]),
    ])
    find(about, "OK", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    wait_for(lambda: window(app, "About Quorvex", pyatspi.ROLE_DIALOG) is None,
             "the About window to close")


def run(program):
    server, display = start_x_server()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    quorvex = None
    try:
        quorvex = subprocess.Popen([program], env=env)
        events = Events("object:text-changed", "object:state-changed:focused",
                        "object:children-changed")
        app = wait_for(lambda: application("Quorvex"), "Quorvex on the AT-SPI bus")
        main = wait_for(lambda: window(app, "Quorvex", pyatspi.ROLE_FRAME),
                        "the main window as a frame")
        wait_for(lambda: find(main, "Normal Text, input", pyatspi.ROLE_TEXT), "the first box")
        steps = [
            ("main window", lambda: check_main_window(main)),
            ("typing", lambda: type_and_read(main)),
            ("locked results", lambda: [
                check_locked(find(main, name, pyatspi.ROLE_TEXT), name, events)
                for name in ("Hacker-Style Text, result", "Normal Text, result")]),
            ("relations", lambda: check_relations(main)),
            ("deletions", lambda: check_deletions(main, display, events)),
            ("context menu", lambda: check_context_menu(main, display, events)),
            ("alphabet window", lambda: check_alphabet_window(app, main, events)),
            ("about window", lambda: check_about_window(app, main)),
        ]
        for name, step in steps:
            print("--", name, flush=True)
            try:
                step()
            except Exception:
                check(False, f"{name}: {traceback.format_exc()}")
    finally:
        for process in (quorvex, server):
            if process is not None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
    return verdict()


if __name__ == "__main__":
    sys.exit(run(sys.argv[1]))
