#!/usr/bin/env python3
"""A line chart of 100,000 points into a 1600 x 1200 PNG, the same drawing on both sides: one solid curve
3 pixels wide in dark blue, without smoothing, with a title, axes from 0 and the legend right of the plot. chart-bench builds it from rows in memory
and, at some 60 points a pixel column, fills each column from its lowest to its highest point widened by the pen;
/usr/bin/gnuplot's png terminal (libgd, truecolor, unsmoothed) strokes the polyline of the same points, 3 pixels
wide, from a text file. Both PNGs at the zlib library's default compression. Whole processes, run in turn, medians of 5
(runs.py); both pictures are checked to be 1600 x 1200 and to hold the curve: its colour's pixels on each side
within a factor of 1.5 of the other's. Then the repaint of that chart after a zoom step against a chart of 1,000
points, inside chart-bench. Prints one table; the last line is "ratio R", ours over gnuplot's (bound 0.5).
Usage: chart_vs_gnuplot.py [BIN_DIR]
"""
import math
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "chart-bench")
COLOURS = os.path.join(BIN, "picture-colours")
GNUPLOT = "/usr/bin/gnuplot"
CURVE = "00008B"
POINTS = 100000


def points():
    # The same curve as chart-bench's rows: a slow wave with noise.
    rnd = random.Random(7)
    for i in range(POINTS):
        yield i, int(5000 + 3000 * math.sin(i / 2000.0)) + rnd.randint(0, 400)


def curve_pixels(path):
    """(width, height, pixels of the curve's colour) of a picture."""
    out = subprocess.run([COLOURS, path, CURVE], check=True, capture_output=True, text=True).stdout.split()
    return tuple(int(v) for v in out)


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "points.txt")
        with open(data, "w") as f:
            for x, y in points():
                f.write(f"{x} {y}\n")
        script = os.path.join(folder, "plot.gp")
        with open(script, "w") as f:
            f.write("set terminal png truecolor size 1600,1200\n"
                    f"set output '{os.path.join(folder, 'gnuplot.png')}'\n"
                    "set title 'Points'\n"
                    # Our axes: Y from 0, the legend right of the plot.
                    "set yrange [0:*]\n"
                    "set key outside right\n"
                    f"plot '{data}' with lines dashtype solid linewidth 3 linecolor rgb '#{CURVE}' title 'Y'\n")
        ours_png, theirs_png = os.path.join(folder, "ours.png"), os.path.join(folder, "gnuplot.png")
        (ours, _), (theirs, _) = runs.alternate([
            lambda: runs.run([BENCH, str(POINTS), ours_png], env=env),
            lambda: runs.run([GNUPLOT, script], env=env),
        ])
        if ours is None or theirs is None:
            raise SystemExit("a run failed: ours %s, gnuplot %s" % (ours, theirs))
        pictures = curve_pixels(ours_png), curve_pixels(theirs_png)
    for side, (w, h, pixels) in zip(("ours", "gnuplot's"), pictures):
        if (w, h) != (1600, 1200) or pixels < 1600:
            raise SystemExit("%s picture is %d x %d with %d pixels of the curve" % (side, w, h, pixels))
    held = pictures[0][2] / pictures[1][2]
    out = subprocess.run([BENCH, "--repaint"], check=True, env=env, capture_output=True, text=True).stdout
    big, small = (float(v) for v in re.search(r"(\d+(?:\.\d+)?) ms, \d+ points (\d+(?:\.\d+)?) ms", out).groups())
    print("%d points; whole processes in turn, median of %d runs, at most %d cores (load %.1f)"
          % (POINTS, runs.RUNS, runs.CORES, os.getloadavg()[0]))
    print("%-52s %10s %10s %6s %-9s %s" % ("ours / peer", "ours", "peer", "ratio", "bound", "curve pixels"))
    print("%-52s %8.3f s %8.3f s %6.2f %-9s %d / %d %s" % ("line chart into a PNG / gnuplot png", ours, theirs,
                                                           ours / theirs,
                                                           "0.5 " + ("ok" if ours / theirs <= 0.5 else "SLOWER"),
                                                           pictures[0][2], pictures[1][2],
                                                           "ok" if 1 / 1.5 <= held <= 1.5 else "DIFFERENT"))
    zoom = "repaint after a zoom step, {:,} / 1,000 points".format(POINTS)
    print("%-52s %7.1f ms %7.1f ms %6.2f %-9s %s" % (zoom, big, small, big / small,
                                                     "2 " + ("ok" if big / small <= 2 else "SLOWER"), "-"))
    print(f"ratio {ours / theirs:.2f}")

if __name__ == "__main__":
    main()
