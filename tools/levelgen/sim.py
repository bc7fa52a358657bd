"""A compact model of the board's rules, used to tune move limits.

It plays a level the way a sensible casual player does (greedy: the tap that does most for the
goals), with the real rules that matter for pacing: groups of two or more, specials from groups of
five or more (rockets 5-6, bomb 7-8, colour ball 9+), neighbour damage once per move, layered
obstacles and covers, wooden crates that block their column, ducks collected on the bottom row,
falling through holes, weighted refills and the reshuffle of a dead board. Combinations of touching
specials and boosters are left out: they only make real play easier than this model.
"""

import random


class Catalogue:
    def __init__(self, rows):
        self.rows = {r["Code"]: r for r in rows}
        self.by_name = {r["ResName"]: r["Code"] for r in rows}

    def type(self, code):
        return self.rows[code]["EleType"]

    def upper(self, code):
        return self.rows[code]["UpperCode"]

    def connect(self, code):
        return self.rows[code]["ConnectCode"]

    def is_block(self, code):
        return self.type(code) not in ("h", "v", "e", "j", "qq", "qp", "wood", "yz")

    def ball_of(self, colour_code):
        for code, r in self.rows.items():
            if r["EleType"] == "j" and r["ConnectCode"] == colour_code:
                return code
        return 8

    def chain(self, code):
        out = []
        while code and code not in out:
            out.append(code)
            code = self.upper(code)
        return out


class Board:
    def __init__(self, level, cat, rng):
        self.cat = cat
        self.rng = rng
        self.w, self.h = level["sizeX"], level["sizeY"]
        t = level["target"]
        self.rand_codes, self.weights = t["randCodes"], t["randCodesWeight"]
        self.goals = dict(zip(t["taskCodeNum"]["mkeys"], t["taskCodeNum"]["mvalues"]))
        self.got = {k: 0 for k in self.goals}
        self.exists = [[True] * self.h for _ in range(self.w)]
        self.ele = [[None] * self.h for _ in range(self.w)]
        self.cover = [[None] * self.h for _ in range(self.w)]
        no_fill = set()
        for c in level["data"]:
            x, y, code = c["x"], c["y"], c["code"]
            if code == "-1":
                self.exists[x][y] = False
                continue
            if "0" in code:
                no_fill.add((x, y))
            for piece in code.split("|"):
                p = int(piece)
                if p in cat.rows:
                    if cat.type(p) == "qp":
                        self.cover[x][y] = p
                    else:
                        self.ele[x][y] = p
        for x in range(self.w):
            for y in range(self.h):
                if self.exists[x][y] and self.ele[x][y] is None and (x, y) not in no_fill:
                    self.ele[x][y] = self.rand_code()
        self.lowest = []
        for x in range(self.w):
            ys = [y for y in range(self.h) if self.exists[x][y]]
            self.lowest.append(ys[0] if ys else None)

    # --- basics -----------------------------------------------------------------------------
    def rand_code(self):
        return self.rng.choices(self.rand_codes, weights=self.weights)[0]

    def count(self, code):
        if code in self.goals and self.got[code] < self.goals[code]:
            self.got[code] += 1

    def done(self):
        return all(self.got[k] >= v for k, v in self.goals.items())

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    # --- hits -------------------------------------------------------------------------------
    def hit_cover(self, x, y):
        c = self.cover[x][y]
        if c is None:
            return
        up = self.cat.upper(c)
        if up:
            self.cover[x][y] = up
        else:
            self.cover[x][y] = None
            self.count(c)

    def hit_element(self, x, y, fire, pending):
        """Direct hit (sweeps, bombs): a layer off or removed; specials in the path fire."""
        code = self.ele[x][y]
        if code is None:
            return
        t = self.cat.type(code)
        if t == "yz":
            return
        self.hit_cover(x, y)
        if t in ("h", "v", "e", "j") and fire:
            pending.append((x, y, code))
            self.ele[x][y] = None
            self.count(code)
            return
        up = self.cat.upper(code)
        if up:
            self.ele[x][y] = up
        else:
            self.ele[x][y] = None
            self.count(code)

    def damage_around(self, cells):
        """Neighbour damage of one move: each touching obstacle loses one layer."""
        hit = set()
        for x, y in cells:
            for dx, dy in ((0, 1), (0, -1), (-1, 0), (1, 0)):
                nx, ny = x + dx, y + dy
                if self.inside(nx, ny) and (nx, ny) not in hit:
                    code = self.ele[nx][ny]
                    if code is not None and self.cat.type(code) in ("qq", "wood"):
                        hit.add((nx, ny))
        for nx, ny in hit:
            code = self.ele[nx][ny]
            up = self.cat.upper(code)
            if up:
                self.ele[nx][ny] = up
            else:
                self.ele[nx][ny] = None
                self.count(code)

    # --- moves ------------------------------------------------------------------------------
    def group(self, x, y):
        code = self.ele[x][y]
        if code is None or not self.cat.is_block(code):
            return []
        colour = self.cat.type(code)
        seen, stack = {(x, y)}, [(x, y)]
        while stack:
            cx, cy = stack.pop()
            for dx, dy in ((0, 1), (0, -1), (-1, 0), (1, 0)):
                nx, ny = cx + dx, cy + dy
                if self.inside(nx, ny) and (nx, ny) not in seen:
                    c = self.ele[nx][ny]
                    if c is not None and self.cat.is_block(c) and self.cat.type(c) == colour:
                        seen.add((nx, ny))
                        stack.append((nx, ny))
        return list(seen)

    def groups(self):
        seen, out = set(), []
        for x in range(self.w):
            for y in range(self.h):
                if (x, y) in seen:
                    continue
                g = self.group(x, y)
                seen.update(g)
                if len(g) >= 2:
                    out.append(g)
        return out

    def specials(self):
        return [(x, y) for x in range(self.w) for y in range(self.h)
                if self.ele[x][y] is not None and self.cat.type(self.ele[x][y]) in ("h", "v", "e", "j")]

    def tap_group(self, g, tapped):
        n = len(g)
        for x, y in g:
            self.hit_cover(x, y)
        self.damage_around(g)
        tx, ty = tapped
        colour = self.ele[tx][ty]
        for x, y in g:
            if (x, y) != tapped or n < 5:
                self.count(self.ele[x][y])
                self.ele[x][y] = None
        if n >= 5:
            if n <= 6:
                special = 5 if self.rng.randrange(100) < 50 else 6
            elif n <= 8:
                special = 7
            else:
                special = self.cat.ball_of(colour)
            self.ele[tx][ty] = special

    def fire(self, x, y, code=None):
        pending = [(x, y, code if code is not None else self.ele[x][y])]
        if code is None:
            self.hit_cover(x, y)
            self.count(self.ele[x][y])
            self.ele[x][y] = None
        while pending:
            px, py, c = pending.pop()
            t = self.cat.type(c)
            if t == "h":
                cells = [(i, py) for i in range(self.w) if i != px]
            elif t == "v":
                cells = [(px, j) for j in range(self.h) if j != py]
            elif t == "e":
                cells = [(px + dx, py + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)
                         if (dx or dy) and self.inside(px + dx, py + dy)]
            else:
                target = self.cat.connect(c)
                struck = [(i, j) for i in range(self.w) for j in range(self.h) if self.ele[i][j] == target]
                for i, j in struck:
                    self.hit_cover(i, j)
                    self.count(self.ele[i][j])
                    self.ele[i][j] = None
                self.damage_around(struck + [(px, py)])
                continue
            for cx, cy in cells:
                self.hit_element(cx, cy, True, pending)

    # --- gravity ----------------------------------------------------------------------------
    def settle(self):
        while True:
            moved = False
            for x in range(self.w):
                for y in range(self.h):
                    if not self.exists[x][y] or self.ele[x][y] is not None:
                        continue
                    i = y + 1
                    while i < self.h:
                        c = self.ele[x][i]
                        if c is not None:
                            if self.cat.type(c) == "wood":
                                i = -1
                            break
                        i += 1
                    if i == -1:
                        continue
                    if i >= self.h:
                        self.ele[x][y] = self.rand_code()
                    else:
                        self.ele[x][y], self.ele[x][i] = self.ele[x][i], None
                    moved = True
            collected = False
            for x in range(self.w):
                ly = self.lowest[x]
                if ly is not None and self.ele[x][ly] is not None and self.cat.type(self.ele[x][ly]) == "yz":
                    self.count(self.ele[x][ly])
                    self.ele[x][ly] = None
                    collected = True
            if not moved and not collected:
                return

    def reshuffle(self):
        cells = [(x, y) for x in range(self.w) for y in range(self.h)
                 if self.ele[x][y] is not None and self.cat.is_block(self.ele[x][y])]
        codes = [self.ele[x][y] for x, y in cells]
        for _ in range(20):
            self.rng.shuffle(codes)
            for (x, y), c in zip(cells, codes):
                self.ele[x][y] = c
            if self.groups():
                return
        for x, y in cells:  # re-colour as the board does when shuffling cannot help
            self.ele[x][y] = self.rand_code()

    # --- the player -------------------------------------------------------------------------
    def wanted(self, code):
        return code in self.goals and self.got[code] < self.goals[code]

    def obstacle_value(self, code):
        """Value of one hit on an obstacle: it advances a goal when its chain ends in one."""
        return 3.0 if any(self.wanted(c) for c in self.cat.chain(code)) else 0.5

    def score_group(self, g):
        s = 0.2 * len(g)
        for x, y in g:
            if self.wanted(self.ele[x][y]):
                s += 1.0
            if self.cover[x][y] is not None:
                s += self.obstacle_value(self.cover[x][y])
        near = set()
        for x, y in g:
            for dx, dy in ((0, 1), (0, -1), (-1, 0), (1, 0)):
                nx, ny = x + dx, y + dy
                if self.inside(nx, ny) and self.ele[nx][ny] is not None and \
                        self.cat.type(self.ele[nx][ny]) in ("qq", "wood"):
                    near.add((nx, ny))
        s += sum(self.obstacle_value(self.ele[x][y]) for x, y in near)
        if len(g) >= 5:
            s += 2.0 + (len(g) - 5) * 0.5
        # Clearing under a duck brings it down: worth most in the duck's own column.
        for x, y in g:
            for j in range(y + 1, self.h):
                c = self.ele[x][j]
                if c is not None and self.cat.type(c) == "yz" and self.wanted(c):
                    s += 2.5
                    break
        return s

    def score_special(self, x, y):
        t = self.cat.type(self.ele[x][y])
        if t == "h":
            cells = [(i, y) for i in range(self.w)]
        elif t == "v":
            cells = [(x, j) for j in range(self.h)]
        elif t == "e":
            cells = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if self.inside(x + dx, y + dy)]
        else:
            target = self.cat.connect(self.ele[x][y])
            cells = [(i, j) for i in range(self.w) for j in range(self.h) if self.ele[i][j] == target]
        s = 1.0
        for cx, cy in cells:
            c = self.ele[cx][cy]
            if c is None:
                continue
            if self.wanted(c):
                s += 1.0
            elif self.cat.type(c) in ("qq", "wood"):
                s += self.obstacle_value(c)
            if self.cover[cx][cy] is not None:
                s += self.obstacle_value(self.cover[cx][cy])
        return s

    def play_move(self):
        best, best_score = None, -1.0
        for g in self.groups():
            sc = self.score_group(g)
            if sc > best_score:
                best, best_score = ("g", g), sc
        for x, y in self.specials():
            sc = self.score_special(x, y)
            if sc > best_score:
                best, best_score = ("s", (x, y)), sc
        if best is None:
            self.reshuffle()
            return False
        kind, what = best
        if kind == "g":
            tapped = what[self.rng.randrange(len(what))]
            self.tap_group(what, tapped)
        else:
            self.fire(*what)
        self.settle()
        return True


def moves_to_win(level, cat, seed, cap=150):
    """Moves the model player needs to reach every goal, or None when it does not within `cap`."""
    rng = random.Random(seed)
    b = Board(level, cat, rng)
    b.settle()
    moves = 0
    stalls = 0
    while not b.done():
        if moves >= cap or stalls > 20:
            return None
        if b.play_move():
            moves += 1
        else:
            stalls += 1
    return moves
