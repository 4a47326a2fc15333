"""One run of the game under a script, ended by SIGKILL at its kill point or by its own quit."""
import json
import os
import signal
import subprocess
import threading
import time
from dataclasses import dataclass, field

from kill_test.ledger import Report
from kill_test.session import dump_name


def game_env():
    return dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


@dataclass
class Outcome:
    killed: bool  # the SIGKILL reached a running game
    exit_code: int
    hung: bool = False  # neither its kill nor its quit ended it in time
    log: list = field(default_factory=list)
    reports: list = field(default_factory=list)
    unreadable: list = field(default_factory=list)  # dump files that exist but do not parse


def run(game, data_dir, out_dir, plan, timeout=120):
    os.makedirs(out_dir, exist_ok=True)
    script = os.path.join(out_dir, "run.jsonl")
    with open(script, "w") as f:
        f.write("\n".join(json.dumps(a) for a in plan.script()) + "\n")
    dump_line = None if plan.anchor is None else os.sep + dump_name(plan.anchor)

    def is_anchor(line):
        if dump_line:
            return line.startswith("[Info] automation: state dump ") and line.rstrip().endswith(dump_line)
        return bool(plan.anchor_log) and line.startswith(plan.anchor_log)

    seen_anchor = threading.Event()
    log = []

    proc = subprocess.Popen([game, "--headless", "--fixed-dt", "--data-dir", data_dir, "--script", script, "--out-dir", out_dir],
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace", env=game_env())

    def read():
        for line in proc.stdout:
            log.append(line.rstrip("\n"))
            if is_anchor(line):
                seen_anchor.set()
        seen_anchor.set()  # the game ended before its anchor: nothing more to wait for

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    if plan.delay is not None:  # else the run ends with its script's quit
        seen_anchor.wait(timeout)
        time.sleep(plan.delay)  # where after the anchor the kill lands, not a wait for anything
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
    hung = False
    try:
        code = proc.wait(timeout)
    except subprocess.TimeoutExpired:
        hung = True
        proc.kill()
        code = proc.wait()
    reader.join(timeout)

    outcome = Outcome(killed=code == -signal.SIGKILL and not hung, exit_code=code, hung=hung, log=log)
    for frame in sorted(plan.roles):
        path = os.path.join(out_dir, dump_name(frame))
        if not os.path.exists(path):
            continue
        try:
            with open(path) as f:
                probes = json.load(f)["probes"]
        except (OSError, ValueError, KeyError) as e:
            outcome.unreadable.append(f"{path}: {e}")
            continue
        outcome.reports.append(Report(frame=frame, role=plan.roles[frame], prefs=probes.get("preferences") or {}, probes=probes))
    return outcome
