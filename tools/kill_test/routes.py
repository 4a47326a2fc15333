"""Each map's winning taps from the level checker, and when a run that presses play on a given
frame has the level stored as passed, found once per map by a run of its own (with dumps on every
frame near the end) in a data folder of its own."""
import json
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

from kill_test.game import game_env
from kill_test.session import HOME_PLAY, BALL_TAP, Route, dump_name

PLAY = 30  # a multiple of six, like every run's play frame


class RouteError(Exception):
    pass


def find_route(checker, game, work, map_id):
    folder = os.path.join(work, f"map{map_id}")
    os.makedirs(folder, exist_ok=True)
    taps_file = os.path.join(folder, "checker.jsonl")
    done = subprocess.run([checker, "--script", taps_file, str(map_id)], capture_output=True, text=True)
    if done.returncode != 0:
        raise RouteError(f"the level checker found no way through map {map_id}: {done.stdout.strip()} {done.stderr.strip()}")
    rows = [json.loads(line) for line in open(taps_file) if line.startswith("{")]
    taps = [r["frame"] for r in rows if r["do"] == "tap"]
    won = next(r["frame"] for r in rows if r["do"] == "dump")

    first = taps[-1] if taps else 0
    script = [{"frame": PLAY, "do": "tap", "x": HOME_PLAY[0], "y": HOME_PLAY[1]}]
    script += [{"frame": PLAY + f, "do": "tap", "x": BALL_TAP[0], "y": BALL_TAP[1]} for f in taps]
    script += [{"frame": f, "do": "dump", "path": dump_name(f)} for f in range(PLAY + first, PLAY + won + 1)]
    script.append({"frame": PLAY + won + 1, "do": "quit"})
    script.sort(key=lambda a: a["frame"])
    run_file = os.path.join(folder, "calibrate.jsonl")
    with open(run_file, "w") as out:
        out.write("\n".join(json.dumps(a) for a in script) + "\n")
    out_dir = os.path.join(folder, "out")
    os.makedirs(out_dir, exist_ok=True)
    done = subprocess.run([game, "--headless", "--fixed-dt", "--level", str(map_id), "--data-dir", os.path.join(folder, "data"),
                           "--script", run_file, "--out-dir", out_dir], capture_output=True, text=True, env=game_env())
    if done.returncode != 0:
        raise RouteError(f"the calibration run of map {map_id} failed ({done.returncode}): {done.stderr[-2000:]}")
    for f in range(PLAY + first, PLAY + won + 1):
        with open(os.path.join(out_dir, dump_name(f))) as d:
            if json.load(d)["probes"]["preferences"].get("curLevel") == map_id + 1:
                return Route(map_id=map_id, taps=taps, passed=f - PLAY, won=won)
    raise RouteError(f"map {map_id}: the checker's taps, played from the home window, do not pass the level")


class Routes:
    """Routes found on worker threads, a few maps ahead of the level being played."""

    def __init__(self, checker, game, work, ahead=3):
        self._args = (checker, game, work)
        self._pool = ThreadPoolExecutor(max_workers=ahead)
        self._futures = {}
        self._ahead = ahead

    def _want(self, map_id):
        if map_id not in self._futures:
            self._futures[map_id] = self._pool.submit(find_route, *self._args, map_id)

    def get(self, map_id):
        for m in range(map_id, min(map_id + self._ahead, 18) + 1):
            self._want(m)
        return self._futures[map_id].result()

    def close(self):
        self._pool.shutdown(wait=False, cancel_futures=True)
