"""The report's pictures, drawn with matplotlib into PNG bytes: the level charts, the ad charts
and each map with its circles coloured by the deaths there."""
import io
import math

import matplotlib

matplotlib.use("Agg")  # no display: pictures go into the page
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402
from matplotlib import colors, patches, ticker, transforms  # noqa: E402

# The colours of the game's own art (tools/art/sprites) and of its camera's background.
BACKGROUND = "#1b2a41"
CIRCLE = "#dce6f2"     # the pale ring of a circle without a sprite of its own: here, no deaths
BOARD = "#ff9a5c"      # the bounce board's plate
RAIL = "#cde0f3"       # the path board's rail
BALL = "#ff3b4e"       # the red ball
END_LINE_GOLD = "#ffd76a"
GROUND = "#8fb3e0"
PASS, GIVE_UP, SKIP, UNFINISHED, REVIVE = "#3fae6a", "#e0664f", "#e9b23c", "#9aa7b8", "#6d8fd6"
OBJ_SCALE_RATE = 0.05        # a circle's diameter in level units per diameter class
BOUNCE_BOARD = (0.3, 0.072)  # level units
PATH_BOARD_WIDTH = 0.06
END_LINE = (0.16, 2.4)
GROUND_Y = -1.5
# Warm to dark red as deaths grow; the pale start of the scale is left to circles without any.
DEATHS = colors.LinearSegmentedColormap.from_list("deaths", plt.get_cmap("YlOrRd")(numpy.linspace(0.25, 1, 64)))


def _png(fig):
    out = io.BytesIO()
    fig.savefig(out, format="png", dpi=100, bbox_inches="tight")
    plt.close(fig)
    return out.getvalue()


def levels_chart(levels):
    """Attempts and players per level as bars, the pass rate as a line on its own axis."""
    labels = [row["label"] for row in levels]
    x = range(len(labels))
    fig, ax = plt.subplots(figsize=(11, 3.6))
    ax.bar([i - 0.2 for i in x], [row["attempts"] for row in levels], 0.4, label="attempts", color="#5b7fb8")
    ax.bar([i + 0.2 for i in x], [row["players"] for row in levels], 0.4, label="players", color="#a9c1e8")
    ax.set_xticks(list(x), labels, fontsize=8)
    ax.set_xlabel("level")
    ax.set_ylabel("attempts, players")
    rate = ax.twinx()
    rate.plot(list(x), [100 * (row["pass_rate"] or 0) for row in levels], color=PASS, marker="o", ms=3, label="pass rate")
    rate.set_ylim(0, 105)
    rate.set_ylabel("pass rate (%)")
    handles = ax.get_legend_handles_labels()[0] + rate.get_legend_handles_labels()[0]
    ax.legend(handles, [h.get_label() for h in handles], loc="upper left", bbox_to_anchor=(1.07, 1), fontsize=8)
    ax.yaxis.set_major_locator(ticker.MaxNLocator(integer=True))
    ax.set_title("Level funnel")
    return _png(fig)


def outcomes_chart(levels):
    """How each level's attempts ended, stacked, with the revives taken beside."""
    labels = [row["label"] for row in levels]
    x = list(range(len(labels)))
    fig, ax = plt.subplots(figsize=(11, 3.2))
    bottom = [0] * len(levels)
    for key, name, colour in (("passes", "passed", PASS), ("give_ups", "gave up", GIVE_UP), ("skips", "skipped by video", SKIP),
                              ("unfinished", "unfinished", UNFINISHED)):
        values = [row[key] for row in levels]
        ax.bar(x, values, 0.6, bottom=bottom, label=name, color=colour)
        bottom = [b + v for b, v in zip(bottom, values)]
    ax.plot(x, [row["revives"] for row in levels], "D", color=REVIVE, ms=4, label="revives by video")
    ax.set_xticks(x, labels, fontsize=8)
    ax.set_xlabel("level")
    ax.set_ylabel("attempts")
    ax.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.01, 1))
    ax.yaxis.set_major_locator(ticker.MaxNLocator(integer=True))
    ax.set_title("Passes against give-ups")
    return _png(fig)


def pass_time_chart(levels):
    """Box per level of the play time of its passes: median, quartiles, fastest and slowest."""
    shown = [row for row in levels if row["pass_time"]]
    fig, ax = plt.subplots(figsize=(11, 3.2))
    stats = [{"label": row["label"], "med": row["pass_time"]["median"], "q1": row["pass_time"]["q1"], "q3": row["pass_time"]["q3"],
              "whislo": row["pass_time"]["fastest"], "whishi": row["pass_time"]["slowest"], "fliers": []} for row in shown]
    if stats:
        ax.bxp(stats, showfliers=False, medianprops={"color": "#c0392b"})
    ax.set_xlabel("level")
    ax.set_ylabel("play time to pass (s)")
    ax.tick_params(axis="x", labelsize=8)
    ax.set_title("Play time per level")
    return _png(fig)


def ads_chart(formats, shows):
    """Per format: requests, loads and shows; then shows per ad scene."""
    fig, (left, right) = plt.subplots(1, 2, figsize=(11, 3.2), gridspec_kw={"width_ratios": [1, 1.3]})
    names = [row["format"] for row in formats]
    x = list(range(len(names)))
    for offset, key, colour in ((-0.27, "requests", "#5b7fb8"), (0, "loads", "#a9c1e8"), (0.27, "shows", PASS)):
        left.bar([i + offset for i in x], [row[key] for row in formats], 0.27, label=key, color=colour)
    for i, row in enumerate(formats):
        if row["fill_rate"] is not None:
            left.annotate(f"fill {100 * row['fill_rate']:.0f} %", (i, max(row["requests"], row["loads"], row["shows"])),
                          ha="center", va="bottom", fontsize=8)
    left.set_ylim(0, 1.18 * max([max(r["requests"], r["loads"], r["shows"]) for r in formats] + [1]))
    left.set_xticks(x, names)
    left.set_ylabel("count")
    left.legend(fontsize=8)
    left.set_title("Requests, loads and shows per format")
    right.barh([f"{row['scene']} ({row['format']})" for row in shows], [row["shows"] for row in shows], color=PASS)
    right.tick_params(axis="y", labelsize=8)
    right.set_xlabel("shows")
    right.set_title("Shows per ad scene")
    fig.tight_layout()
    return _png(fig)


def _circle_colour(deaths, most):
    if deaths == 0:
        return CIRCLE, 0.35
    return DEATHS(deaths / most), 0.95


ROW_UNITS = 24  # level units per row of a map's picture: longer maps are drawn in rows


def map_picture(map_data, deaths_per_circle):
    """The map as the game lays it out (circles, boards, end line, ground, the ball's start) on
    the game's background, each circle coloured by the deaths there (the darkest red for the
    map's most) and labelled with its object number over that count. A
    long map is cut into rows of ROW_UNITS, drawn at one scale."""
    deaths = dict(deaths_per_circle)
    most = max(deaths.values(), default=0)
    objects = map_data.get("mobjList") or []
    xs = [float(o.get("x", 0)) for o in objects] + [float(map_data.get("endx", 0))]
    left, right = min(xs) - 1, max(xs) + 0.6
    rows = max(1, math.ceil((right - left) / ROW_UNITS))
    width = (right - left) / rows
    top = max([float(o.get("y", 0)) + float(o.get("scale", 0)) * OBJ_SCALE_RATE / 2 for o in objects] +
              [float(map_data.get("endy", 0)) + END_LINE[1] / 2]) + 0.2
    fig, axes = plt.subplots(rows, 1, figsize=(min(max(width * 0.55, 5), 13), 0.8 + (top - GROUND_Y) * 0.5 * rows), squeeze=False)
    fig.patch.set_facecolor(BACKGROUND)
    for row, (ax,) in enumerate(axes):
        _draw_map(ax, map_data, objects, deaths, most)
        ax.set_xlim(left + row * width, left + (row + 1) * width)
        ax.set_ylim(GROUND_Y - 0.3, top)
    return _png(fig)


def _draw_map(ax, map_data, objects, deaths, most):
    ax.set_facecolor(BACKGROUND)
    ax.axhline(GROUND_Y, color=GROUND, lw=2)
    end_x, end_y = float(map_data.get("endx", 0)), float(map_data.get("endy", 0))
    ax.add_patch(patches.Rectangle((end_x - END_LINE[0] / 2, end_y - END_LINE[1] / 2), *END_LINE, color=END_LINE_GOLD, alpha=0.85))
    for o in objects:
        kind, x, y = o.get("typeName"), float(o.get("x", 0)), float(o.get("y", 0))
        angle = float(o.get("eAngleZ", 0))
        if kind == "Circle":
            n = deaths.get(int(o.get("id", 0)), 0)
            colour, alpha = _circle_colour(n, most)
            radius = float(o.get("scale", 0)) * OBJ_SCALE_RATE / 2
            ax.add_patch(patches.Circle((x, y), radius, facecolor=colour, alpha=alpha, edgecolor="white", lw=0.8))
            label = f"{o.get('id')}" + (f"\n{n}" if n else "")
            dark = n and n / most > 0.5
            ax.text(x, y, label, ha="center", va="center", fontsize=7 if n else 6, color="#14223a" if n and not dark else "white",
                    fontweight="bold" if n else "normal", clip_on=True)
        elif kind == "BounceBoard":
            w, h = BOUNCE_BOARD
            board = patches.Rectangle((x - w / 2, y - h / 2), w, h, color=BOARD)
            board.set_transform(transforms.Affine2D().rotate_deg_around(x, y, angle) + ax.transData)
            ax.add_patch(board)
        elif kind == "PathBoard":
            # The rail runs from the board's origin back along its angle.
            length, a = float(o.get("length", 0)), math.radians(angle)
            ax.plot([x, x - length * math.cos(a)], [y, y - length * math.sin(a)], color=RAIL, lw=3, solid_capstyle="round")
        elif kind == "Ball":
            ax.plot([x], [y], "o", color=BALL, ms=5)
    ax.set_aspect("equal")
    ax.tick_params(colors="#c8d6ea", labelsize=7)
    for side in ax.spines.values():
        side.set_color("#56739e")
