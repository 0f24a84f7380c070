#!/usr/bin/env python3
"""A line chart of 100,000 points, 3 px dashed, into a 1600 x 1200 PNG: chart-bench draws it from rows in memory,
gnuplot's pngcairo from a text file of the same points. Whole processes, median of 5 each, in the same run.
Then the repaint of that chart after a zoom step against a chart of 1,000 points. The last line is
"ratio R", ours over gnuplot's. Usage: chart_vs_gnuplot.py [BIN_DIR]
"""
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "chart-bench")
POINTS = 100000
RUNS = 5


def points():
    # The same curve as chart-bench's rows: a slow wave with noise.
    rnd = random.Random(7)
    for i in range(POINTS):
        yield i, int(5000 + 3000 * math.sin(i / 2000.0)) + rnd.randint(0, 400)


def timed(command, env=None):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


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
        ours = timed([BENCH, str(POINTS), os.path.join(folder, "ours.png")], env)
        theirs = timed(["gnuplot", script])
    print(f"ours {ours:.3f} s, gnuplot {theirs:.3f} s (median of {RUNS} whole runs, {POINTS} points)")
    repaint = subprocess.run([BENCH, "--repaint"], check=True, env=env, capture_output=True, text=True).stdout
    print(repaint.strip())
    print(f"ratio {ours / theirs:.2f}")


if __name__ == "__main__":
    main()
