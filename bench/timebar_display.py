#!/usr/bin/env python3
"""The job history's time-bar display on 1,000,000 rows, against the table grid on the same rows, in one run.

timebar-bench makes the rows in memory as the sample site's million-row view gives them (7 + 8 + 3 + 14 + 6
bytes a row) and times one whole side in each process:
  rows to the first paint of the bar window  against  rows to the first paint of the table grid  (at most 2x)
  a repaint after a scroll step and after a zoom step, all groups expanded, at 1,000,000 rows against the
  same at 1,000 rows  (about the same: at most 1.5x)
  the bar window's peak memory against twice the rows' bytes + 150 MB, the bound of the table benchmarks; and,
  to show what the chart itself costs, the bytes a row above the same process at 1,000 rows.
Sides run in turn, medians of 5 (runs.py). Usage: timebar_display.py [BIN_DIR] [--rows N]
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
BIN = ARGS[0] if ARGS else os.path.join(HERE, "..", "build", "release", "bin")
BENCH = os.path.join(BIN, "timebar-bench")
ROWS = int(sys.argv[sys.argv.index("--rows") + 1]) if "--rows" in sys.argv else 1000000
SMALL = 1000
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def side(*args):
    def run():
        wall, out = runs.run([BENCH, *map(str, args)], env=ENV)
        if out is None:
            raise SystemExit("timebar-bench %s failed" % " ".join(map(str, args)))
        return wall, [float(v) for v in out.split()]
    return run


def median(results, at):
    return statistics.median(r[at] for r in results)


def main():
    failed = False
    (_, bars), (_, table) = runs.alternate([side("paint", "bar", ROWS), side("paint", "table", ROWS)])
    bar_s, table_s = median(bars, 0), median(table, 0)
    row_bytes = int(bars[0][2])
    verdict = "ok" if bar_s <= 2 * table_s else "SLOWER"
    failed = failed or verdict != "ok"
    print("rows %d, row bytes %d; median of %d runs in turn, at most %d cores" % (ROWS, row_bytes, runs.RUNS,
                                                                                 runs.CORES))
    print("rows to first paint: bar window %.3f s, table grid %.3f s, ratio %.2f (bound 2) %s"
          % (bar_s, table_s, bar_s / table_s, verdict))

    (_, big), (_, small) = runs.alternate([side("repaint", ROWS), side("repaint", SMALL)])
    for at, what in ((0, "scroll"), (1, "zoom")):
        b, s = median(big, at), median(small, at)
        verdict = "ok" if b <= 1.5 * s else "SLOWER"
        failed = failed or verdict != "ok"
        print("repaint after a %-6s step: %d rows %.2f ms, %d rows %.2f ms, ratio %.2f (bound 1.5) %s"
              % (what, ROWS, b, SMALL, s, b / s, verdict))

    peak = max(r[1] for r in bars)
    limit = 2 * row_bytes + 150 * 2 ** 20
    verdict = "ok" if peak <= limit else "OVER"
    failed = failed or verdict != "ok"
    print("peak memory of the bar window %.1f MB / (2 x rows + 150 MB = %.1f MB) = %.2f %s"
          % (peak / 2 ** 20, limit / 2 ** 20, peak / limit, verdict))
    (_, few), = runs.alternate([side("paint", "bar", SMALL)], runs=1)
    (_, grid_few), = runs.alternate([side("paint", "table", SMALL)], runs=1)
    grid_peak = max(r[1] for r in table)
    print("bytes a row above %d rows: bar window %.1f, table grid %.1f (row data %.1f)"
          % (SMALL, (peak - few[0][1]) / (ROWS - SMALL), (grid_peak - grid_few[0][1]) / (ROWS - SMALL),
             row_bytes / ROWS))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
