"""The analytics events files: where they are, what their lines hold, and the analytics
service's rules that the game's stand-in enforces.

Each installation of the game writes one "analytics.jsonl" in its writable data folder, one JSON
object per line (platform/sdk/firebase/analytics.h):
    {"event":"game_start","params":{"game_stage":3}}
    {"user_property":"loginDays","value":"2"}
One such file is one player.
"""
import json
import os

EVENTS_FILE = "analytics.jsonl"

# The analytics service's error codes, as the stand-in records them in "firebase_error" events.
RULES = {
    2: "event name invalid",
    3: "parameter name invalid",
    4: "parameter text longer than 100 characters",
    5: "more than 25 parameters",
    6: "user property name invalid",
    7: "user property value longer than 36 characters",
    8: "more than 25 user properties",
}


class InputError(Exception):
    """Input the report cannot use; the message is for the person who ran it."""


def rule_text(code):
    return RULES.get(code, f"error {code}")


def dropped_what(params):
    """What a "firebase_error" record says was dropped: the event's name, or the user property."""
    code = params.get("firebase_error")
    if code in (6, 7, 8):
        return f"user property {params.get('firebase_error_value', '')}"
    return str(params.get("firebase_error_event") or params.get("firebase_error_value") or "(a user property)")


def find_event_files(paths):
    """Every events file among `paths` (files as they are, folders searched all the way down),
    in a stable order. A path that is not there, or no events file anywhere, is an InputError."""
    found = []
    for path in paths:
        if os.path.isfile(path):
            found.append(path)
        elif os.path.isdir(path):
            here = []
            for folder, subfolders, files in os.walk(path):
                subfolders.sort()
                if EVENTS_FILE in files:
                    here.append(os.path.join(folder, EVENTS_FILE))
            if not here:
                raise InputError(f"{path}: no {EVENTS_FILE} in this folder or below it")
            found.extend(here)
        elif os.path.lexists(path):
            raise InputError(f"{path}: neither a file nor a folder")
        else:
            raise InputError(f"{path}: no such file or folder")
    if not found:
        raise InputError("no events file given")
    # A file named twice (as itself and within its folder) is still one player.
    unique = {}
    for path in found:
        unique.setdefault(os.path.realpath(path), path)
    return list(unique.values())


def read_records(path):
    """(records, bad): the file's JSON objects as (line number, object), and the numbers of the
    lines that are not JSON objects. An unreadable file is an InputError."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise InputError(f"cannot read {path}: {e.strerror}") from None
    records, bad = [], []
    for number, line in enumerate(lines, 1):
        if not line.strip():
            continue
        try:
            record = json.loads(line)
        except ValueError:
            bad.append(number)
            continue
        if isinstance(record, dict):
            records.append((number, record))
        else:
            bad.append(number)
    return records, bad


def shown_lines(numbers, most=10):
    return ", ".join(str(n) for n in numbers[:most]) + (" ..." if len(numbers) > most else "")
