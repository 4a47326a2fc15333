"""Each map's winning taps from the level checker, and when a run that presses play on a given
frame has the level stored as passed, found once per map by a run of its own (with dumps on every
frame near the end) in a data folder of its own."""
import json
import os
import subprocess
import threading
from concurrent.futures import ThreadPoolExecutor

from kill_test.game import game_env
from kill_test.session import HOME_PLAY, BALL_TAP, Route, dump_name

PLAY = 30  # a multiple of six, like every run's play frame


class RouteError(Exception):
    pass


class Children:
    """The processes started for routes, so that a session that ends stops those still running."""

    def __init__(self):
        self._lock = threading.Lock()
        self._running = set()
        self._stopped = False

    def run(self, args, **kw):
        with self._lock:
            if self._stopped:
                raise RouteError("stopped")
            proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
            self._running.add(proc)
        try:
            out, err = proc.communicate()
        finally:
            with self._lock:
                self._running.discard(proc)
        return subprocess.CompletedProcess(args, proc.returncode, out, err)

    def stop(self):
        with self._lock:
            self._stopped = True
            for proc in self._running:
                proc.kill()


def find_route(children, checker, game, work, map_id):
    folder = os.path.join(work, f"map{map_id}")
    os.makedirs(folder, exist_ok=True)
    taps_file = os.path.join(folder, "checker.jsonl")
    done = children.run([checker, "--script", taps_file, str(map_id)])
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
    done = children.run([game, "--headless", "--fixed-dt", "--level", str(map_id), "--data-dir", os.path.join(folder, "data"),
                         "--script", run_file, "--out-dir", out_dir], env=game_env())
    if done.returncode != 0:
        raise RouteError(f"the calibration run of map {map_id} failed ({done.returncode}): {done.stderr[-2000:]}")
    for f in range(PLAY + first, PLAY + won + 1):
        with open(os.path.join(out_dir, dump_name(f))) as d:
            if json.load(d)["probes"]["preferences"].get("curLevel") == map_id + 1:
                return Route(map_id=map_id, taps=taps, passed=f - PLAY, won=won)
    raise RouteError(f"map {map_id}: the checker's taps, played from the home window, do not pass the level")


class Routes:
    """Routes found on worker threads, the next map's while the level before it is played."""

    def __init__(self, checker, game, work, ahead=2):
        self._children = Children()
        self._args = (self._children, checker, game, work)
        self._pool = ThreadPoolExecutor(max_workers=ahead)
        self._futures = {}
        self._ahead = ahead

    def _want(self, map_id):
        if map_id not in self._futures:
            self._futures[map_id] = self._pool.submit(find_route, *self._args, map_id)

    def get(self, map_id):
        for m in range(map_id, min(map_id + self._ahead - 1, 18) + 1):
            self._want(m)
        return self._futures[map_id].result()

    def close(self):
        self._children.stop()
        self._pool.shutdown(wait=True, cancel_futures=True)
