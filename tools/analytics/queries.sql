-- Every figure of the analytics report, as queries over the tables that store.py loads (one per
-- event kind, every row keyed by player_id and seq, its place in that player's events).
-- Each query is headed "-- name: NAME"; :last_level is the last level shown on its own (the
-- levels after it are counted together as level :last_level + 1).
-- Kept to SQL that analytical databases share: window functions, CASE, COALESCE, MOD, CAST,
-- no engine's own functions (docs/analytics.md).

-- name: tables
-- The tables derived from the events, made once before the figures are asked for.
-- Every level fact of every player in order, with its session (one begins at each
-- "session_start", once per run of the game) and its attempt. An attempt begins at its
-- "game_start", or, where none was recorded (a level played before analytics had started), at
-- the first level fact after a session's start or after the previous attempt's "game_end".
-- A lost window ("game_fail") was left by a revive when play went on: another lost window or a
-- pass came next.
CREATE TABLE level_event AS
WITH stream AS (
  SELECT player_id, seq, 'session' AS kind, CAST(NULL AS INTEGER) AS game_stage, CAST(NULL AS INTEGER) AS fail,
         CAST(NULL AS INTEGER) AS skip, CAST(NULL AS INTEGER) AS game_time
  FROM session_start
  UNION ALL SELECT player_id, seq, 'start', game_stage, NULL, NULL, NULL FROM game_start
  UNION ALL SELECT player_id, seq, 'end', game_stage, fail, skip, game_time FROM game_end
  UNION ALL SELECT player_id, seq, 'fail', game_stage, NULL, NULL, game_time FROM game_fail
), ordered AS (
  SELECT s.*,
         SUM(CASE WHEN kind = 'session' THEN 1 ELSE 0 END)
           OVER (PARTITION BY player_id ORDER BY seq ROWS UNBOUNDED PRECEDING) AS session_no,
         LAG(kind) OVER (PARTITION BY player_id ORDER BY seq) AS previous_kind,
         LEAD(kind) OVER (PARTITION BY player_id ORDER BY seq) AS next_kind,
         LEAD(fail) OVER (PARTITION BY player_id ORDER BY seq) AS next_fail
  FROM stream s
), opened AS (
  SELECT o.*,
         CASE WHEN kind = 'start' OR previous_kind IS NULL OR previous_kind IN ('end', 'session') THEN 1 ELSE 0 END AS opens
  FROM ordered o
  WHERE kind <> 'session'
)
SELECT player_id, seq, kind, game_stage, fail, skip, game_time, session_no,
       SUM(opens) OVER (PARTITION BY player_id ORDER BY seq ROWS UNBOUNDED PRECEDING) AS attempt_no,
       CASE WHEN kind = 'fail' AND (next_kind = 'fail' OR (next_kind = 'end' AND next_fail = 0)) THEN 1 ELSE 0 END AS revived
FROM opened;

-- One row per attempt: its level, how it ended, its play time (seconds, from its "game_end"),
-- the revives it took and the map it played. Levels 1 to 18 play maps 1 to 18; after that the
-- game goes round maps 6 to 18, starting at map 6 with the first level past 18 of each session.
CREATE TABLE attempt AS
WITH per_attempt AS (
  SELECT player_id, attempt_no, MIN(session_no) AS session_no, MAX(seq) AS last_seq,
         MIN(game_stage) AS level,
         MAX(CASE WHEN kind = 'start' THEN 1 ELSE 0 END) AS start_recorded,
         MAX(CASE WHEN kind = 'end' THEN 1 ELSE 0 END) AS ended,
         MAX(CASE WHEN kind = 'end' THEN fail END) AS fail,
         MAX(CASE WHEN kind = 'end' THEN skip END) AS skip,
         MAX(CASE WHEN kind = 'end' THEN game_time END) AS game_time,
         SUM(revived) AS revives
  FROM level_event
  GROUP BY player_id, attempt_no
)
SELECT p.*,
       CASE WHEN ended = 0 THEN 'unfinished' WHEN skip = 1 THEN 'skipped' WHEN fail = 1 THEN 'gave up' ELSE 'passed' END AS outcome,
       CASE WHEN level <= 18 THEN level
            ELSE 6 + CAST(MOD(level - MIN(CASE WHEN level > 18 THEN level END)
                                        OVER (PARTITION BY player_id, session_no), 13) AS INTEGER)
       END AS map_id
FROM per_attempt p;

-- Each life lost in an attempt, at the circle that had last caught the ball (its map object
-- number). The death list grows through an attempt, so its last level fact holds all of them.
CREATE TABLE attempt_death AS
SELECT a.player_id, a.attempt_no, a.level, a.map_id, d.position, d.circle_id
FROM attempt a
JOIN game_death d ON d.player_id = a.player_id AND d.seq = a.last_seq;

-- name: totals
SELECT (SELECT COUNT(*) FROM player) AS players,
       (SELECT COUNT(*) FROM session_start) AS sessions,
       (SELECT COUNT(*) FROM attempt) AS attempts,
       (SELECT COUNT(*) FROM attempt WHERE start_recorded = 0) AS attempts_without_start,
       (SELECT COUNT(*) FROM attempt_death) AS deaths;

-- name: levels
SELECT CASE WHEN level > :last_level THEN :last_level + 1 ELSE level END AS level,
       COUNT(*) AS attempts,
       COUNT(DISTINCT player_id) AS players,
       SUM(CASE WHEN outcome = 'passed' THEN 1 ELSE 0 END) AS passes,
       SUM(CASE WHEN outcome = 'gave up' THEN 1 ELSE 0 END) AS give_ups,
       SUM(CASE WHEN outcome = 'skipped' THEN 1 ELSE 0 END) AS skips,
       SUM(CASE WHEN outcome = 'unfinished' THEN 1 ELSE 0 END) AS unfinished,
       SUM(revives) AS revives
FROM attempt
GROUP BY CASE WHEN level > :last_level THEN :last_level + 1 ELSE level END
ORDER BY 1;

-- name: pass_times
-- Play time of every pass; the report takes medians and quartiles from them.
SELECT CASE WHEN level > :last_level THEN :last_level + 1 ELSE level END AS level, game_time
FROM attempt
WHERE outcome = 'passed' AND game_time IS NOT NULL
ORDER BY 1, 2;

-- name: maps
SELECT map_id,
       COUNT(*) AS attempts,
       COUNT(DISTINCT player_id) AS players,
       SUM(CASE WHEN outcome = 'passed' THEN 1 ELSE 0 END) AS passes
FROM attempt
GROUP BY map_id
ORDER BY map_id;

-- name: deaths
SELECT map_id, circle_id, COUNT(*) AS deaths
FROM attempt_death
GROUP BY map_id, circle_id
ORDER BY map_id, circle_id;

-- name: ad_formats
-- Requests, successful loads, failures and shows per ad format (the unit's, from the ad
-- configuration).
WITH unit_fact AS (
  SELECT unit, 'request' AS fact FROM ad_request
  UNION ALL SELECT unit, 'loaded' FROM ad_loaded
  UNION ALL SELECT unit, 'error' FROM ad_error WHERE unit <> ''
  UNION ALL SELECT unit, 'showed' FROM ad_showed
)
SELECT COALESCE(u.format, 'unknown') AS format,
       SUM(CASE WHEN f.fact = 'request' THEN 1 ELSE 0 END) AS requests,
       SUM(CASE WHEN f.fact = 'loaded' THEN 1 ELSE 0 END) AS loads,
       SUM(CASE WHEN f.fact = 'error' THEN 1 ELSE 0 END) AS errors,
       SUM(CASE WHEN f.fact = 'showed' THEN 1 ELSE 0 END) AS shows
FROM unit_fact f
LEFT JOIN ad_unit u ON u.unit = f.unit
GROUP BY COALESCE(u.format, 'unknown')
ORDER BY 1;

-- name: ad_shows
SELECT COALESCE(u.format, 'unknown') AS format, COALESCE(s.scene, '') AS scene, COUNT(*) AS shows
FROM ad_showed s
LEFT JOIN ad_unit u ON u.unit = s.unit
GROUP BY COALESCE(u.format, 'unknown'), COALESCE(s.scene, '')
ORDER BY 1, 2;

-- name: ad_scene_asks
-- What the game's asks of each ad scene came to: shown, or nothing ready to show.
SELECT scene,
       SUM(CASE WHEN reason = 'show' THEN 1 ELSE 0 END) AS shown,
       SUM(CASE WHEN reason = 'fail' THEN 1 ELSE 0 END) AS not_shown
FROM ad_scene_show
GROUP BY scene
ORDER BY scene;

-- name: ad_paid
SELECT COALESCE(u.format, 'unknown') AS format, COUNT(*) AS payments, SUM(p.paid_value) AS paid
FROM ad_paid p
LEFT JOIN ad_unit u ON u.unit = p.unit
GROUP BY COALESCE(u.format, 'unknown')
ORDER BY 1;

-- name: rewarded
-- Rewarded videos shown for a revive and for a skip, against the revives and skips they bought.
SELECT (SELECT COUNT(*) FROM ad_showed WHERE scene = 'scn_video_relive') AS revive_videos,
       (SELECT COALESCE(SUM(revives), 0) FROM attempt) AS revives,
       (SELECT COUNT(*) FROM ad_showed WHERE scene = 'scn_video_skip') AS skip_videos,
       (SELECT COUNT(*) FROM attempt WHERE outcome = 'skipped') AS skips;

-- name: dropped
SELECT what, code, COUNT(*) AS dropped
FROM dropped_event
GROUP BY what, code
ORDER BY MIN(player_id), MIN(seq);
