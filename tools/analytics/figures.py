"""The report's figures, from the queries of queries.sql over a loaded store: plain data (the
page draws them, --json writes them)."""
import statistics

from analytics import events
from analytics.store import load_queries

# Levels shown one by one; the ones after are counted together.
LAST_LEVEL_SHOWN = 30


def level_label(level):
    return f"{level}+" if level > LAST_LEVEL_SHOWN else str(level)


def spread(times):
    """Median and quartiles of a list of play times (seconds)."""
    if not times:
        return None
    if len(times) == 1:
        q1 = median = q3 = times[0]
    else:
        q1, median, q3 = statistics.quantiles(times, n=4, method="inclusive")
    return {"passes": len(times), "median": median, "q1": q1, "q3": q3, "fastest": min(times), "slowest": max(times)}


def ratio(part, whole):
    return part / whole if whole else None


def compute(store):
    q = load_queries()
    store.db.executescript(q["tables"])
    bind = {"last_level": LAST_LEVEL_SHOWN}

    def run(name):
        cursor = store.db.execute(q[name], bind if ":last_level" in q[name] else {})
        names = [d[0] for d in cursor.description]
        return [dict(zip(names, row)) for row in cursor.fetchall()]

    totals = run("totals")[0]
    times = {}
    for row in run("pass_times"):
        times.setdefault(row["level"], []).append(row["game_time"])
    levels = []
    for row in run("levels"):
        row["label"] = level_label(row["level"])
        row["pass_rate"] = ratio(row["passes"], row["attempts"])
        row["pass_time"] = spread(times.get(row["level"], []))
        levels.append(row)

    deaths = {}
    for row in run("deaths"):
        deaths.setdefault(row["map_id"], {})[row["circle_id"]] = row["deaths"]
    maps = []
    for row in run("maps"):
        per_circle = deaths.get(row["map_id"], {})
        row["deaths"] = sum(per_circle.values())
        # JSON keys are texts; the circle numbers stay numbers in a list of pairs.
        row["deaths_per_circle"] = sorted(per_circle.items())
        worst = max(per_circle.items(), key=lambda kv: (kv[1], -kv[0]), default=None)
        row["deadliest"] = {"circle": worst[0], "deaths": worst[1]} if worst else None
        maps.append(row)

    formats = run("ad_formats")
    for row in formats:
        row["fill_rate"] = ratio(row["loads"], row["requests"])
    paid = run("ad_paid")
    attempts = totals["attempts"]
    for row in paid:
        row["per_100_attempts"] = 100 * row["paid"] / attempts if attempts else None
    total_paid = sum(row["paid"] for row in paid)
    ads = {
        "formats": formats,
        "shows": run("ad_shows"),
        "scene_asks": run("ad_scene_asks"),
        "paid": paid,
        "paid_total": total_paid,
        "paid_per_100_attempts": 100 * total_paid / attempts if attempts else None,
        "rewarded": run("rewarded")[0],
    }
    dropped = [dict(row, rule=events.rule_text(row["code"])) for row in run("dropped")]
    return {"totals": totals, "levels": levels, "maps": maps, "ads": ads, "dropped": dropped,
            "skipped_lines": [{"file": f, "line": n, "why": why} for f, n, why in store.problems]}
