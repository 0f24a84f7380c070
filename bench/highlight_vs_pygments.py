#!/usr/bin/env python3
"""Tokenizes all lines of the sample site's 100,000-line COBOL member with highlight-file and with
`pygmentize -l cobol` (Debian's python3-pygments), whole processes run in turn, medians of 5 (runs.py), then
opens the member in the browse window against a plain text view (browse-open, best of three inside one
process). Prints one table; the last line is `ratio R`, the tokenizers' time ours over pygments'.
Usage: highlight_vs_pygments.py [BIN_DIR]
"""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "release", "bin")
SITE = os.path.join(BIN, "..", "share", "standin", "sample.db")


def member_text():
    db = sqlite3.connect(SITE)
    rows = db.execute("SELECT text FROM sources WHERE member = 'BIGLEDGR' ORDER BY line").fetchall()
    db.close()
    return "\n".join(text for (text,) in rows) + "\n"


def main():
    text = member_text()
    lines = text.count("\n")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "BIGLEDGR.cbl")
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
        (ours, counts), (theirs, _) = runs.alternate([
            lambda: runs.run([os.path.join(BIN, "highlight-file"), path, "cobol"]),
            lambda: runs.run(["pygmentize", "-l", "cobol", "-f", "null", "-o", os.devnull, path]),
        ])
        if ours is None or theirs is None:
            raise SystemExit("a run failed: ours %s, pygmentize %s" % (ours, theirs))
        opened = subprocess.run([os.path.join(BIN, "browse-open"), path], check=True, capture_output=True,
                                text=True).stdout
    plain, browse = (float(re.search(k + r" ([0-9.]+) s", opened).group(1))
                     for k in ("plain text view", "browse window"))
    print("%d lines (%s); whole processes in turn, median of %d runs, at most %d cores (load %.1f)"
          % (lines, counts[0].strip(), runs.RUNS, runs.CORES, os.getloadavg()[0]))
    print("%-46s %9s %9s %6s" % ("ours / peer", "ours", "peer", "ratio"))
    print("%-46s %7.3f s %7.3f s %6.2f" % ("tokenize the member / pygmentize -l cobol", ours, theirs, ours / theirs))
    print("%-46s %7.3f s %7.3f s %6.2f" % ("rows to first paint, browse window / plain view", browse, plain,
                                         browse / plain))
    print(f"ratio {ours / theirs:.3f}")

if __name__ == "__main__":
    main()
