"""The events of many players in one SQLite database: one table per event kind, each row keyed by
the player and the line it came from (its place in that player's order of events).

Only the load happens here; every figure is a query of queries.sql. The tables and queries keep
to SQL that analytical databases share (docs/analytics.md).
"""
import json
import os
import re
import sqlite3

from analytics import events

INT, REAL, TEXT = "INTEGER", "REAL", "TEXT"

# event name -> (table, [(column, parameter key, type)]). Every table also has player_id and seq.
TABLES = {
    "session_start": ("session_start", []),
    "game_start": ("game_start", [("game_stage", "game_stage", INT)]),
    "game_end": ("game_end", [("game_stage", "game_stage", INT), ("fail", "fail", INT), ("game_time", "game_time", INT),
                              ("skip", "skip", INT), ("dead_count", "dead_count", INT), ("dead_pos", "dead_pos", TEXT)]),
    "game_fail": ("game_fail", [("game_stage", "game_stage", INT), ("game_time", "game_time", INT), ("dead_pos", "dead_pos", TEXT)]),
    "ad_request": ("ad_request", [("source", "source", TEXT), ("unit", "unit", TEXT), ("game_name", "game_name", INT)]),
    "ad_loaded": ("ad_loaded", [("source", "source", TEXT), ("unit", "unit", TEXT), ("load_sec", "load_sec", REAL)]),
    "ad_error": ("ad_error", [("source", "source", TEXT), ("unit", "unit", TEXT), ("reason", "reason", TEXT)]),
    "ad_showed": ("ad_showed", [("source", "source", TEXT), ("unit", "unit", TEXT), ("load_sec", "load_sec", REAL),
                                ("game_name", "game_name", INT), ("scene", "scene", TEXT), ("ad_group", "group", TEXT)]),
    "ad_clicked": ("ad_clicked", [("source", "source", TEXT), ("unit", "unit", TEXT)]),
    "ad_close": ("ad_close", [("source", "source", TEXT), ("unit", "unit", TEXT), ("game_name", "game_name", INT)]),
    "ad_paid": ("ad_paid", [("source", "source", TEXT), ("unit", "unit", TEXT), ("ad_type", "adType", INT),
                            ("paid_type", "paidType", INT), ("paid_value", "paidValue", REAL)]),
    "ad_scene_show": ("ad_scene_show", [("reason", "reason", TEXT), ("scene", "scene", TEXT), ("game_name", "game_name", INT)]),
    "ad_check": ("ad_check", [("reason", "reason", TEXT), ("scene", "scene", TEXT)]),
    # What the stand-in dropped; "what" names it as the text report does (events.dropped_what).
    "firebase_error": ("dropped_event", [("code", "firebase_error", INT), ("what", None, TEXT)]),
}
# Parameters without which a record says nothing.
REQUIRED = {"game_stage"}
# Events with nothing the report reads beyond their name (screen_view, first_open, ...).
OTHER = ("other_event", [("name", None, TEXT)])
USER_PROPERTY = ("user_property", [("name", None, TEXT), ("value", None, TEXT)])
# One row per entry of a game_fail's or game_end's death list ("3,3,5,"): the circle's map
# object number and the entry's place in the list.
DEATH = ("game_death", [("position", None, INT), ("circle_id", None, INT)])
PLAYER = "CREATE TABLE player (player_id INTEGER PRIMARY KEY, path TEXT NOT NULL)"
# An ad unit's format, from the ad configuration.
AD_UNIT = "CREATE TABLE ad_unit (unit TEXT PRIMARY KEY, format TEXT NOT NULL)"


def _create(db, table, columns):
    cols = ", ".join(f"{name} {kind}" for name, _, kind in columns)
    db.execute(f"CREATE TABLE {table} (player_id INTEGER NOT NULL, seq INTEGER NOT NULL{', ' + cols if cols else ''})")


def _value(value, kind):
    """The parameter as its column's type; ValueError for one that cannot be."""
    if value is None:
        return None
    if kind == TEXT:
        return value if isinstance(value, str) else json.dumps(value)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise ValueError
    if kind == INT:
        if value != int(value):
            raise ValueError
        return int(value)
    return float(value)


DEATH_LIST = re.compile(r"^(-?\d+,)*$")


class Store:
    def __init__(self):
        self.db = sqlite3.connect(":memory:")
        self.db.execute(PLAYER)
        self.db.execute(AD_UNIT)
        for table, columns in list(TABLES.values()) + [OTHER, USER_PROPERTY, DEATH]:
            _create(self.db, table, columns)
        self.problems = []  # (path, line, what): input lines skipped

    def load_ad_config(self, path):
        """Unit formats from an ad configuration file ("units": [{"code", "format"}])."""
        try:
            with open(path, encoding="utf-8") as f:
                config = json.load(f)
            units = [(str(u["code"]), str(u["format"])) for u in config["units"]]
        except OSError as e:
            raise events.InputError(f"cannot read the ad configuration {path}: {e.strerror}") from None
        except (ValueError, KeyError, TypeError):
            raise events.InputError(f"{path}: not an ad configuration (a \"units\" list of codes and formats)") from None
        self.db.executemany("INSERT OR REPLACE INTO ad_unit VALUES (?, ?)", units)

    def load_file(self, path):
        player = self.db.execute("INSERT INTO player (path) VALUES (?)", (path,)).lastrowid
        records, bad = events.read_records(path)
        self.problems += [(path, n, "not a JSON object") for n in bad]
        for seq, record in records:
            problem = self._load_record(player, seq, record)
            if problem:
                self.problems.append((path, seq, problem))

    def _insert(self, table, player, seq, values):
        marks = ", ".join("?" * (len(values) + 2))
        self.db.execute(f"INSERT INTO {table} VALUES ({marks})", (player, seq, *values))

    def _load_record(self, player, seq, record):
        if "user_property" in record:
            value = record.get("value")
            self._insert(USER_PROPERTY[0], player, seq, (str(record["user_property"]), None if value is None else str(value)))
            return None
        name = record.get("event")
        if not isinstance(name, str):
            return "neither an event nor a user property"
        params = record.get("params", {})
        if not isinstance(params, dict):
            return f"{name}: its params are not an object"
        if name not in TABLES:
            self._insert(OTHER[0], player, seq, (name,))
            return None
        table, columns = TABLES[name]
        values = []
        for column, key, kind in columns:
            if key is None:  # the one derived column
                values.append(events.dropped_what(params))
                continue
            if key in REQUIRED and key not in params:
                return f"{name}: no {key}"
            try:
                values.append(_value(params.get(key), kind))
            except ValueError:
                return f"{name}: {key} is {json.dumps(params.get(key))}, not {'a whole number' if kind == INT else 'a number'}"
        deaths = params.get("dead_pos")
        if isinstance(deaths, str) and not DEATH_LIST.match(deaths):
            return f"{name}: dead_pos {json.dumps(deaths)} is not a list of circle numbers"
        self._insert(table, player, seq, values)
        if isinstance(deaths, str):
            for position, circle in enumerate(deaths.split(",")[:-1]):
                self._insert(DEATH[0], player, seq, (position, int(circle)))
        return None

    def run(self, sql):
        cursor = self.db.execute(sql)
        names = [d[0] for d in cursor.description]
        return [dict(zip(names, row)) for row in cursor.fetchall()]


def load_queries(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), "queries.sql")):
    """name -> SQL text of each query of the file, which heads each with "-- name: NAME"."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    queries, name, body = {}, None, []
    for line in text.splitlines():
        m = re.match(r"^-- name: (\w+)\s*$", line)
        if m:
            if name:
                queries[name] = "\n".join(body).strip()
            name, body = m.group(1), []
        elif name:
            body.append(line)
    if name:
        queries[name] = "\n".join(body).strip()
    return queries
