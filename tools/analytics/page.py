"""One self-contained HTML page of the report: the figures as tables, the pictures embedded as
data URIs, so the file can be mailed or opened anywhere. Every text from the events or the
files is escaped."""
import base64
import html
import json
import os

from analytics import charts

STYLE = """
body { font: 14px/1.4 sans-serif; margin: 24px auto; max-width: 1180px; color: #14223a; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; border-bottom: 1px solid #ccd6e4; }
h3 { font-size: 15px; margin: 18px 0 4px; }
table { border-collapse: collapse; margin: 8px 0; } td, th { padding: 2px 10px; border-bottom: 1px solid #e4e9f0; }
th { text-align: left; background: #f0f4f9; } td.n { text-align: right; font-variant-numeric: tabular-nums; }
img { max-width: 100%; } .note { color: #55657c; font-size: 12px; } .dropped { color: #b03a2e; font-weight: bold; }
"""


def e(text):
    return html.escape(str(text), quote=True)


def img(png, alt):
    return f'<img alt="{e(alt)}" src="data:image/png;base64,{base64.b64encode(png).decode("ascii")}">'


def number(v, digits=0):
    if v is None:
        return "–"
    return f"{v:,.{digits}f}" if isinstance(v, float) or digits else f"{v:,}"


def percent(v):
    return "–" if v is None else f"{100 * v:.1f} %"


def plural(n, one, many=None):
    return f"{n:,} {one if n == 1 else (many or one + 's')}"


def table(headers, rows):
    """rows: lists of (text, is_number) or plain texts."""
    out = ["<table><tr>" + "".join(f"<th>{e(h)}</th>" for h in headers) + "</tr>"]
    for row in rows:
        cells = []
        for cell in row:
            text, numeric = cell if isinstance(cell, tuple) else (cell, False)
            cells.append(f'<td class="n">{e(text)}</td>' if numeric else f"<td>{e(text)}</td>")
        out.append("<tr>" + "".join(cells) + "</tr>")
    return "\n".join(out) + "</table>"


def read_map(maps_dir, map_id):
    """The map file's JSON, or (None, why)."""
    path = os.path.join(maps_dir, f"map{map_id}.json")
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if not isinstance(data, dict) or not isinstance(data.get("mobjList", []), list):
            return None, f"{path} is not a map"
        return data, None
    except OSError as err:
        return None, f"cannot read {path}: {err.strerror}"
    except ValueError:
        return None, f"{path} is not JSON"


def levels_section(f):
    levels = f["levels"]
    out = ["<h2>Levels</h2>"]
    if not levels:
        return "\n".join(out + ["<p>No level was played.</p>"])
    # The levels past the last shown one, counted together, stay out of the charts, where they
    # would dwarf the rest.
    one_by_one = [r for r in levels if r["label"].isdigit()]

    def times(r):
        t = r["pass_time"]
        return [(number(t["median"], 1), 1), (f"{t['q1']:.1f} – {t['q3']:.1f}", 1)] if t else [("–", 1), ("–", 1)]

    out += [img(charts.levels_chart(one_by_one), "level funnel"),
            img(charts.outcomes_chart(one_by_one), "passes against give-ups"),
            img(charts.pass_time_chart(one_by_one), "play time per level"),
            table(["level", "players", "attempts", "passes", "pass rate", "gave up", "skipped by video", "revives by video", "unfinished",
                   "median time to pass (s)", "middle half (s)"],
                  [[r["label"], (number(r["players"]), 1), (number(r["attempts"]), 1), (number(r["passes"]), 1), (percent(r["pass_rate"]), 1),
                    (number(r["give_ups"]), 1), (number(r["skips"]), 1), (number(r["revives"]), 1), (number(r["unfinished"]), 1)] + times(r)
                   for r in levels])]
    return "\n".join(out)


def maps_section(f, maps_dir):
    out = ["<h2>Where players die</h2>",
           '<p class="note">Each map as the game lays it out; a circle is coloured by the lives lost while it was the '
           "last to have caught the ball, and shows its number over that count.</p>"]
    problems = []
    for m in f["maps"]:
        worst = m["deadliest"]
        head = (f"map {m['map_id']}: {plural(m['attempts'], 'attempt')} by {plural(m['players'], 'player')}, "
                f"{plural(m['passes'], 'pass', 'passes')}, {plural(m['deaths'], 'death')}")
        out.append(f"<h3>{e(head)}</h3>")
        if worst:
            out.append(f"<p>Deadliest circle: <b>circle {e(worst['circle'])}</b>, {worst['deaths']:,} of the map's {m['deaths']:,} deaths.</p>")
        data, why = read_map(maps_dir, m["map_id"])
        if data is None:
            problems.append(why)
            out.append(f'<p class="dropped">No picture: {e(why)}</p>')
            continue
        try:
            out.append(img(charts.map_picture(data, m["deaths_per_circle"]), f"map {m['map_id']}"))
        except (ValueError, TypeError, AttributeError):  # a record whose numbers are not numbers
            why = f"map {m['map_id']}: its file in {maps_dir} holds objects that are not map records"
            problems.append(why)
            out.append(f'<p class="dropped">No picture: {e(why)}</p>')
    return "\n".join(out), problems


def ads_section(f):
    ads = f["ads"]
    out = ["<h2>Ads</h2>"]
    if ads["formats"]:
        out.append(img(charts.ads_chart(ads["formats"], ads["shows"]), "ads per format and scene"))
    out.append(table(["format", "requests", "loads", "fill rate", "failures", "shows"],
                     [[r["format"], (number(r["requests"]), 1), (number(r["loads"]), 1), (percent(r["fill_rate"]), 1),
                       (number(r["errors"]), 1), (number(r["shows"]), 1)] for r in ads["formats"]]))
    out.append("<h3>Shows per format and scene</h3>")
    out.append(table(["format", "scene", "shows"], [[r["format"], r["scene"], (number(r["shows"]), 1)] for r in ads["shows"]]))
    out.append("<h3>The game's asks per scene</h3>")
    out.append(table(["scene", "shown", "nothing to show"],
                     [[r["scene"], (number(r["shown"]), 1), (number(r["not_shown"]), 1)] for r in ads["scene_asks"]]))
    rw = ads["rewarded"]
    out.append("<h3>Rewarded videos</h3>")
    out.append(table(["", "videos shown", "bought"],
                     [["revive", (number(rw["revive_videos"]), 1), (number(rw["revives"]), 1)],
                      ["skip", (number(rw["skip_videos"]), 1), (number(rw["skips"]), 1)]]))
    out.append("<h3>Paid value</h3>")
    out.append(table(["format", "payments", "paid", "per 100 attempts"],
                     [[r["format"], (number(r["payments"]), 1), (number(r["paid"], 4), 1), (number(r["per_100_attempts"], 4), 1)]
                      for r in ads["paid"]] +
                     [["all", "", (number(ads["paid_total"], 4), 1), (number(ads["paid_per_100_attempts"], 4), 1)]]))
    return "\n".join(out)


def dropped_section(f):
    out = ["<h2>Dropped by the analytics service's rules</h2>"]
    if not f["dropped"]:
        return "\n".join(out + ["<p>None.</p>"])
    out.append(table(["dropped", "count", "rule"],
                     [[r["what"], (number(r["dropped"]), 1), f"DROPPED: {r['rule']} (firebase_error {r['code']})"] for r in f["dropped"]]))
    return "\n".join(out)


def write(path, f, files, maps_dir):
    """Writes the page; returns the problems met on the way (maps without a picture)."""
    t = f["totals"]
    maps_html, problems = maps_section(f, maps_dir)
    parts = ["<!DOCTYPE html>", '<html lang="en"><head><meta charset="utf-8">', "<title>Tangent analytics</title>",
             f"<style>{STYLE}</style></head><body>", "<h1>Tangent analytics</h1>",
             f"<p>{plural(t['players'], 'player')} ({plural(len(files), 'events file')}), {plural(t['sessions'], 'session')}, "
             f"{plural(t['attempts'], 'level attempt')}, {plural(t['deaths'], 'life', 'lives')} lost.</p>"]
    if t["attempts_without_start"]:
        parts.append(f'<p class="note">{plural(t["attempts_without_start"], "attempt")} without a recorded start (played before '
                     "analytics had started), counted from its end.</p>")
    parts += [levels_section(f), maps_html, ads_section(f), dropped_section(f)]
    if f["skipped_lines"]:
        parts.append("<h2>Lines skipped</h2>")
        parts.append(table(["file", "line", "why"], [[s["file"], (s["line"], 1), s["why"]] for s in f["skipped_lines"]]))
    parts.append("<h2>Files read</h2><ul>" + "".join(f"<li>{e(p)}</li>" for p in files) + "</ul>")
    parts.append("</body></html>")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write("\n".join(parts) + "\n")
    os.replace(tmp, path)
    return problems
