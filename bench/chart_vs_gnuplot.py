#!/usr/bin/env python3
"""A line chart of 100,000 points, 3 px dashed, into a 1600 x 1200 PNG: chart-bench draws it from rows in memory,
gnuplot's pngcairo from a text file of the same points. Whole processes, run in turn, medians of 5 (runs.py);
the two pictures' sizes are compared. Then the repaint of that chart after a zoom step against a chart of 1,000
points, inside chart-bench. Prints one table; the last line is "ratio R", ours over gnuplot's.
Usage: chart_vs_gnuplot.py [BIN_DIR]
"""
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import struct

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "chart-bench")
POINTS = 100000


def points():
    # The same curve as chart-bench's rows: a slow wave with noise.
    rnd = random.Random(7)
    for i in range(POINTS):
        yield i, int(5000 + 3000 * math.sin(i / 2000.0)) + rnd.randint(0, 400)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "points.txt")
        with open(data, "w") as f:
            for x, y in points():
                f.write(f"{x} {y}\n")
        script = os.path.join(folder, "plot.gp")
        with open(script, "w") as f:
            f.write("set terminal pngcairo size 1600,1200 dashed\n"
                    f"set output '{os.path.join(folder, 'gnuplot.png')}'\n"
                    "set title 'Points'\n"
                    f"plot '{data}' with lines dashtype 2 linewidth 3 linecolor rgb '#00008B' title 'Y'\n")
        ours_png, theirs_png = os.path.join(folder, "ours.png"), os.path.join(folder, "gnuplot.png")
        (ours, _), (theirs, _) = runs.alternate([
            lambda: runs.run([BENCH, str(POINTS), ours_png], env=env),
            lambda: runs.run(["gnuplot", script], env=env),
        ])
        if ours is None or theirs is None:
            raise SystemExit("a run failed: ours %s, gnuplot %s" % (ours, theirs))
        sizes = png_size(ours_png), png_size(theirs_png)
    out = subprocess.run([BENCH, "--repaint"], check=True, env=env, capture_output=True, text=True).stdout
    big, small = (float(v) for v in re.search(r"(\d+(?:\.\d+)?) ms, \d+ points (\d+(?:\.\d+)?) ms", out).groups())
    print("%d points; whole processes in turn, median of %d runs, at most %d cores (load %.1f)"
          % (POINTS, runs.RUNS, runs.CORES, os.getloadavg()[0]))
    print("%-52s %10s %10s %6s %-9s %s" % ("ours / peer", "ours", "peer", "ratio", "bound", "picture"))
    print("%-52s %8.3f s %8.3f s %6.2f %-9s %s" % ("line chart into a PNG / gnuplot pngcairo", ours, theirs,
                                                   ours / theirs, "0.5 " + ("ok" if ours / theirs <= 0.5 else "SLOWER"),
                                                   "%dx%d / %dx%d" % (sizes[0] + sizes[1]) if all(sizes) else "-"))
    zoom = "repaint after a zoom step, {:,} / 1,000 points".format(POINTS)
    print("%-52s %7.1f ms %7.1f ms %6.2f %-9s %s" % (zoom, big, small, big / small,
                                                     "2 " + ("ok" if big / small <= 2 else "SLOWER"), "-"))
    print(f"ratio {ours / theirs:.2f}")

if __name__ == "__main__":
    main()
