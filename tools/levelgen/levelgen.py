#!/usr/bin/env python3
"""Writes data/zell_levels.ini from the key blocks (levels.ini.in) and the level masks (masks.txt).

Every "LevelScheme=<generated from the mask below>" line of the key blocks is replaced by the
layout of that level's mask. Ball colours are drawn from a fixed-seed generator (seed =
episode x 100 + level), redrawn while a starting group would explode, and the whole level is
drawn again under a new seed when no colour has a move. The output is the same on every run.

Usage: levelgen.py [output]   (default: data/zell_levels.ini next to this tool's folder)
"""

import os
import re
import sys

COLS = 22
HOLE = 10
SPECIAL = 8

# mask character -> (has a ball, colour override, bonus code, plate)
CELLS = {
    ".": (False, HOLE, 0, 0),
    "o": (True, None, 0, 1),
    "1": (True, None, 0, 2),
    "2": (True, None, 0, 3),
    "3": (True, None, 0, 4),
    "S": (True, SPECIAL, 0, 1),
    "a": (True, None, 1, 1),
    "b": (True, None, 2, 1),
    "c": (True, None, 3, 1),
    "A": (True, None, 1, 2),
    "B": (True, None, 2, 2),
    "C": (True, None, 3, 2),
    "_": (False, HOLE, 0, 1),
}


class Lcg:
    """A small 32-bit linear congruential generator, so the output never depends on a library."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 16) % n


def read_masks(path):
    masks = {}
    name = None
    for line in open(path, encoding="ascii"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        m = re.fullmatch(r"\[(level\d+-\d+)\]", line)
        if m:
            name = m.group(1)
            masks[name] = []
            continue
        if name is None:
            raise SystemExit(f"{path}: mask row outside a section: {line!r}")
        if len(line) > COLS or any(ch not in CELLS for ch in line):
            raise SystemExit(f"{path}: bad mask row in [{name}]: {line!r}")
        masks[name].append(line.ljust(COLS, "."))
    return masks


def group_of(colours, plates, rows, r, c):
    """The same-colour 4-connected group around (r, c), as the play rules join balls."""
    colour = colours[r][c]
    seen = {(r, c)}
    todo = [(r, c)]
    while todo:
        y, x = todo.pop()
        for ny, nx in ((y, x + 1), (y, x - 1), (y + 1, x), (y - 1, x)):
            if 0 <= ny < rows and 0 <= nx < COLS and (ny, nx) not in seen:
                if plates[ny][nx] != 0 and colours[ny][nx] == colour:
                    seen.add((ny, nx))
                    todo.append((ny, nx))
    return seen


def explodes(cells, r, c):
    """True when the group has more than 2 cells in row r or in column c."""
    return sum(1 for y, _ in cells if y == r) > 2 or sum(1 for _, x in cells if x == c) > 2


def group_explodes(cells):
    return any(explodes(cells, r, c) for r, c in cells)


def has_move(colours, plates, rows, ncolours):
    for k in range(ncolours):
        for r in range(rows):
            for c in range(COLS):
                own = colours[r][c]
                if plates[r][c] == 0 or own >= SPECIAL or own == k:
                    continue
                colours[r][c] = k
                cells = group_of(colours, plates, rows, r, c)
                colours[r][c] = own
                if explodes(cells, r, c):
                    return True
    return False


def draw_colours(mask, ncolours, bonus_level, seed):
    rows = len(mask)
    plates = [[CELLS[ch][3] if CELLS[ch][0] else 0 for ch in row] for row in mask]
    for attempt in range(100):
        rng = Lcg(seed + attempt * 7919)
        colours = [[HOLE] * COLS for _ in range(rows)]
        stuck = False
        for r in range(rows):
            for c in range(COLS):
                has_ball, fixed, _, _ = CELLS[mask[r][c]]
                if not has_ball:
                    continue
                if fixed is not None:
                    colours[r][c] = fixed
                    continue
                if bonus_level:
                    colours[r][c] = rng.next(ncolours)
                    continue
                for _ in range(64):
                    colours[r][c] = rng.next(ncolours)
                    if not group_explodes(group_of(colours, plates, rows, r, c)):
                        break
                else:
                    stuck = True
                    break
            if stuck:
                break
        if stuck:
            continue
        if bonus_level or has_move(colours, plates, rows, ncolours):
            return colours
    raise SystemExit(f"no layout found for seed {seed}")


def scheme_text(mask, colours):
    numbers = []
    for r, row in enumerate(mask):
        for c, ch in enumerate(row):
            _, _, bonus, plate = CELLS[ch]
            numbers += [r * COLS + c, colours[r][c], bonus, plate]
    return " ".join(str(n) for n in numbers)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "zell_levels.ini")
    masks = read_masks(os.path.join(here, "masks.txt"))

    section = None
    keys = {}
    out = []
    used = set()
    for line in open(os.path.join(here, "levels.ini.in"), encoding="ascii"):
        line = line.rstrip("\n")
        m = re.fullmatch(r"\[(.+)\]", line)
        if m:
            section = m.group(1)
            keys = {}
        elif "=" in line:
            k, v = line.split("=", 1)
            keys[k] = v
        if line == "LevelScheme=<generated from the mask below>":
            mask = masks.get(section)
            if mask is None:
                raise SystemExit(f"no mask for [{section}]")
            if int(keys["rows"]) != len(mask):
                raise SystemExit(f"[{section}]: rows={keys['rows']} but the mask has {len(mask)} rows")
            e, l = (int(n) for n in re.fullmatch(r"level(\d+)-(\d+)", section).groups())
            colours = draw_colours(mask, int(keys["colors"]), keys.get("isbonuslvl") == "1", e * 100 + l)
            line = "LevelScheme=" + scheme_text(mask, colours)
            used.add(section)
        out.append(line)
    unused = set(masks) - used
    if unused:
        raise SystemExit(f"masks without a level: {sorted(unused)}")
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
