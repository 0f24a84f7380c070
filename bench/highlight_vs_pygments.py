#!/usr/bin/env python3
"""The sample site's 100,000-line COBOL member as coloured HTML in a file, on both sides: highlight-file
tokenizes it as the browse editor does and writes a span of a class per run of one token class with a style
sheet of the classes' colours; /usr/bin/pygmentize (Debian's python3-pygments, run by its path) writes
`-l cobol -f html -O full` the same kind of file. Whole processes run in turn, medians of 5 (runs.py); both
files are checked to be HTML holding coloured spans, at least one for every tenth line. Then the member opened
in the browse window against a plain text view (browse-open, best of three inside one process). Prints one
table; the last line is `ratio R`, the highlighters' time ours over pygments' (bound 0.1).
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
PYGMENTIZE = "/usr/bin/pygmentize"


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
        ours_html, theirs_html = os.path.join(folder, "ours.html"), os.path.join(folder, "pygments.html")
        (ours, counts), (theirs, _) = runs.alternate([
            lambda: runs.run([os.path.join(BIN, "highlight-file"), path, "cobol", ours_html]),
            lambda: runs.run([PYGMENTIZE, "-l", "cobol", "-f", "html", "-O", "full", "-o", theirs_html, path]),
        ])
        if ours is None or theirs is None:
            raise SystemExit("a run failed: ours %s, pygmentize %s" % (ours, theirs))
        spans = []
        for html in (ours_html, theirs_html):
            with open(html, encoding="utf-8", errors="replace") as f:
                page = f.read()
            # Coloured spans: ours by class, pygments' by its short class names, both styled in the file.
            spans.append(page.count("<span class=") if page.lstrip().lower().startswith("<!doctype html") else 0)
            if spans[-1] < lines // 10:
                raise SystemExit("%s holds %d coloured spans for %d lines" % (html, spans[-1], lines))
        opened = subprocess.run([os.path.join(BIN, "browse-open"), path], check=True, capture_output=True,
                                text=True).stdout
    plain, browse = (float(re.search(k + r" ([0-9.]+) s", opened).group(1))
                     for k in ("plain text view", "browse window"))
    print("%d lines (%s); whole processes in turn, median of %d runs, at most %d cores (load %.1f)"
          % (lines, counts[0].strip(), runs.RUNS, runs.CORES, os.getloadavg()[0]))
    print("%-46s %9s %9s %6s %-9s %s" % ("ours / peer", "ours", "peer", "ratio", "bound", "spans"))
    print("%-46s %7.3f s %7.3f s %6.2f %-9s %d / %d" % ("member to coloured HTML / pygmentize -f html", ours,
                                                       theirs, ours / theirs,
                                                       "0.1 " + ("ok" if ours / theirs <= 0.1 else "SLOWER"),
                                                       spans[0], spans[1]))
    print("%-46s %7.3f s %7.3f s %6.2f" % ("rows to first paint, browse window / plain view", browse, plain,
                                         browse / plain))
    print(f"ratio {ours / theirs:.3f}")

if __name__ == "__main__":
    main()
