#!/usr/bin/env python3
"""100,000 time bars (2,000 rows of 50) into a 1600 x 1200 PNG, in two styles: odd bars filled 7AA0CC and
framed 5073A0, even bars filled D69660 and framed AA6E3C. timebar-bench builds the chart from rows in memory and
writes the whole of it through the image road: the table column of row names, the ruler and the bars, where a
bar under 3 pixels high is one fill of its frame's colour. /usr/bin/gnuplot's png terminal (libgd, truecolor,
unsmoothed) draws the same bars with boxxyerror from two text files, each style filled and framed in its own
colours, with axes.
Both PNGs at the zlib library's default compression. Whole processes, run in turn, median of 5 each
(runs.py); both pictures are checked to be 1600 x 1200 and to hold both styles (their fill and frame pixels).
The last line is "ratio R", ours over gnuplot's (bound 0.5). Usage: timebar_vs_gnuplot.py [BIN_DIR]
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "timebar-bench")
ROWS, BARS = 2000, 50
GNUPLOT = "/usr/bin/gnuplot"
# Fill and frame of the odd and the even bars, as the bench's two bar styles.
STYLES = {"odd": ("7AA0CC", "5073A0"), "even": ("D69660", "AA6E3C")}


def bars():
    # The same bars as timebar-bench's rows: start and duration in seconds.
    for r in range(ROWS):
        for b in range(BARS):
            start = b * 4 * 3600 + (r * 7919 + b * 104729) % 7200
            seconds = 1800 + (r * 31 + b * 17) % 5400
            yield r, b, start, seconds


def held(path):
    """(width, height, [pixels of the odd style, of the even style]) of a picture, fill and frame together."""
    colours = [c for style in STYLES.values() for c in style]
    out = subprocess.run([os.path.join(BIN, "picture-colours"), path] + colours, check=True, capture_output=True,
                         text=True).stdout.split()
    w, h, *counts = (int(v) for v in out)
    return w, h, [counts[0] + counts[1], counts[2] + counts[3]]


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as folder:
        data = {style: os.path.join(folder, style + ".txt") for style in STYLES}
        files = {style: open(path, "w") for style, path in data.items()}
        for r, b, start, seconds in bars():
            # Centre and half width in hours, the row and a half height of 0.35 (bar b is the style of b + 1).
            files["odd" if b % 2 == 0 else "even"].write(
                f"{(start + seconds / 2) / 3600:.6f} {r} {seconds / 7200:.6f} 0.35\n")
        for f in files.values():
            f.close()
        ours_png, theirs_png = os.path.join(folder, "ours.png"), os.path.join(folder, "gnuplot.png")
        script = os.path.join(folder, "bars.gp")
        with open(script, "w") as f:
            plots = ", ".join(f"'{data[style]}' using 1:2:3:4 with boxxyerror fillstyle solid 1.0 border "
                              f"linecolor rgb '#{frame}' linecolor rgb '#{fill}' notitle"
                              for style, (fill, frame) in STYLES.items())
            f.write("set terminal png truecolor size 1600,1200\n"
                    f"set output '{theirs_png}'\n"
                    "set title 'Bars'\n"
                    "set yrange [:] reverse\n"
                    f"plot {plots}\n")
        (ours, _), (theirs, _) = runs.alternate([
            lambda: runs.run([BENCH, "picture", ours_png], env=env),
            lambda: runs.run([GNUPLOT, script], env=env),
        ])
        if ours is None or theirs is None:
            print("a run failed: ours %s, gnuplot %s" % (ours, theirs))
            sys.exit(1)
        pictures = held(ours_png), held(theirs_png)
    failed = False
    for side, (w, h, styles) in zip(("ours", "gnuplot"), pictures):
        ok = (w, h) == (1600, 1200) and min(styles) >= 10000
        failed = failed or not ok
        print(f"{side:8s} {w} x {h}, pixels of the odd style {styles[0]:,}, of the even style {styles[1]:,}"
              f" {'ok' if ok else 'MISSING'}")
    ratio = runs.ratio(ours, theirs)
    print(f"ours {ours:.3f} s, gnuplot {theirs:.3f} s (median of {runs.RUNS} whole runs, {ROWS * BARS} bars, "
          f"at most {runs.CORES} cores, load {os.getloadavg()[0]:.1f}), bound 0.5 {'ok' if ratio <= 0.5 else 'SLOWER'}")
    print(f"ratio {ratio:.2f}")
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
