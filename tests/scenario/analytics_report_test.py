#!/usr/bin/python3
"""tools/analytics-report on small hand-made events files: how attempts, revives, deaths and the
map loop are read from the events, and what bad input gets. (The figures of a real run are
checked against a soak in tests/scenario/soak/analytics_report_test.cpp.)"""
import json
import os
import subprocess
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
REPORT = os.path.join(ROOT, "tools", "analytics-report")


def ev(name, **params):
    return json.dumps({"event": name, "params": params})


def start(level):
    return ev("game_start", game_stage=level)


def fail(level, deaths):
    return ev("game_fail", game_stage=level, game_time=10, dead_pos=deaths)


def end(level, deaths="", failed=0, skip=0, time=20):
    return ev("game_end", game_stage=level, fail=failed, game_time=time, skip=skip, dead_count=0, dead_pos=deaths)


SESSION = ev("session_start")

# A player whose first level ended before analytics had started; who then died on level 2,
# revived, died again and skipped it; gave up level 3 once and passed it after a revive.
PLAYER_A = [
    SESSION, end(1, time=30),
    start(2), fail(2, "3,3,3,"), fail(2, "3,3,3,4,4,4,"), end(2, "3,3,3,4,4,4,", failed=1, skip=1),
    start(3), fail(3, "5,5,5,"), end(3, "5,5,5,", failed=1),
    "{not json",
    start(3), fail(3, "2,2,2,"), end(3, "2,2,2,", time=40),
    ev("ad_request", source="admob", unit="ggo_video_1"), ev("ad_loaded", source="admob", unit="ggo_video_1", load_sec=1.5),
    ev("ad_showed", source="admob", unit="ggo_video_1", scene="scn_video_relive", group="grp_video"),
    ev("ad_paid", source="admob", unit="ggo_video_1", adType=2, paidType=1, paidValue=0.5),
    ev("ad_request", source="admob", unit="ggo_itst_1"),
    ev("ad_paid", source="admob", unit="ggo_itst_1", adType=1, paidType=1, paidValue=0.25),
    ev("firebase_error", firebase_error=2, firebase_error_value="<script>alert(1)</script>",
       firebase_error_event="<script>alert(1)</script>"),
]
# A player past the last map: levels 19 and 20 play maps 6 and 7; a new run started on level 25
# plays map 6 again, and is still on its lost window when the file ends.
PLAYER_B = [
    SESSION, start(18), end(18), start(19), end(19), start(20), end(20),
    SESSION, start(25), fail(25, "1,1,1,"),
    ev("game_start", game_stage="x"),
]


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.a = self.write("a/analytics.jsonl", PLAYER_A)
        self.b = self.write("data/b/analytics.jsonl", PLAYER_B)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, lines):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def report(self, *args):
        return subprocess.run([REPORT, *args], capture_output=True, text=True, cwd=self.dir, timeout=120)

    def figures(self, *paths):
        out = os.path.join(self.dir, "figures.json")
        run = self.report("--json", out, *paths)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out) as f:
            return json.load(f), run.stderr


class Figures(Fixture):
    def test_attempts_outcomes_and_revives_come_from_the_level_events(self):
        f, _ = self.figures(self.dir, self.a)  # a file named again within its folder is read once
        self.assertEqual(f["totals"], {"players": 2, "sessions": 3, "attempts": 8, "attempts_without_start": 1, "deaths": 15})
        levels = {row["level"]: row for row in f["levels"]}
        self.assertEqual({k: levels[3][k] for k in ("attempts", "players", "passes", "give_ups", "skips", "revives")},
                         {"attempts": 2, "players": 1, "passes": 1, "give_ups": 1, "skips": 0, "revives": 1})
        self.assertEqual((levels[1]["passes"], levels[1]["pass_time"]["median"]), (1, 30))
        self.assertEqual((levels[2]["skips"], levels[2]["revives"]), (1, 1))
        self.assertEqual(levels[25]["unfinished"], 1)
        self.assertEqual(f["ads"]["rewarded"], {"revive_videos": 1, "revives": 2, "skip_videos": 0, "skips": 1})

    def test_deaths_are_counted_once_per_attempt_on_the_map_each_level_played(self):
        f, _ = self.figures(self.dir)
        maps = {m["map_id"]: m for m in f["maps"]}
        self.assertEqual(sorted(maps), [1, 2, 3, 6, 7, 18])
        self.assertEqual(maps[2]["deaths_per_circle"], [[3, 3], [4, 3]])
        self.assertEqual(maps[2]["deadliest"], {"circle": 3, "deaths": 3}, "a tie names the lower circle")
        self.assertEqual(maps[3]["deaths_per_circle"], [[2, 3], [5, 3]])
        # Level 19 after 18, and level 25 at the start of a run: both map 6.
        self.assertEqual((maps[6]["attempts"], maps[6]["passes"], maps[6]["deaths_per_circle"]), (2, 1, [[1, 3]]))
        self.assertEqual(maps[7]["attempts"], 1)

    def test_ads_per_format_and_paid_value_per_hundred_attempts(self):
        f, _ = self.figures(self.dir)
        formats = {row["format"]: row for row in f["ads"]["formats"]}
        self.assertEqual((formats["reward.video"]["requests"], formats["reward.video"]["fill_rate"]), (1, 1.0))
        self.assertEqual((formats["interstitial"]["requests"], formats["interstitial"]["fill_rate"]), (1, 0.0))
        self.assertEqual(f["ads"]["shows"], [{"format": "reward.video", "scene": "scn_video_relive", "shows": 1}])
        self.assertAlmostEqual(f["ads"]["paid_per_100_attempts"], 100 * 0.75 / 8)

    def test_bad_lines_are_named_and_skipped(self):
        f, stderr = self.figures(self.a, self.b)
        self.assertEqual([(os.path.basename(os.path.dirname(s["file"])), s["line"]) for s in f["skipped_lines"]], [("a", 10), ("b", 11)])
        self.assertIn(f"{self.a}:10: not a JSON object, skipped", stderr)
        self.assertIn(f'{self.b}:11: game_start: game_stage is "x", not a whole number, skipped', stderr)


class Page(Fixture):
    def test_the_page_is_self_contained_and_escapes_what_the_events_say(self):
        out = os.path.join(self.dir, "report.html")
        run = self.report("--html", out, self.dir)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out, encoding="utf-8") as f:
            page = f.read()
        self.assertEqual(page.count('src="data:image/png;base64,'), 4 + 6, "four charts and six maps")
        self.assertNotIn("<script", page)
        self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt;", page)
        self.assertIn("DROPPED: event name invalid (firebase_error 2)", page)
        self.assertIn("Deadliest circle: <b>circle 3</b>", page)

    def test_a_missing_map_file_leaves_its_picture_out(self):
        maps = os.path.join(self.dir, "maps")
        os.mkdir(maps)
        out = os.path.join(self.dir, "report.html")
        run = self.report("--html", out, "--maps", maps, self.a)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(f"cannot read {maps}/map2.json", run.stderr)
        with open(out, encoding="utf-8") as f:
            self.assertIn("No picture: cannot read", f.read())


class BadInput(Fixture):
    def test_errors_get_a_message_and_no_traceback(self):
        missing = os.path.join(self.dir, "nowhere")
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty)
        cases = [
            (["--json", "out.json", missing], 1, f"analytics-report: {missing}: no such file or folder"),
            (["--html", "out.html", empty], 1, f"analytics-report: {empty}: no analytics.jsonl in this folder or below it"),
            (["--html", "no/such/folder/out.html", self.a], 1, "analytics-report: cannot write"),
            (["--json", "out.json", "--ad-config", missing, self.a], 1, f"cannot read the ad configuration {missing}"),
            (["--html", "out.html"], 2, "--html and --json need the events files or folders to read"),
            ([missing], 1, f"analytics-report: {missing}: no such file or folder"),
        ]
        for args, code, message in cases:
            run = self.report(*args)
            self.assertEqual(run.returncode, code, args)
            self.assertIn(message, run.stderr, args)
            self.assertNotIn("Traceback", run.stderr, args)

    def test_the_text_report_stays_the_default(self):
        run = self.report(self.a)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(f"{self.a}: 18 events of 8 names, 1 dropped, 0 user property sets", run.stdout)
        self.assertIn("DROPPED: event name invalid (firebase_error 2)", run.stdout)
        self.assertIn("1 line(s) not a JSON object, skipped: 10", run.stdout)


if __name__ == "__main__":
    unittest.main()
