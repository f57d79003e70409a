#!/usr/bin/env python3
"""Points the formula palettes' icons at their templates.

In icons.txt, every line after the "# The formula tab's palettes" heading whose command inserts a
formula template becomes `<context> formula <code>`, so plumera-mkicons draws the template the
button inserts. The command of a context comes from the command table's ranges
(app/shell/epcommandtable.cpp), its code from the view's template table
(app/view/epdocview_formula.cpp); a command that opens a dialog, has no code or inserts no
template object keeps its line.
Run it from anywhere after either table changes; it rewrites icons.txt in place and says what
it changed. With --check it changes nothing and fails when icons.txt is out of step.
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
APP = HERE.parent.parent
HEADING = "# The formula tab's palettes"
# Codes whose object is no template of its own: an accent goes on the character before the caret,
# primes and scripts without a base box of their own (ES_SCRIPT_BASE, 0x10) attach to it (alone
# they are a speck), a special character is one character of the symbol face. The arrows with text, tree diagrams and chemical
# formulas the document library lays out to nothing (no size, no ink), so they keep their family.
NOT_TEMPLATES = {0x22, 0x25, 0x21, 0x15, 0x1C, 0x1D}
SCRIPT, SCRIPT_BASE = 0x16, 0x10


def command_of_context():
    text = (APP / "shell" / "epcommandtable.cpp").read_text(encoding="utf-8")
    contexts = {}
    for command, context, count in re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", text):
        for i in range(int(count)):
            contexts.setdefault(int(context) + i, int(command) + i)
    return contexts


def template_codes():
    text = (APP / "view" / "epdocview_formula.cpp").read_text(encoding="utf-8")
    table = re.search(r"kTemplateCodes\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
    dialogs = re.search(r"kTemplateDialogs\[\]\s*=\s*\{([^}]*)\}", text)
    if not table or not dialogs:
        sys.exit("formula_icons.py: the view's template tables were not found")
    codes = {int(c): int(v, 16) for c, v in re.findall(r"\{\s*(\d+),\s*(0x[0-9A-Fa-f]+)\s*\}", table.group(1))}
    for d in re.findall(r"\d+", dialogs.group(1)):
        codes.pop(int(d), None)
    return codes


def main():
    path = HERE / "icons.txt"
    lines = path.read_text(encoding="utf-8").split("\n")
    commands = command_of_context()
    codes = template_codes()
    inside = False
    changed = 0
    for n, line in enumerate(lines):
        if line.startswith(HEADING):
            inside = True
            continue
        if not inside or not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        context = int(cells[0])
        command = commands.get(context)
        code = codes.get(command) if command else None
        if code is None or (code >> 24) == 0 or (code >> 24) in NOT_TEMPLATES:
            continue
        if (code >> 24) == SCRIPT and not code & SCRIPT_BASE:
            continue
        comment = line.split("#", 1)[1].strip() if "#" in line else ""
        comment = re.sub(r"^\d+ ", "", comment)
        made = f"{context}\tformula\t0x{code:08X}\t# {command} {comment}"
        if made != line:
            lines[n] = made
            changed += 1
    if not inside:
        sys.exit(f"formula_icons.py: no line starts with \"{HEADING}\" in {path}")
    if "--check" in sys.argv[1:]:
        if changed:
            sys.exit(f"formula_icons.py: {changed} formula lines of {path} do not follow the view's "
                     "template table; run app/shell/images/formula_icons.py")
        return
    path.write_text("\n".join(lines), encoding="utf-8")
    print(f"formula_icons.py: {changed} lines changed")


if __name__ == "__main__":
    main()
