#!/usr/bin/env python3
"""100,000 time bars (2,000 rows of 50) into a 1600 x 1200 PNG: timebar-bench builds the chart from rows in
memory and writes the whole of it through the image road; gnuplot's pngcairo draws the same bars with
boxxyerror from a text file. Whole processes, run in turn, median of 5 each (runs.py). The last line is
"ratio R", ours over gnuplot's. Usage: timebar_vs_gnuplot.py [BIN_DIR]
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "timebar-bench")
ROWS, BARS = 2000, 50
COLOURS = {1: 0x7AA0CC, 0: 0xD69660}  # odd and even bars, as the bench's two bar styles


def bars():
    # The same bars as timebar-bench's rows: start and duration in seconds.
    for r in range(ROWS):
        for b in range(BARS):
            start = b * 4 * 3600 + (r * 7919 + b * 104729) % 7200
            seconds = 1800 + (r * 31 + b * 17) % 5400
            yield r, b, start, seconds


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "bars.txt")
        with open(data, "w") as f:
            for r, b, start, seconds in bars():
                # Centre and half width in hours, the row and a half height of 0.35, the fill colour.
                f.write(f"{(start + seconds / 2) / 3600:.6f} {r} {seconds / 7200:.6f} 0.35 {COLOURS[(b + 1) % 2]}\n")
        ours_png, theirs_png = os.path.join(folder, "ours.png"), os.path.join(folder, "gnuplot.png")
        script = os.path.join(folder, "bars.gp")
        with open(script, "w") as f:
            f.write("set terminal pngcairo size 1600,1200\n"
                    f"set output '{theirs_png}'\n"
                    "set title 'Bars'\n"
                    "set yrange [:] reverse\n"
                    "set style fill solid 1.0 border rgb '#50739F'\n"
                    f"plot '{data}' using 1:2:3:4:5 with boxxyerror linecolor rgb variable notitle\n")
        (ours, _), (theirs, _) = runs.alternate([
            lambda: runs.run([BENCH, "picture", ours_png], env=env),
            lambda: runs.run(["gnuplot", script], env=env),
        ])
        if ours is None or theirs is None:
            print("a run failed: ours %s, gnuplot %s" % (ours, theirs))
            sys.exit(1)
        print(f"image sizes: ours {png_size(ours_png)}, gnuplot {png_size(theirs_png)}")
    print(f"ours {ours:.3f} s, gnuplot {theirs:.3f} s (median of {runs.RUNS} whole runs, {ROWS * BARS} bars)")
    print(f"ratio {runs.ratio(ours, theirs):.2f}")


if __name__ == "__main__":
    main()
