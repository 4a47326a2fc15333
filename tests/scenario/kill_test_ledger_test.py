#!/usr/bin/env python3
"""The kill test's judgement (tools/kill_test/ledger.py): a restart that shows less than the game
had reported is caught, and a value the kill may have caught committed but unreported is not
taken for a loss."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from kill_test.ledger import Change, Ledger, Report  # noqa: E402


def report(frame, role="progress", level=3, sfx=0, lang=None, **probes):
    prefs = {"curLevel": level, "sfx_mute": sfx}
    if lang is not None:
        prefs["langue_code"] = lang
    return Report(frame=frame, role=role, prefs=prefs, probes=probes)


# A settings visit as the session scripts it: the sound switch at 80, the close (which stores the
# language in the middle row) at 176, a dump on either side of each.
CHANGES = [Change(80, "sfx_mute", "toggle"), Change(176, "langue_code", "choice")]
DUMPS = [2, 79, 82, 170, 175, 178, 400]


class RestartJudgement(unittest.TestCase):
    def judged(self, reports_before, restart, changes=CHANGES, dumps=DUMPS):
        ledger = Ledger()
        ledger.absorb(reports_before, changes, dumps)
        return [loss.key for loss in ledger.check_restart(1, restart)]

    def test_levels_never_go_back_and_settings_equal_the_last_report(self):
        before = [report(2, level=3, sfx=0, lang="fr"), report(400, level=4, sfx=1, lang="fr")]
        cases = [
            ("all kept", report(2, level=4, sfx=1, lang="fr"), []),
            ("a level further is fine", report(2, level=5, sfx=1, lang="fr"), []),
            ("the level went back", report(2, level=3, sfx=1, lang="fr"), ["curLevel"]),
            ("the level is gone", Report(2, "boot", {"sfx_mute": 1, "langue_code": "fr"}), ["curLevel"]),
            ("the sound switch went back", report(2, level=4, sfx=0, lang="fr"), ["sfx_mute"]),
            ("the language is gone", report(2, level=4, sfx=1), ["langue_code"]),
            ("everything is gone", Report(2, "boot", {}), ["curLevel", "sfx_mute", "langue_code"]),
        ]
        for name, restart, lost in cases:
            with self.subTest(name):
                self.assertEqual(self.judged(before, restart), lost)

    def test_a_change_after_the_last_report_may_or_may_not_have_been_kept(self):
        # Killed after the dump of frame 79: the sound switch (frame 80) may have been stored
        # before the kill, as the dump of frame 82 never came.
        before = [report(2, sfx=0), report(79, sfx=0)]
        for sfx in (0, 1):
            with self.subTest(sfx=sfx):
                self.assertEqual(self.judged(before, report(2, sfx=sfx)), [])
        # Killed after the dump of frame 82 reported it: only the new value will do.
        before.append(report(82, sfx=1))
        self.assertEqual(self.judged(before, report(2, sfx=0)), ["sfx_mute"])

    def test_a_change_beyond_the_next_scripted_dump_cannot_have_happened(self):
        # The close at 176 lies after the dump of frame 175, which never came: the game did not
        # get that far, so the language it would store does not excuse a different one.
        settings = {"settings": {"curLang": "de", "sfxMute": False, "noShake": False}}
        before = [report(2, lang="fr"), report(170, lang="fr", **settings)]
        self.assertEqual(self.judged(before, report(2, lang="de")), ["langue_code"])
        # After the dump of frame 175, the close may have stored the row in the middle.
        before.append(report(175, lang="fr", **settings))
        for lang in ("fr", "de"):
            with self.subTest(lang=lang):
                self.assertEqual(self.judged(before, report(2, lang=lang)), [])
        self.assertEqual(self.judged(before, report(2, lang="ja")), ["langue_code"])

    def test_a_run_killed_before_its_first_report_carries_the_expectation_to_the_next(self):
        ledger = Ledger()
        ledger.absorb([report(2, level=6, sfx=1, lang="it")], CHANGES, DUMPS)
        ledger.absorb([], CHANGES, DUMPS)  # killed at start-up
        self.assertEqual([x.key for x in ledger.check_restart(2, report(2, level=5, sfx=0, lang="it"))], ["curLevel", "sfx_mute"])

    def test_after_a_loss_the_session_goes_on_from_what_the_store_holds(self):
        ledger = Ledger()
        ledger.absorb([report(2, level=6)], CHANGES, DUMPS)
        shown = report(2, level=2)
        self.assertEqual(len(ledger.check_restart(1, shown)), 1)
        ledger.settle(shown)
        self.assertEqual(ledger.check_restart(2, report(2, level=2)), [])
        self.assertEqual(len(ledger.losses), 1)


class AppliedValues(unittest.TestCase):
    def test_the_settings_window_and_the_level_show_what_is_stored(self):
        open_as = lambda sfx_mute, lang, no_shake=False: {"settings": {"sfxMute": sfx_mute, "curLang": lang, "noShake": no_shake}}
        cases = [
            ("as stored", report(75, "settings-open", sfx=1, lang="fr", **open_as(True, "fr")), 0),
            ("the sound switch shows unmuted", report(75, "settings-open", sfx=1, lang="fr", **open_as(False, "fr")), 1),
            ("another language in the middle row", report(75, "settings-open", sfx=0, lang="fr", **open_as(False, "en_US")), 1),
            ("no language stored: any row", report(75, "settings-open", sfx=0, **open_as(False, "en_US")), 0),
            ("the vibration switch kept its image", report(75, "settings-open", sfx=0, **open_as(False, "en_US", True)), 1),
            ("the stored level is played", report(60, "level-start", level=7, **{"fight.levelNum": 7}), 0),
            ("another level is played", report(60, "level-start", level=7, **{"fight.levelNum": 1}), 1),
        ]
        for name, r, problems in cases:
            with self.subTest(name):
                self.assertEqual(len(Ledger().check_applied(1, r)), problems)


if __name__ == "__main__":
    unittest.main()
