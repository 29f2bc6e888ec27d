#!/usr/bin/python3
"""Reads the program's accessibility tree through AT-SPI and checks the names of its controls.

usage: accessibility_tree.py PID LANGUAGE WINDOW
LANGUAGE is one of as-written, en, zh_Hant: the names expected. WINDOW is main (the game's window) or
record (the practice record, open beside it). Exits 0 when every name is there, 1 naming what is not.
"""
import signal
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
    },
    "en": {
        "level": "Level", "up": "Raise the level", "down": "Lower the level", "stage": "Play area",
        "readouts": ["Time", "Letters", "Accuracy", "Speed"], "buttons": ["Start", "Stop"],
        "record": "Practice record", "record_buttons": ["Export CSV…", "Close"],
        "charts": ["Chart of the speed per round", "Chart of the accuracy per round", "Hit rate of each key"],
    },
    "zh_Hant": {
        "level": "練習級別", "up": "升高級別", "down": "降低級別", "stage": "遊戲區",
        "readouts": ["練習時間", "練習字數", "正確率", "速度"], "buttons": ["開始", "停止"],
        "record": "練習記錄", "record_buttons": ["匯出 CSV…", "關閉"],
        "charts": ["每輪速度圖", "每輪正確率圖", "每個鍵的擊中率"],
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


def main(argv):
    if len(argv) != 4 or argv[2] not in NAMES or argv[3] not in ("main", "record"):
        sys.exit(__doc__)
    pid, names, window = int(argv[1]), NAMES[argv[2]], argv[3]
    signal.alarm(60)  # a hung bus or program ends the check
    deadline = time.monotonic() + 30
    app = application(pid, deadline)
    if app is None:
        print("the program never appeared on the accessibility bus", file=sys.stderr)
        return 1
    check = check_main if window == "main" else check_record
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
