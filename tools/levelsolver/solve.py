#!/usr/bin/env python3
"""Find tap scripts for a level description: one that wins and one that fails.

A model of the board rules, for authoring levels and their headless play scripts; the headless player is the
judge (tests/play replays the scripts and compares the dumps). A script is a list of column taps: an empty hook
takes at the tapped column, a loaded hook puts there.

    tools/levelsolver/solve.py assets/levels/03.level.json [--beam 300] [--prefix 1,3]
"""
import argparse
import json
import sys
from pathlib import Path

FIXED, GAP, EMPTY = "#", "~", "."


class Board:
    def __init__(self, desc):
        self.w, self.h = desc["width"], desc["height"]
        rows = list(reversed(desc["board"]))  # rows[y], y = 0 on the hook's side
        self.cells = [[rows[y][x] for x in range(self.w)] for y in range(self.h)]
        self.index_down = desc["followRow"]
        self.empty_h = desc["emptyHeightCount"]
        self.max_h = desc["maxHeightCount"]

    def clone(self):
        b = Board.__new__(Board)
        b.w, b.h, b.empty_h, b.max_h = self.w, self.h, self.empty_h, self.max_h
        b.cells = [row[:] for row in self.cells]
        b.index_down = self.index_down
        return b

    @property
    def E(self):
        return self.index_down + self.empty_h

    @property
    def M(self):
        return self.index_down + self.max_h

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.cells[y][x] if self.inside(x, y) else EMPTY

    def is_cube(self, x, y):
        return self.inside(x, y) and self.cells[y][x] not in (FIXED, GAP, EMPTY)

    def key(self):
        return (self.index_down, tuple("".join(r) for r in self.cells))

    def lift(self):
        for i in range(self.E, self.M):
            if i >= self.h:
                break
            if any(self.cells[i][x] != EMPTY for x in range(self.w)):
                # The scans reach two rows past the far row; the window stays where they fit on the board.
                s = min(i - self.E, self.h - 3 - self.M)
                if s > 0:
                    self.index_down += s
                return
        # nothing in E..M-1: no lift

    def flood(self, x, y, colour):
        group, todo, seen = [], [(x, y)], set()
        while todo:
            cx, cy = todo.pop()
            if (cx, cy) in seen:
                continue
            seen.add((cx, cy))
            group.append((cx, cy))
            for nx, ny in ((cx - 1, cy), (cx, cy + 1), (cx + 1, cy), (cx, cy - 1)):
                if ny > self.M or not self.inside(nx, ny) or (nx, ny) in seen:
                    continue
                if self.cells[ny][nx] == colour:
                    todo.append((nx, ny))
        return group

    def fall(self, lab):
        """Cubes move toward higher rows through gaps to the farthest free cell, their labels with them; returns
        the cells that moved."""
        moved = []
        for y in range(self.h - 1, -1, -1):
            for x in range(self.w):
                c = self.cells[y][x]
                if c in (FIXED, GAP, EMPTY):
                    continue
                target, p = y, y + 1
                while p < self.h:
                    m = self.cells[p][x]
                    if m == EMPTY:
                        target = p
                    elif m != GAP:
                        break
                    p += 1
                if target != y:
                    self.cells[y][x] = EMPTY
                    self.cells[target][x] = c
                    if (x, y) in lab:
                        lab[(x, target)] = lab.pop((x, y))
                    moved.append((x, target))
        return moved

    def labels(self):
        lab, n = {}, 0
        for y in range(self.E - 1, self.M + 1):
            if not (0 <= y < self.h):
                continue
            for x in range(self.w):
                if self.is_cube(x, y) and (x, y) not in lab:
                    n += 1
                    for cell in self.flood(x, y, self.cells[y][x]):
                        lab[cell] = n
        return lab


class Game:
    def __init__(self, desc):
        self.b = Board(desc)
        self.moves = desc["moveCount"]
        self.objectives = [[set(o["colours"]), o["count"]] for o in desc["objectives"]]
        self.carry = []  # colours, far cube first
        self.take_x = 0
        names = {p["letter"]: p["name"] for p in json.load(open(Path(__file__).resolve().parents[2] /
                                                                "assets/levels/palette.json"))["colours"]}
        self.names = names
        self.b.lift()

    def clone(self):
        g = Game.__new__(Game)
        g.b = self.b.clone()
        g.moves, g.carry, g.take_x, g.names = self.moves, self.carry[:], self.take_x, self.names
        g.objectives = [[o[0], o[1]] for o in self.objectives]
        return g

    def won(self):
        return bool(self.objectives) and all(o[1] <= 0 for o in self.objectives)

    def over(self):
        return self.won() or (self.moves <= 0 and not self.carry)

    def collect(self, colour):
        name = self.names[colour]
        for o in self.objectives:
            if name in o[0] and o[1] > 0:
                o[1] -= 1

    def destroy(self, cells):
        for x, y in cells:
            self.collect(self.b.cells[y][x])
        for x, y in cells:
            self.b.cells[y][x] = EMPTY

    def settle(self, lab):
        """Falls and combos until the board rests."""
        while True:
            moved = self.b.fall(lab)
            if not moved:
                return
            blasted = set()
            for x, y in moved:
                if (x, y) in blasted or not self.b.is_cube(x, y):
                    continue
                group = self.b.flood(x, y, self.b.cells[y][x])
                if len(group) > 1:
                    ids = [lab.get(c) for c in group]
                    if None in ids or len(set(ids)) > 1:
                        blasted.update(group)
            if not blasted:
                return
            self.destroy(blasted)
            lab = self.b.labels()

    def tap(self, x):
        """One tap; False when the game refuses it (nothing happens)."""
        b = self.b
        if self.moves <= 0 and not self.carry:
            return False
        if not self.carry:
            y0 = next((y for y in range(b.E, b.M + 1) if b.get(x, y) != EMPTY), None)
            if y0 is None or not b.is_cube(x, y0):
                return False
            colour, y1 = b.cells[y0][x], y0
            while y1 + 1 <= b.M and b.get(x, y1 + 1) == colour:
                y1 += 1
            self.carry = [colour] * (y1 - y0 + 1)
            for y in range(y0, y1 + 1):
                b.cells[y][x] = EMPTY
            self.take_x = x
            return True
        c = next((y for y in range(b.E - 1, b.M + 1) if b.get(x, y) != EMPTY), None)
        ly = c - 1 if c is not None else b.M
        n = len(self.carry)
        if ly - (n - 1) < 1:
            return False
        place_only = self.take_x == x
        if not place_only:
            self.moves -= 1
        cells = [(x, ly - i) for i in range(n)]
        colour = self.carry[0]
        self.carry = []
        lab = {}
        if place_only:
            for cx, cy in cells:
                b.cells[cy][cx] = colour
        elif self.mergeable(x, ly, n, colour):
            for cx, cy in cells:
                b.cells[cy][cx] = colour
            group = b.flood(x, ly, colour)
            if len(group) >= 2:
                self.destroy(group)
                lab = b.labels()
        else:
            a = 0
            for cx, cy in cells:
                if cy < b.E:
                    a = max(a, b.E - cy)
                b.cells[cy][cx] = colour
            b.index_down -= a
        self.settle(lab)
        b.lift()
        return True

    def mergeable(self, x, y, n, colour):
        b = self.b

        def match(cx, cy):
            return cy <= b.M and b.get(cx, cy) == colour

        if any(match(cx, cy) for cx, cy in ((x - 1, y), (x, y + 1), (x + 1, y))):
            return True
        for i in range(1, n):
            yy = y - i
            if yy < b.E:
                return False
            if match(x - 1, yy) or match(x + 1, yy):
                return True
        return False

    def remaining(self):
        return sum(max(o[1], 0) for o in self.objectives)


def moves_from(g):
    """(score, taps, game) for every paid move (take at a, put at b != a) from g."""
    out = []
    for a in range(g.b.w):
        g1 = g.clone()
        if not g1.tap(a):
            continue
        for c in range(g.b.w):
            if c == a:
                continue
            g2 = g1.clone()
            if g2.tap(c):
                out.append(([a, c], g2))
    return out


def start_game(desc, prefix):
    g = Game(desc)
    for t in prefix:
        if not g.tap(t):
            raise SystemExit(f"the prefix tap {t} is refused")
    return g


def search_win(desc, beam, prefix=()):
    start = start_game(desc, prefix)
    frontier = [(list(prefix), start)]
    seen = set()
    while frontier:
        nxt = []
        for taps, g in frontier:
            for step, g2 in moves_from(g):
                k = (g2.b.key(), tuple(o[1] for o in g2.objectives), g2.moves)
                if k in seen:
                    continue
                seen.add(k)
                if g2.won():
                    return taps + step, g2
                if g2.moves > 0:
                    nxt.append((taps + step, g2))
        nxt.sort(key=lambda t: (t[1].remaining(), -t[1].moves))
        frontier = nxt[:beam]
    return None, None


def search_fail(desc, prefix=()):
    """Paid moves that collect as little as possible until no move is left."""
    g, taps = start_game(desc, prefix), list(prefix)
    while not g.over():
        options = moves_from(g)
        if not options:
            return None, None
        options.sort(key=lambda t: (-t[1].remaining(), t[0]))
        step, g = options[0]
        taps += step
    return (taps, g) if not g.won() else (None, None)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level")
    ap.add_argument("--beam", type=int, default=300)
    ap.add_argument("--prefix", default="", help="taps every script starts with (a tutorial's), e.g. 1,3")
    args = ap.parse_args()
    desc = json.load(open(args.level))
    prefix = [int(t) for t in args.prefix.split(",") if t]
    win, gw = search_win(desc, args.beam, prefix)
    fail, gf = search_fail(desc, prefix)
    print(json.dumps({"win": win, "winMovesLeft": gw.moves if gw else None, "fail": fail}))
    return 0 if win and fail else 1


if __name__ == "__main__":
    sys.exit(main())
