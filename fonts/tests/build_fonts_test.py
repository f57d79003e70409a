#!/usr/bin/env python3
"""The font build script's own checks, run by CTest:

  build_fonts_test.py <build_fonts.py> <glyphs.tsv>

- a table that lists a code its source font lacks is refused, naming the code;
- a Python without fontTools is told which Debian package to install;
- two builds of the same table give byte-identical files.
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def main():
    script, table = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="fonts-test") as tmp:
        # A face missing a listed code: the pinyin source has nothing at U+F8FF.
        bad = os.path.join(tmp, "bad.tsv")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("Pinyin\tU+0020..U+007E\tDejaVuSansExtraLight\tASCII\n")
            f.write("Pinyin\tU+F8FF\tDejaVuSansExtraLight\tnot in the source\n")
        r = run([sys.executable, script, "--table", bad, "--out", os.path.join(tmp, "bad"), "--faces", "Pinyin"])
        if r.returncode == 0 or "U+F8FF" not in r.stderr:
            failures.append("a missing code was not refused: rc=%d %s" % (r.returncode, r.stderr))
        # A licence mixed into a face of another licence.
        mixed = os.path.join(tmp, "mixed.tsv")
        with open(mixed, "w", encoding="utf-8") as f:
            f.write("Pinyin\tU+0041\tNotoSans\tA from another licence\n")
        r = run([sys.executable, script, "--table", mixed, "--out", os.path.join(tmp, "mixed"), "--faces", "Pinyin"])
        if r.returncode == 0 or "licence" not in r.stderr:
            failures.append("a source of another licence was not refused: rc=%d %s" % (r.returncode, r.stderr))
        # Without the system's site packages the module is missing: the message names the package.
        r = run([sys.executable, "-S", "-s", script, "--out", os.path.join(tmp, "none")])
        if r.returncode == 0 or "python3-fonttools" not in (r.stderr + r.stdout):
            failures.append("a Python without fontTools did not name the package: %s" % r.stderr)
        # Byte-stable output.
        outs = [os.path.join(tmp, "a"), os.path.join(tmp, "b")]
        for out in outs:
            r = run([sys.executable, script, "--table", table, "--out", out])
            if r.returncode != 0:
                failures.append("the build failed: %s" % r.stderr)
        if not failures:
            names = sorted(n for n in os.listdir(outs[0]) if n.endswith(".ttf"))
            if len(names) != 5:
                failures.append("expected five faces, got %s" % names)
            match, mismatch, errors = filecmp.cmpfiles(outs[0], outs[1], names + ["LICENSES/OFL-1.1.txt"], shallow=False)
            if mismatch or errors:
                failures.append("two builds differ: %s %s" % (mismatch, errors))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
