#!/usr/bin/python3
# A private desktop session for the end-to-end tests: a session bus of our
# own with the desktop's accessibility bus (at-spi2-core) started on it and
# switched on, as a desktop does at log-in, and everything it starts stopped
# at the end.
#
# As a module: session() for a Python test. As a program (for the shell
# tests, through lib.sh): a11y_session.py DIR holds a session in DIR, prints
# the environment a program needs to join it as NAME=VALUE lines and then
# "ready", and stops it all on SIGTERM (or when its parent ends).
# Needs Debian's own python3 (gi and pyatspi live there).

import ctypes
import os
import signal
import subprocess
import sys
import time

TIMEOUT = 20  # seconds for anything to appear


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- processes -----------------------------------------------------------

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    # A child must not outlive its parent, even if that is killed outright.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Processes:
    """What the test starts, stopped in reverse order. The session bus starts
    services by activation that leave their parents (the accessibility bus
    launcher, the registry): this process adopts them as a subreaper, so that
    it can end them and reap them."""

    def __init__(self):
        self.started = []  # Popen objects
        self.bus = None    # the session bus, whose services end before it
        _libc.prctl(PR_SET_CHILD_SUBREAPER, 1)

    def start(self, argv, **kwargs):
        proc = subprocess.Popen(argv, preexec_fn=die_with_parent, **kwargs)
        self.started.append(proc)
        return proc

    @staticmethod
    def _table():
        """Parent and state of every process, by pid."""
        table = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            fields = stat[stat.rindex(")") + 2:].split()
            table[int(entry)] = (int(fields[1]), fields[0])
        return table

    @classmethod
    def descendants(cls, pid):
        """The processes below pid, the deepest first."""
        children = {}
        for child, (parent, _) in cls._table().items():
            children.setdefault(parent, []).append(child)
        levels, level = [], [pid]
        while level:
            level = [c for p in level for c in children.get(p, [])]
            if level:
                levels.append(level)
        return [p for level in reversed(levels) for p in level]

    @classmethod
    def _end(cls, pid):
        """Ends a process that is not a Popen of ours and reaps it if it is
        our child; a zombie of another parent is left to that parent."""
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 5
        while True:
            entry = cls._table().get(pid)
            if entry is None:
                return
            parent, state = entry
            if state == "Z":
                if parent == os.getpid():
                    os.waitpid(pid, 0)
                return
            if time.monotonic() > deadline:
                os.kill(pid, signal.SIGKILL)
                deadline = time.monotonic() + 5
            time.sleep(0.02)

    def stop_all(self):
        ours = {proc.pid for proc in self.started}
        for proc in reversed(self.started):
            if proc is self.bus:
                for pid in self.descendants(os.getpid()):
                    if pid not in ours:
                        self._end(pid)
            if proc.poll() is None:
                proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self.started = []


def read_line_from(fd, what):
    deadline = time.monotonic() + TIMEOUT
    data = b""
    while b"\n" not in data:
        check(time.monotonic() < deadline, f"no {what} within {TIMEOUT}s")
        chunk = os.read(fd, 256)
        check(chunk, f"{what}: closed before a line")
        data += chunk
    os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


def start_session_bus(procs, tmp, log):
    r, w = os.pipe()
    procs.bus = procs.start(["dbus-daemon", "--session", "--nofork",
                             f"--address=unix:path={tmp}/bus", f"--print-address={w}"],
                            pass_fds=(w,), stdout=log, stderr=log)
    os.close(w)
    return read_line_from(r, "session bus address")


# --- the accessibility bus -----------------------------------------------

def enable_accessibility(session_address):
    """Starts the accessibility bus by activation and switches it on;
    returns a connection to it."""
    from gi.repository import Gio, GLib
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
             Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    session = Gio.DBusConnection.new_for_address_sync(session_address, flags, None, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                              TIMEOUT * 1000, None)
    a11y_address = reply.unpack()[0]
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                             GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, TIMEOUT * 1000, None)
    a11y = Gio.DBusConnection.new_for_address_sync(a11y_address, flags, None, None)
    # The registry starts on first use; the program registers with it.
    a11y.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                   "org.freedesktop.DBus.Peer", "Ping", None, None, Gio.DBusCallFlags.NONE,
                   TIMEOUT * 1000, None)
    return a11y


# What a program needs, besides this process's environment, to register
# with the accessibility bus: Qt 6.4 then registers (presence is enough).
PROGRAM_ENVIRONMENT = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def session(procs, tmp):
    """Starts the session in the folder tmp, switches accessibility on and
    points this process's environment at it (what it starts inherits it);
    returns a connection to the accessibility bus."""
    log = open(os.path.join(tmp, "buses.log"), "w")
    runtime = os.path.join(tmp, "runtime")
    os.mkdir(runtime, 0o700)
    os.environ.update({
        "XDG_RUNTIME_DIR": runtime,    # the accessibility bus's socket
        "GSETTINGS_BACKEND": "memory",  # no settings daemon for the launcher
    })
    # With it set Qt 6.4 connects but never registers; each finds the bus
    # through the session bus.
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(procs, tmp, log)
    return enable_accessibility(os.environ["DBUS_SESSION_BUS_ADDRESS"])


# --- holding a session for a shell script --------------------------------

def hold(tmp):
    procs = Processes()
    try:
        session(procs, tmp)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            print(f"{name}={os.environ[name]}")
        for name, value in PROGRAM_ENVIRONMENT.items():
            print(f"{name}={value}")
        print("ready", flush=True)
        while True:  # until the script stops us
            signal.pause()
    finally:
        procs.stop_all()


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} DIR", file=sys.stderr)
        return 2
    die_with_parent()  # the script that started us

    def on_signal(signum, _frame):
        raise SystemExit(128 + signum)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, on_signal)
    try:
        hold(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
