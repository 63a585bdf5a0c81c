#!/usr/bin/python3
# The real program as a screen reader meets it: on a private session bus with
# the desktop's accessibility bus (at-spi2-core), every field is found in the
# accessibility tree by its name, the entries are typed and the unit chosen
# through the tree, Calculate is pressed through it, and the results and the
# kilo message are read back from it.
#
# Usage: accessibility_e2e_test.py BINARY. Runs on the X display in DISPLAY,
# or on an Xvfb of its own when there is none. Everything it starts it stops.
# Needs Debian's own python3 (pyatspi lives there).

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from a11y_session import (PROGRAM_ENVIRONMENT, TIMEOUT, Failure, Processes, check,
                          read_line_from, session)
from a11y_tree import application_of, by_name, need, top_level, wait_for, walk

# Ounces 2 @ 99.9, Pounds 1 @ 99.9 and Kilos 3 @ 100, the worked examples
# of the golden file named by LOTSPLIT_WORKED_EXAMPLES (ctest sets it), each
# field by accessible name. The fourth and fifth rows are named after their
# captions; the controls of the five rows, by the end of their names.
OUNCE_ROWS = ("Half", "Quarter", "Eighth", "Dime", "Nickel")
POUND_ROWS = ("Half", "Quarter", "Eighth", "Ounce", "Half Oz")
ROW_CONTROLS = ("Half", "Qtr", "Eth", "Dime", "Nkl")


def fields(rows, texts):
    expected = {"Investment": texts["txtInvestment"], "Total weight": texts["txtTotalGrams"],
                "Base price": texts["txtBaseWhole"]}
    for row, control in zip(rows, ROW_CONTROLS):
        expected[row + " weight"] = texts["txt" + control]
        expected[row + " base price"] = texts["txtBase" + control]
        expected[row + " pro price"] = texts["txtPro" + control]
    return expected


def load_cases(path):
    check(path and os.path.isfile(path), f"LOTSPLIT_WORKED_EXAMPLES names no file: {path!r}")
    with open(path, encoding="utf-8") as file:
        examples = {e["name"]: e for e in json.load(file)["examples"]}

    def case(name, rows, disabled=(), renamed=False):
        e = examples[name]
        return {"unit": e["unit"], "amount": e["amount"], "price": e["price"], "rows": rows,
                "expected": fields(rows, e["texts"]), "message": e["message"],
                "disabled": list(disabled), "renamed": renamed}

    return [
        case("Ounces 2 at 99.9", OUNCE_ROWS),
        case("Pounds 1 at 99.9", POUND_ROWS, renamed=True),
        # The kilo breakdown leaves the captions of the pound one.
        case("Kilos 3 at 100", POUND_ROWS,
             disabled=[r + c for r in ("Ounce", "Half Oz")
                       for c in (" weight", " base price", " pro price")]),
    ]


# The three fields whose speech is printed for the record.
SPOKEN = ("Amount purchased", "Half base price", "Investment")


def start_xvfb(procs):
    r, w = os.pipe()
    procs.start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    return ":" + read_line_from(r, "Xvfb display number")


def press_without_waiting(a11y, accessible, action_names):
    """Runs an action and goes on at once: a press that opens a modal box
    replies only when the box has closed."""
    from gi.repository import Gio, GLib
    index = action_index(accessible, action_names)
    message = Gio.DBusMessage.new_method_call(accessible.app.bus_name, accessible.path,
                                              "org.a11y.atspi.Action", "DoAction")
    message.set_body(GLib.Variant("(i)", (index,)))
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    a11y.send_message(message, Gio.DBusSendMessageFlags.NONE)
    a11y.flush_sync(None)


def differing(window, expected):
    """The fields, by name, that do not hold what they should."""
    wrong = {}
    for name, value in expected.items():
        field = by_name(window, "text", name)
        got = None if field is None else text_of(field)
        if got != value:
            wrong[name] = got
    return wrong


def settled(wrong):
    deadline = time.monotonic() + TIMEOUT
    while wrong():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def action_index(accessible, names):
    action = accessible.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(offered):
        if name.lower() in names:
            return i
    raise Failure(f"{accessible.name!r} offers none of {names}: {offered}")


def do_action(accessible, names):
    check(accessible.queryAction().doAction(action_index(accessible, names)),
          f"{accessible.name!r}: action refused")


def type_into(accessible, text):
    # What an on-screen keyboard or a reader's typing does: replace the text.
    editable = accessible.queryEditableText()
    check(editable.setTextContents(text), f"{accessible.name!r}: text refused")
    check(text_of(accessible) == text, f"{accessible.name!r} holds {text_of(accessible)!r}")


def speech(accessible):
    """What a screen reader says on reaching the field: name, role, value."""
    return (f"{accessible.name}, {accessible.getRoleName()}, {text_of(accessible)!r}"
            f" — {accessible.description}")


def pump(seconds):
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


# --- the test ------------------------------------------------------------

def run(binary, procs, tmp):
    cases = load_cases(os.environ.get("LOTSPLIT_WORKED_EXAMPLES"))
    if not os.environ.get("DISPLAY"):
        os.environ["DISPLAY"] = start_xvfb(procs)
    a11y = session(procs, tmp)

    import gi
    gi.require_version("Atspi", "2.0")
    import pyatspi

    app_env = dict(os.environ, **PROGRAM_ENVIRONMENT, QT_QPA_PLATFORM="xcb")
    app_log = open(os.path.join(tmp, "app.log"), "w")
    program = procs.start([binary], env=app_env, stdout=app_log, stderr=app_log)

    def app():
        check(program.poll() is None, f"the program ended with {program.returncode}")
        return application_of(pyatspi, program.pid)

    application = wait_for("the program in the accessibility tree", app)
    window = wait_for("the window", lambda: by_name(app(), "frame", "Lotsplit"))

    # Every control a person uses or reads, by its name.
    amount = need(window, "text", "Amount purchased")
    price = need(window, "text", "Price")
    for name in cases[0]["expected"]:
        need(window, "text", name)
    calculate = need(window, "push button", "Calculate")
    need(window, "push button", "Clear")
    units = {u: need(window, "radio button", u) for u in ("Kilos", "Pounds", "Ounces")}
    need(window, "panel", "Weights")
    need(window, "menu item", "About")
    need(need(window, "menu bar", "").getChildAtIndex(0), "menu item", "File")
    check(units["Ounces"].getState().contains(pyatspi.STATE_CHECKED), "Ounces is not checked")
    check(text_of(amount) == "1" and text_of(price) == "0", "entries do not start at 1 and 0")

    heard = []  # accessible names announced as changed
    pyatspi.Registry.registerEventListener(lambda e: heard.append(e.source.name),
                                           "object:property-change:accessible-name")

    for case in cases:
        label = f"{case['unit']} {case['amount']} @ {case['price']}"
        type_into(amount, case["amount"])
        type_into(price, case["price"])
        radio = units[case["unit"]]
        do_action(radio, ("click", "press", "toggle"))
        wait_for(f"{case['unit']} checked",
                 lambda: radio.getState().contains(pyatspi.STATE_CHECKED) or None)
        heard.clear()
        if case["message"] is None:
            do_action(calculate, ("press", "click"))
        else:
            press_without_waiting(a11y, calculate, ("press", "click"))
            alert = wait_for("the message", lambda: top_level(app(), "alert"))
            texts = [a.name for a in walk(alert) if a.getRoleName() == "label"]
            check(case["message"] in texts, f"{label}: the message says {texts}")
            print(f"{label}: an alert named {alert.name!r} says {texts}")
            # The breakdown is already written behind the box.
            wrong = differing(window, case["expected"])
            check(not wrong, f"{label}: the message came before the breakdown: {wrong}")
            do_action(need(alert, "push button", "OK"), ("press", "click"))
            wait_for("the message to close", lambda: None if top_level(app(), "alert") else True)

        # Every result field, found by the name it now has. A button's press
        # action clicks it a moment later (Qt animates the click).
        check(settled(lambda: differing(window, case["expected"])),
              f"{label}: fields differ: {differing(window, case['expected'])}")
        for row in set(OUNCE_ROWS + POUND_ROWS) - set(case["rows"]):
            check(by_name(window, "text", row + " weight") is None,
                  f"{label}: {row} weight still named so")
        for name in case["disabled"]:
            check(not need(window, "text", name).getState().contains(pyatspi.STATE_ENABLED),
                  f"{label}: {name} is not disabled")
        # A reader that keeps names hears of each rename.
        pump(0.3)
        renamed = {f"{r} {c}" for r in case["rows"][3:] for c in
                   ("weight", "base price", "pro price")}
        if case["renamed"]:
            check(renamed <= set(heard), f"{label}: renames heard: {heard}")
        else:
            check(not renamed & set(heard), f"{label}: renamed without a change: {heard}")
        print(f"{label}: {len(case['expected'])} fields read back from the tree")
        if case is cases[0]:
            print("What a screen reader hears (name, role, value — description):")
            for name in SPOKEN:
                print("  " + speech(need(window, "text", name)))

    do_action(need(window, "push button", "Clear"), ("press", "click"))
    check(settled(lambda: differing(window, {"Amount purchased": "1", "Price": "0",
                                             "Investment": "0", "Ounce weight": "0"})),
          "Clear through the tree did not reset the window")
    check(units["Ounces"].getState().contains(pyatspi.STATE_CHECKED), "Clear left Kilos checked")
    check(application.name == "Lotsplit", f"the application is named {application.name!r}")
    check(program.poll() is None, "the program ended during the test")
    program.terminate()
    program.wait(timeout=10)


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} BINARY", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    procs = Processes()
    tmp = tempfile.mkdtemp(prefix="lotsplit-a11y-")

    def on_signal(signum, _frame):
        raise SystemExit(128 + signum)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, on_signal)
    try:
        run(binary, procs, tmp)
        print("PASS")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        app_log = os.path.join(tmp, "app.log")
        if os.path.exists(app_log):
            sys.stderr.write(open(app_log).read())
        return 1
    finally:
        procs.stop_all()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
