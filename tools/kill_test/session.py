"""The scripted session of one game run, and where in it the kill comes.

Every run starts the release game headless on the virtual clock with the data folder the runs
share, and plays the same shape of session: start-up to the home window, sometimes the settings
window (sound, vibration, a new language by dragging the list), the level the player is on,
passed by the level checker's winning taps, the win window, and the quit. Dumps follow every
change, so the ledger knows what the game had reported when the kill came (see ledger.py).

A kill point is a kind and a place: what the killer waits for in the game's log (the anchor: a
dump of a given frame, or at start-up one of its steps) and a delay of at most a few milliseconds
after it, which spreads the kills over the frames that follow. Both come from a
random generator seeded by the session's seed and the point's number, so a point is the same
whatever the points before it did.
"""
import random
from dataclasses import dataclass, field

from kill_test.ledger import Change

# Window pixels of the controls at the default 1280 x 720.
HOME_SETTINGS = (1188, 85)
HOME_PLAY = (640, 540)
SOUND = (304, 265)
VIBRATION = (304, 407)
LANGUAGE_ROW = (860, 333)
CLOSE = (1082, 58)
BALL_TAP = (640, 360)

# Log lines of start-up, in the order they come: the renderer (before the store opens), the
# store opened, the level read (and written on a first start), the language read.
START_UP_STEPS = ("[Info] Graphics: ", "[Info] Preferences file ", "[Info] UserDataMgr.init", "[Info] @@@**********langueModel init")

KINDS = ("start-up", "mid-level", "in a window", "after a level change", "after a settings change", "during the quit")

MIN_LOOP_STAGE, MAX_LOOP_STAGE = 6, 18


def map_for_level(level):
    return level if level <= MAX_LOOP_STAGE else MIN_LOOP_STAGE


@dataclass
class Route:
    """A map's winning taps and when, counted from the frame play is pressed, the level is
    stored as passed and the win window is up."""

    map_id: int
    taps: list
    passed: int
    won: int


@dataclass
class Plan:
    point: int
    kind: str
    level: int
    actions: list = field(default_factory=list)
    roles: dict = field(default_factory=dict)  # dump frame -> role
    changes: list = field(default_factory=list)
    anchor: int = None  # the dump frame the kill waits for, or
    anchor_log: str = None  # the start of a log line it waits for
    delay: float = 0.0  # seconds after the anchor; None: no kill
    passed_at: int = 0  # the frame the level is stored as passed

    def dump(self, frame, role):
        if frame not in self.roles:
            self.actions.append({"frame": frame, "do": "dump", "path": dump_name(frame)})
        self.roles.setdefault(frame, role)

    def tap(self, frame, xy, what="tap"):
        self.actions.append({"frame": frame, "do": what, "x": xy[0], "y": xy[1]})

    def script(self):
        # Within a frame the dump comes before the quit: the quit's dump is its last report.
        order = {"dump": 1, "quit": 2}
        return sorted(self.actions, key=lambda a: (a["frame"], order.get(a["do"], 0)))

    def describe(self):
        if self.delay is None:
            return f"{self.kind}, level {self.level}, no kill"
        where = f"after {self.anchor_log!r}" if self.anchor is None else f"after frame {self.anchor} ({self.roles[self.anchor]})"
        where = f"{self.delay * 1000:.2f} ms {where}"
        return f"{self.kind}, level {self.level}, {where}"


def dump_name(frame):
    return f"f{frame:05d}.json"


def kinds_for(seed, count):
    """Every kind as often as the others, in an order the seed decides."""
    kinds = [KINDS[i % len(KINDS)] for i in range(count)]
    random.Random(f"kinds:{seed}").shuffle(kinds)
    return kinds


def plan_run(rng, point, kind, level, route):
    p = Plan(point=point, kind=kind, level=level)
    p.dump(2, "boot")

    window = rng.choice(("settings", "win")) if kind == "in a window" else None
    visit = kind == "after a settings change" or window == "settings" or rng.random() < 0.5
    play = 30
    setting_dumps = []  # (the dump before a stored change, the dump after it)
    if visit:
        s = 30
        p.tap(s, HOME_SETTINGS)
        # The list has moved to the language in use 0.5 s after the window opened.
        p.dump(s + 45, "settings-open")
        sound, vibration, language = rng.random() < 0.6, rng.random() < 0.5, rng.random() < 0.6
        if not (sound or vibration or language):
            sound = True
        if sound:
            p.dump(s + 49, "before-change")
            p.tap(s + 50, SOUND)
            p.changes.append(Change(s + 50, "sfx_mute", "toggle"))
            p.dump(s + 52, "after-change")
            setting_dumps.append((s + 49, s + 52))
        if vibration:
            p.tap(s + 56, VIBRATION)
            p.dump(s + 58, "after-change")
            setting_dumps.append((s + 58, s + 58))  # nothing is stored: only the kill after it
        if language:
            # A drag of one to four rows up or down; the list runs on by inertia and settles.
            step = rng.choice((-1, 1)) * rng.randint(4, 16)
            x, y = LANGUAGE_ROW
            p.tap(s + 62, (x, y), "down")
            for i in range(1, 9):
                p.tap(s + 62 + i, (x, y + step * i), "drag")
            p.tap(s + 71, (x, y + step * 8), "up")
        p.dump(s + 140, "settings-settled")
        # Close stores the language in the middle row.
        p.dump(s + 145, "before-change")
        p.tap(s + 146, CLOSE)
        p.changes.append(Change(s + 146, "langue_code", "choice"))
        p.dump(s + 148, "after-change")
        if language:
            setting_dumps.append((s + 145, s + 148))
        play = s + 192  # a multiple of six: the physics steps keep the phase the checker played in

    p.tap(play, HOME_PLAY)
    p.dump(play + 30, "level-start")
    for f in route.taps:
        p.tap(play + f, BALL_TAP)
    for f in range(play + 120, play + route.passed - 1, 120):
        p.dump(f, "progress")
    p.passed_at = play + route.passed
    p.dump(p.passed_at - 1, "before-pass")
    p.dump(p.passed_at, "passed")
    p.dump(play + route.won + 10, "win")
    quit_frame = play + route.won + 40
    p.dump(quit_frame, "quit")
    p.actions.append({"frame": quit_frame, "do": "quit"})

    if kind == "start-up":
        p.anchor_log, p.delay = rng.choice(START_UP_STEPS), rng.uniform(0, 0.003)
    elif kind == "mid-level":
        p.anchor, p.delay = play + rng.randint(40, route.passed - 5), rng.uniform(0, 0.002)
    elif kind == "in a window":
        if window == "settings":
            p.anchor = rng.randint(30 + 46, 30 + 139)
        else:
            p.anchor = rng.randint(play + route.won + 1, quit_frame - 2)
        p.delay = rng.uniform(0, 0.001)
    elif kind in ("after a level change", "after a settings change"):
        # Half of these wait for the dump just before the change and land in its commit (a frame
        # that stores a value takes about a millisecond) or soon after; half for the dump after it.
        before, after = (p.passed_at - 1, p.passed_at) if kind == "after a level change" else rng.choice(setting_dumps)
        if rng.random() < 0.5 and before != after:
            p.anchor, p.delay = before, rng.uniform(0, 0.0015)
        else:
            p.anchor, p.delay = after, rng.uniform(0, 0.0005)
    else:  # during the quit, which takes a few milliseconds
        p.anchor, p.delay = quit_frame, rng.uniform(0, 0.004)
    if p.anchor is not None:
        p.dump(p.anchor, "anchor")
    return p
