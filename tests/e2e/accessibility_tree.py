#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the program's accessibility tree through AT-SPI and checks the names of its controls.

usage: accessibility_tree.py PID LANGUAGE WINDOW
LANGUAGE is one of as-written, en, zh_Hant: the names expected. WINDOW is main (the game's window),
menu (the skin's system menu, open on it) or record (the practice record, open beside it). Exits 0 when every name is there, 1 naming what is not.
"""
import signal
import subprocess
import sys
import time

import pyatspi

# The names a player's screen reader says, in each language: literal, as the translations write them.
NAMES = {
    "as-written": {
        "level": "练习级别", "up": "升高级别", "down": "降低级别", "stage": "游戏区",
        "readouts": ["练习时间", "练习字数", "正确率", "速度"], "buttons": ["开始", "停止"],
        "record": "练习记录", "record_buttons": ["导出 CSV…", "关闭"],
        "charts": ["每轮速度图", "每轮正确率图", "每个键的击中率"],
        "menu": ["移动", "最小化", "关闭"],
    },
    "en": {
        "level": "Level", "up": "Raise the level", "down": "Lower the level", "stage": "Play area",
        "readouts": ["Time", "Letters", "Accuracy", "Speed"], "buttons": ["Start", "Stop"],
        "record": "Practice record", "record_buttons": ["Export CSV…", "Close"],
        "charts": ["Chart of the speed per round", "Chart of the accuracy per round", "Hit rate of each key"],
        "menu": ["Move", "Minimize", "Close"],
    },
    "zh_Hant": {
        "level": "練習級別", "up": "升高級別", "down": "降低級別", "stage": "遊戲區",
        "readouts": ["練習時間", "練習字數", "正確率", "速度"], "buttons": ["開始", "停止"],
        "record": "練習記錄", "record_buttons": ["匯出 CSV…", "關閉"],
        "charts": ["每輪速度圖", "每輪正確率圖", "每個鍵的擊中率"],
        "menu": ["移動", "最小化", "關閉"],
    },
}


def application(pid, deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index), depth + 1)


def labelled_by(node):
    return [relation.getTarget(0) for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0]


def find(nodes, name, roles=None):
    return [n for n in nodes if n.name == name and (roles is None or n.getRoleName() in roles)]


def check_main(nodes, names, problems):
    entries = find(nodes, names["level"], {"text", "entry"})
    if not entries:
        problems.append(f"no level box named {names['level']!r}")
    elif not any(label.name == names["level"] for label in labelled_by(entries[0])):
        problems.append("the level box is not labelled by its caption")
    for key in ("up", "down"):
        if not find(nodes, names[key], {"push button"}):
            problems.append(f"no spin button named {names[key]!r}")
    for caption in names["readouts"]:
        readouts = [n for n in find(nodes, caption, {"label"}) if labelled_by(n)]
        if not readouts:
            problems.append(f"no read-out named {caption!r} and labelled by its caption")
        elif not any(label.name.rstrip("：:") == caption for label in labelled_by(readouts[0])):
            problems.append(f"the read-out {caption!r} is labelled by another control")
    stage = find(nodes, names["stage"])
    if not stage:
        problems.append(f"no stage named {names['stage']!r}")
    elif not stage[0].description:
        problems.append("the stage has no description")
    for button in names["buttons"]:
        if not find(nodes, button, {"push button"}):
            problems.append(f"no button named {button!r}")


def check_record(nodes, names, problems):
    if not find(nodes, names["record"], {"frame", "window", "dialog", "filler"}):
        problems.append(f"no practice record window named {names['record']!r}")
    for button in names["record_buttons"]:
        if not find(nodes, button, {"push button"}):
            problems.append(f"no practice record button named {button!r}")
    for chart in names["charts"]:
        if not find(nodes, chart):
            problems.append(f"nothing in the practice record named {chart!r}")


def menu_items(keys, deadline):
    """Opens the menu with the keys (xdotool) and returns the names of its items. A popup menu is no child
    of the application in the tree: it is found as a screen reader finds it, by the focus its item gets."""
    from gi.repository import GLib

    found = []

    def on_event(event):
        source = event.source
        if source is not None and source.getRoleName() == "menu item" and event.detail1 == 1 and not found:
            menu = source.parent
            found.extend(menu.getChildAtIndex(i).name for i in range(menu.childCount))
            pyatspi.Registry.stop()

    presses = [0]

    def press():
        # Again every while until an item has the focus: Down alone moves on in a menu already open (its
        # first item may have had the focus before the listener was heard of), the keys again open one
        # that is not. Never Esc: on the game's window it closes the window.
        subprocess.run(["xdotool", "key", *(keys if presses[0] % 2 == 0 else ["Down"])], check=False)
        presses[0] += 1
        return not found

    def give_up():
        pyatspi.Registry.stop()
        return False

    for kind in ("object:state-changed:focused", "object:state-changed:selected"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.timeout_add(1500, press)
    GLib.timeout_add(int(max(deadline - time.monotonic(), 1) * 1000), give_up)
    pyatspi.Registry.start()
    return found


def check_menu(items, names, problems):
    # The mnemonic and the shortcut stay beside the text: "移动(M)", "Close\tAlt+F4".
    for item in names["menu"]:
        if not any(name.startswith(item) for name in items):
            problems.append(f"no system menu item {item!r} among {items}")


def main(argv):
    if len(argv) != 4 or argv[2] not in NAMES or argv[3] not in ("main", "menu", "record"):
        sys.exit(__doc__)
    pid, names, window = int(argv[1]), NAMES[argv[2]], argv[3]
    signal.alarm(60)  # a hung bus or program ends the check
    deadline = time.monotonic() + 30
    app = application(pid, deadline)
    if app is None:
        print("the program never appeared on the accessibility bus", file=sys.stderr)
        return 1
    if window == "menu":
        problems = []
        check_menu(menu_items(["alt+space", "Down"], deadline), names, problems)
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1 if problems else 0
    check = {"main": check_main, "record": check_record}[window]
    while True:
        problems = []
        check(list(walk(app)), names, problems)
        if not problems or time.monotonic() > deadline:
            break
        time.sleep(0.3)  # the tree fills in as the window is shown: read again until the deadline
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
