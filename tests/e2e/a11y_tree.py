#!/usr/bin/python3
# Finding the running program's controls in the accessibility tree, by role
# and accessible name (Qt 6.4 shows no object names there).
#
# As a module: the tree walks of a Python test. As a program (for the shell
# tests, through lib.sh): reads requests "PID<tab>ROLE<tab>NAME", one a line,
# and answers each with the control's place on the screen, "X Y WIDTH
# HEIGHT", or with "! WHY" when the program has no one such control within
# the time. Runs inside a session of a11y_session.py (its environment).
# Needs Debian's own python3 (pyatspi lives there).

import sys
import time

from a11y_session import TIMEOUT, Failure, check


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def pump():
    """Lets the bus's signals in, which keep the tree as the program has it."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, find):
    from gi.repository import GLib

    deadline = time.monotonic() + TIMEOUT
    while True:
        pump()
        try:
            found = find()
        except GLib.GError:
            # An object went away while we looked (a closing dialog): look again.
            found = None
        if found is not None:
            return found
        check(time.monotonic() < deadline, f"{what} did not appear within {TIMEOUT}s")
        time.sleep(0.1)


def application_of(pyatspi, pid):
    from gi.repository import GLib
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.GError:
            continue  # a program that has ended, not yet gone from the list
    return None


def top_level(application, role):
    for i in range(application.childCount):
        window = application.getChildAtIndex(i)
        if window is not None and window.getRoleName() == role:
            return window
    return None


def by_name(root, role, name):
    for accessible in walk(root):
        if accessible.getRoleName() == role and accessible.name == name:
            return accessible
    return None


def need(root, role, name):
    found = by_name(root, role, name)
    check(found is not None, f"no {role} named {name!r} in the tree")
    return found


# --- places on the screen, for the shell tests ---------------------------

def place(pyatspi, pid, role, name):
    """The screen extents of the one control of the program, in any of its
    windows, with that role and name; None while there is not exactly one."""
    application = application_of(pyatspi, pid)
    if application is None:
        return None
    found = [a for a in walk(application) if a.getRoleName() == role and a.name == name]
    if len(found) != 1:
        return None
    box = found[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if box.width <= 0 or box.height <= 0:
        return None
    return f"{box.x} {box.y} {box.width} {box.height}"


def serve(pyatspi):
    for line in sys.stdin:
        try:
            pid, role, name = line.rstrip("\n").split("\t")
            answer = wait_for(f"one {role} named {name!r} in program {pid}",
                              lambda: place(pyatspi, int(pid), role, name))
        except (Failure, ValueError) as failure:
            answer = f"! {failure}"
        print(answer, flush=True)


def main():
    import gi
    gi.require_version("Atspi", "2.0")
    import pyatspi
    serve(pyatspi)
    return 0


if __name__ == "__main__":
    sys.exit(main())
