"""What the player has reached, as the game reported it, and what a restart must show.

The preference store commits every set in its own transaction before the set returns, so a
value the game has shown in a state dump (its "preferences" probe reads the store) is on disk
and must survive a SIGKILL that comes after the dump was written. Dumps are written whole, at the
end of their frame, on the main thread: a dump that exists tells everything the game had done up
to its frame, and the game cannot have run past the frame of the next dump its script asks for.

So after a kill the values a restart may show are:
- curLevel: at least the highest level any dump showed (levels never go back);
- each setting: the value of the last dump, or the value of a change the script makes between
  that dump and the next one (the kill may have landed after the change was committed but
  before it was reported). The script leaves a dump between two changes of one setting.

The vibration switch is not in here: the game keeps nothing of it (its image resets on each open
of the settings window), so no value of it can be lost.
"""
from dataclasses import dataclass, field

LEVEL = "curLevel"
SETTINGS = ("sfx_mute", "langue_code")
ABSENT = None  # a key the store does not hold


@dataclass
class Report:
    """One state dump: its frame, the role the session gave it, the store and the other probes."""

    frame: int
    role: str
    prefs: dict
    probes: dict = field(default_factory=dict)


@dataclass
class Change:
    """A settings change the session makes: the frame of its tap and how it derives its value
    from the state just before ("toggle" an integer flag, or "choice": the language in the
    settings window's middle row)."""

    frame: int
    key: str
    how: str

    def value_after(self, report):
        if self.how == "toggle":
            return 0 if report.prefs.get(self.key, 0) == 1 else 1
        settings = report.probes.get("settings") or {}
        choice = settings.get("curLang") or ""
        # An empty choice stores nothing; the same language stores nothing new.
        return choice if choice else ABSENT


@dataclass
class Loss:
    point: int
    key: str
    expected: str
    seen: object

    def __str__(self):
        return f"point {self.point}: {self.key} is {self.seen!r} after the restart; expected {self.expected}"


class Ledger:
    def __init__(self):
        self.level = None  # the highest level a dump showed
        self.allowed = {}  # setting -> the values a restart may show; unknown until a dump
        self.losses = []
        self.mismatches = []  # a stored value the game did not apply
        self.judged = 0  # restarts whose first dump was judged
        self.applied_checks = 0  # settings windows and level starts compared with the store

    def current_level(self):
        return self.level or 1

    def check_restart(self, point, first):
        """Judges the first dump after a restart against what was reached before it."""
        lost = []
        self.judged += 1
        seen = first.prefs.get(LEVEL, ABSENT)
        if self.level is not None and (seen is ABSENT or seen < self.level):
            lost.append(Loss(point, LEVEL, f"at least {self.level}", seen))
        for key, values in self.allowed.items():
            seen = first.prefs.get(key, ABSENT)
            if seen not in values:
                lost.append(Loss(point, key, " or ".join(repr(v) for v in sorted(values, key=repr)), seen))
        self.losses += lost
        return lost

    def check_applied(self, point, report):
        """A stored value the game shows differently is reported too (it is as good as lost)."""
        problems = []
        prefs, probes = report.prefs, report.probes
        self.applied_checks += report.role in ("settings-open", "level-start")
        if report.role == "settings-open":
            shown = probes.get("settings") or {}
            if shown.get("sfxMute") != (prefs.get("sfx_mute") == 1):
                problems.append(f"the sound switch shows muted={shown.get('sfxMute')} but sfx_mute is {prefs.get('sfx_mute')!r}")
            if "langue_code" in prefs and shown.get("curLang") != prefs["langue_code"]:
                problems.append(f"the language list shows {shown.get('curLang')!r} but langue_code is {prefs['langue_code']!r}")
            if shown.get("noShake") is not False:
                problems.append(f"the vibration switch opens as noShake={shown.get('noShake')}, not its package state")
        if report.role == "level-start" and probes.get("fight.levelNum") != prefs.get(LEVEL):
            problems.append(f"level {probes.get('fight.levelNum')} is played but curLevel is {prefs.get(LEVEL)!r}")
        self.mismatches += [f"point {point}: {p}" for p in problems]
        return problems

    def absorb(self, reports, changes, dump_frames):
        """Takes in one run's dumps (in frame order), then what its kill may have left unreported:
        the changes scripted after the last dump and no later than the next dump the script asks
        for (`dump_frames`, every dump frame of the run)."""
        if not reports:
            return  # killed before its first dump: nothing new was reached or changed
        for r in reports:
            level = r.prefs.get(LEVEL, ABSENT)
            if level is not ABSENT:
                self.level = level if self.level is None else max(self.level, level)
            for key in SETTINGS:
                self.allowed[key] = {r.prefs.get(key, ABSENT)}
        last = reports[-1]
        later = [f for f in dump_frames if f > last.frame]
        horizon = min(later) if later else float("inf")
        for c in changes:
            if last.frame < c.frame <= horizon:
                value = c.value_after(last)
                if value is not ABSENT:
                    self.allowed.setdefault(c.key, set()).add(value)

    def settle(self, first):
        """After a loss the session goes on from what the store holds now."""
        for key in SETTINGS:
            self.allowed[key] = {first.prefs.get(key, ABSENT)}
        level = first.prefs.get(LEVEL, ABSENT)
        self.level = None if level is ABSENT else level
