"""The two tilesets: 32-pixel tiles, six columns, frame k is tile id k + 1.

Each tile is framed by a copy of its own edge pixels (MARGIN around the
sheet, SPACING between tiles). The game draws the tiles at any fraction of a
pixel and at zooms that are not whole numbers; a sample that lands a hair
outside a tile then shows that tile's own edge instead of its neighbour's.

The physics gives some ids a body (solid blocks, slopes, magnets, spikes, the
goal); the rest are decoration. TILES.md in the levels folder lists them all.
"""
import random

import numpy as np

from pixels import canvas, circle_mask, dither, edge_of, polygon_mask, rgba, save

T = 32
COLUMNS = 6
ROWS = 8
MARGIN = 1
SPACING = 2 * MARGIN
WIDTH = 2 * MARGIN + COLUMNS * T + (COLUMNS - 1) * SPACING
HEIGHT = 2 * MARGIN + ROWS * T + (ROWS - 1) * SPACING

# Slopes: the shape over a two-cell (or one-cell) canvas, and which cell is which id.
WIDE = {  # 64 x 32 canvases: (left id, right id)
    (1, 2): ([(0, 32), (64, 0), (64, 32)], "floor"),
    (3, 4): ([(0, 0), (64, 32), (0, 32)], "floor"),
    (7, 8): ([(0, 0), (64, 0), (64, 32)], "ceiling"),
    (9, 10): ([(0, 0), (64, 0), (0, 32)], "ceiling"),
}
TALL = {  # 32 x 64 canvases: (top id, bottom id)
    (5, 11): ([(0, 64), (32, 0), (32, 64)], "floor"),
    (6, 12): ([(0, 0), (32, 64), (0, 64)], "floor"),
    (17, 23): ([(0, 0), (32, 0), (32, 64)], "ceiling"),
    (18, 24): ([(0, 0), (32, 0), (0, 64)], "ceiling"),
}
SINGLE = {
    15: ([(0, 32), (32, 0), (32, 32)], "floor"),
    16: ([(0, 0), (32, 32), (0, 32)], "floor"),
    21: ([(0, 0), (32, 0), (32, 32)], "ceiling"),
    22: ([(0, 0), (32, 0), (0, 32)], "ceiling"),
}


class Style:
    def __init__(self, name):
        self.name = name
        self.rng = random.Random(name)
        self.fill_tile = self.make_fill()

    # --- the solid material ---------------------------------------------
    def make_fill(self):
        img = canvas(T, T)
        rng = random.Random(self.name + "fill")
        if self.name == "grass":
            img[:, :] = rgba(4)
            for _ in range(26):
                x, y = rng.randrange(T), rng.randrange(T)
                img[y, x] = rgba(2)
                if rng.random() < 0.5:
                    img[y, (x + 1) % T] = rgba(2)
            for _ in range(5):  # pebbles
                x, y = rng.randrange(T - 2), rng.randrange(T - 1)
                img[y, x:x + 2] = rgba(9 if rng.random() < 0.5 else 15)
                img[y + 1, x:x + 2] = rgba(2)
        else:
            img[:, :] = rgba(5)
            img[0, :] = rgba(13)
            img[:, 0] = rgba(13)
            img[15, :] = rgba(1)
            img[16, :] = rgba(13)
            img[T - 1, :] = rgba(1)
            img[:, T - 1] = rgba(1)
            for (x, y) in [(3, 3), (28, 3), (3, 12), (28, 12), (3, 19), (28, 19), (3, 28), (28, 28)]:
                img[y, x] = rgba(6)
                img[y + 1, x] = rgba(1)
            for _ in range(6):  # scratches
                x, y = rng.randrange(6, 25), rng.randrange(4, 28)
                if y not in (15, 16):
                    img[y, x:x + 3] = rgba(13)
        return img

    def fill(self, w, h):
        reps = np.tile(self.fill_tile, (h // T, w // T, 1))
        return reps.copy()

    # --- surfaces ----------------------------------------------------------
    def floor_colours(self, depth, x):
        if self.name == "grass":
            if depth == 0:
                return 3 if (x * 7) % 5 == 0 else 11
            if depth < 3:
                return 11
            if depth < 5:
                return 3
            if depth == 5:
                return 3 if x % 2 else None
            return None
        return {0: 7, 1: 6, 2: 6, 3: 13, 4: 1}.get(depth)

    def ceiling_colours(self, height, x):
        if self.name == "grass":
            if height == 0:
                return 2
            if height == 1:
                return 2 if x % 3 else 4
            if height == 2 and x % 4 == 0:
                return 2
            return None
        return {0: 0, 1: 1, 2: 13}.get(height)

    def side_colours(self, dist, row):
        if self.name == "grass":
            if dist == 0:
                return 3 if row < 8 else 2
            if dist == 1 and row < 6:
                return 11
            return None
        return {0: 1, 1: 6}.get(dist)

    def shape(self, w, h, points, kind):
        mask = polygon_mask(w, h, points)
        img = self.fill(w, h)
        img[~mask] = 0
        self.surface(img, mask, kind)
        return img

    def surface(self, img, mask, kind, sides=()):
        h, w = mask.shape
        for x in range(w):
            col = np.nonzero(mask[:, x])[0]
            if len(col) == 0:
                continue
            if kind == "floor":
                top = col[0]
                for y in col:
                    c = self.floor_colours(y - top, x)
                    if c is not None:
                        img[y, x] = rgba(c)
            elif kind == "ceiling":
                bottom = col[-1]
                for y in col:
                    c = self.ceiling_colours(bottom - y, x)
                    if c is not None:
                        img[y, x] = rgba(c)
        for side in sides:
            for y in range(h):
                for d in range(3):
                    x = d if side == "left" else w - 1 - d
                    c = self.side_colours(d, y)
                    if c is not None and mask[y, x]:
                        img[y, x] = rgba(c)

    # --- single blocks -----------------------------------------------------
    def solid(self, kind="plain", sides=()):
        img = self.fill(T, T)
        mask = np.ones((T, T), dtype=bool)
        if kind != "plain":
            self.surface(img, mask, kind, sides)
        return img

    def wall(self):
        img = canvas(T, T)
        if self.name == "grass":  # stone bricks
            img[:, :] = rgba(5)
            for row in range(4):
                y = row * 8
                off = 0 if row % 2 == 0 else 8
                for bx in range(-16, T, 16):
                    x = bx + off
                    x0, x1 = max(x + 1, 0), min(x + 15, T)
                    if x1 <= x0:
                        continue
                    img[y + 1:y + 7, x0:x1] = rgba(6)
                    img[y + 1, x0:x1] = rgba(7)
                    img[y + 6, x0:x1] = rgba(13)
        else:  # girder lattice
            img[:, :] = rgba(1)
            for i in range(T):
                for d in (-1, 0, 1):
                    for (x, y) in ((i + d, i), (T - 1 - i + d, i)):
                        if 0 <= x < T:
                            img[y, x] = rgba(5)
            img[0:3, :] = rgba(6)
            img[T - 3:T, :] = rgba(13)
            img[:, 0:3] = rgba(6)
            img[:, T - 3:T] = rgba(13)
            img[0, :] = rgba(7)
            img[T - 1, :] = rgba(5)
        return img

    def block(self):
        img = canvas(T, T)
        if self.name == "grass":  # wooden crate
            img[:, :] = rgba(4)
            for y in range(2, T - 2, 6):
                img[y, 2:T - 2] = rgba(2)
            for i in range(2, T - 2):
                img[i, i] = rgba(9)
                img[i, min(i + 1, T - 3)] = rgba(9)
            img[0:2, :] = rgba(9)
            img[T - 2:T, :] = rgba(2)
            img[:, 0:2] = rgba(9)
            img[:, T - 2:T] = rgba(2)
            for (x, y) in [(3, 3), (28, 3), (3, 28), (28, 28)]:
                img[y, x] = rgba(6)
        else:  # hazard crate
            img[:, :] = rgba(6)
            img[1:T - 1, 1:T - 1] = rgba(13)
            for y in range(10, 22):
                for x in range(2, T - 2):
                    img[y, x] = rgba(10) if ((x + y) // 4) % 2 == 0 else rgba(0)
            img[0, :] = rgba(7)
            img[:, 0] = rgba(7)
            img[T - 1, :] = rgba(5)
            img[:, T - 1] = rgba(5)
            for (x, y) in [(4, 4), (27, 4), (4, 27), (27, 27)]:
                img[y, x] = rgba(7)
                img[y + 1, x] = rgba(5)
        return img

    def magnet(self, colour):
        main, dark, light = {"red": (8, 2, 14), "blue": (12, 1, 7)}[colour]
        img = canvas(T, T)
        if self.name == "grass":
            img[:, :] = rgba(5)
            img[2:T - 2, 2:T - 2] = rgba(1)
            img[0, :] = rgba(6)
            img[:, 0] = rgba(6)
            img[0:3, 4:12] = rgba(11)  # a little moss on the frame
            img[0:2, 20:26] = rgba(3)
        else:
            img[:, :] = rgba(6)
            img[2:T - 2, 2:T - 2] = rgba(0)
            img[0, :] = rgba(7)
            img[T - 1, :] = rgba(5)
            for (x, y) in [(1, 1), (30, 1), (1, 30), (30, 30)]:
                img[y, x] = rgba(5)
        ys, xs = np.mgrid[0:T, 0:T]
        cx, cy = 16, 16
        r2 = (xs + 0.5 - cx) ** 2 + (ys + 0.5 - cy) ** 2
        ring = (r2 <= 11 ** 2) & (r2 >= 5 ** 2) & (ys >= cy)
        bars = (ys >= 6) & (ys < cy) & (((xs >= 5) & (xs < 11)) | ((xs >= 21) & (xs < 27)))
        shape = ring | bars
        img[shape] = rgba(main)
        img[shape & ((xs < 7) | ((ys > 23) & (xs < 16)))] = rgba(light)
        img[shape & (((xs >= 25) & (ys < 24)) | ((ys > 25) & (xs >= 16)))] = rgba(dark)
        tips = bars & (ys < 10)
        img[tips] = rgba(6)
        img[tips & ((xs == 5) | (xs == 21))] = rgba(7)
        img[tips & ((xs == 10) | (xs == 26))] = rgba(13)
        img[edge_of(shape) & ~shape] = rgba(0)
        # field sparks between the poles
        for (x, y) in [(15, 7), (16, 9), (15, 11)]:
            img[y, x] = rgba(light)
        return img

    def spike_up(self):
        img = canvas(T, T)
        for i in range(4):
            x0 = i * 8
            pts = [(x0, 30), (x0 + 4, 16), (x0 + 8, 30)]
            m = polygon_mask(T, T, pts)
            ys, xs = np.mgrid[0:T, 0:T]
            img[m] = rgba(6)
            img[m & (xs >= x0 + 4)] = rgba(13)
            img[m & (xs == x0 + 3)] = rgba(7)
            tip = m & (ys < 20)
            img[tip] = rgba(7 if self.name == "grass" else 8)
        if self.name == "grass":
            img[29:32, :] = rgba(5)
            img[29, :] = rgba(6)
        else:
            for x in range(T):
                img[29:32, x] = rgba(10) if (x // 3) % 2 else rgba(0)
        return img

    def goal(self):
        img = canvas(T, T)
        import math
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            r = 11 if k % 2 == 0 else 4.8
            pts.append((16 + r * math.cos(a), 16.5 + r * math.sin(a)))
        star = polygon_mask(T, T, pts)
        ys, xs = np.mgrid[0:T, 0:T]
        img[star] = rgba(10)
        img[star & (xs + ys > 34)] = rgba(9)
        img[star & (xs + ys < 26)] = rgba(7)
        img[edge_of(~star) & ~star & (ys < T)] = rgba(2)
        for (x, y) in [(4, 5), (27, 4), (26, 26), (5, 25)]:
            img[y, x] = rgba(7)
            img[y - 1, x] = rgba(10)
            img[y + 1, x] = rgba(10)
            img[y, x - 1] = rgba(10)
            img[y, x + 1] = rgba(10)
        return img

    # --- decoration ----------------------------------------------------------
    def decoration(self):
        return grass_decoration(self) if self.name == "grass" else metal_decoration(self)


def blob(img, cx, cy, r, colour):
    img[circle_mask(T, T, cx, cy, r)] = rgba(colour)


def grass_decoration(style):
    rng = random.Random("grass-deco")
    d = {}
    # 28: grass tuft
    img = canvas(T, T)
    for x in range(2, 30):
        hgt = rng.choice([3, 4, 5, 6, 8])
        for y in range(T - hgt, T):
            img[y, x] = rgba(11 if y < T - 2 or x % 2 else 3)
        if x % 3 == 0:
            img[T - hgt:T, x] = rgba(3)
    d[28] = img
    # 36: flowers
    img = canvas(T, T)
    for (x, h, c) in [(5, 10, 8), (12, 14, 10), (19, 8, 14), (26, 12, 7)]:
        img[T - h:T, x] = rgba(3)
        img[T - h - 1, x - 1:x + 2] = rgba(c)
        img[T - h - 2, x] = rgba(c)
        img[T - h, x] = rgba(c)
        img[T - h - 1, x] = rgba(10 if c != 10 else 9)
        img[T - h // 2, x + 1] = rgba(11)
    d[36] = img
    # 38: bush
    img = canvas(T, T)
    for (cx, cy, r) in [(9, 24, 8), (20, 22, 10), (27, 26, 6)]:
        blob(img, cx, cy, r, 3)
    for (cx, cy, r) in [(8, 22, 5), (18, 18, 6), (26, 23, 3)]:
        blob(img, cx, cy, r, 11)
    for (x, y) in [(12, 20), (19, 15), (24, 19), (6, 25)]:
        img[y, x] = rgba(8)
    img[T - 1, :][img[T - 1, :, 3] > 0] = rgba(1)
    d[38] = img
    # 39: mushroom
    img = canvas(T, T)
    img[22:T, 13:19] = rgba(15)
    img[22:T, 17:19] = rgba(6)
    cap = circle_mask(T, T, 16, 22, 11) & (np.mgrid[0:T, 0:T][0] < 22)
    img[cap] = rgba(8)
    img[cap & (np.mgrid[0:T, 0:T][0] > 19)] = rgba(2)
    for (x, y) in [(10, 16), (16, 13), (22, 17), (13, 19), (20, 20)]:
        img[y:y + 2, x:x + 2] = rgba(7)
    d[39] = img
    # 40: rock
    img = canvas(T, T)
    rock = polygon_mask(T, T, [(2, 32), (5, 22), (12, 17), (22, 18), (29, 24), (31, 32)])
    ys, xs = np.mgrid[0:T, 0:T]
    img[rock] = rgba(13)
    img[rock & (xs + ys < 36)] = rgba(6)
    img[rock & (xs - ys > 0)] = rgba(5)
    img[edge_of(rock) & (ys < T - 1)] = rgba(1)
    d[40] = img
    # 41: sign post with an arrow
    img = canvas(T, T)
    img[14:T, 14:18] = rgba(4)
    img[14:T, 17] = rgba(2)
    board = polygon_mask(T, T, [(3, 5), (23, 5), (30, 11), (23, 17), (3, 17)])
    img[board] = rgba(9)
    img[edge_of(board)] = rgba(2)
    img[10:12, 7:20] = rgba(7)
    img[8:14, 19] = rgba(7)
    img[9:13, 20] = rgba(7)
    img[10:12, 21] = rgba(7)
    d[41] = img
    # 42: fence
    img = canvas(T, T)
    for x0 in (3, 19):
        img[12:T, x0:x0 + 6] = rgba(9)
        img[12:T, x0 + 4:x0 + 6] = rgba(4)
        img[11, x0 + 1:x0 + 5] = rgba(9)
        img[10, x0 + 2:x0 + 4] = rgba(9)
    for y0 in (16, 24):
        img[y0:y0 + 3, :] = rgba(9)
        img[y0 + 2, :] = rgba(4)
    d[42] = img
    # 43: hanging vine
    img = canvas(T, T)
    for x0, length in [(8, 26), (20, 18), (26, 30)]:
        for y in range(length):
            x = x0 + (1 if (y // 4) % 2 else 0)
            img[y, x] = rgba(3)
            if y % 5 == 2:
                img[y, x + 1:x + 3] = rgba(11)
                img[y + 1, x + 1] = rgba(11)
    d[43] = img
    # 44: dark earth behind the level (a cave wall)
    img = style.fill(T, T)
    dark = {tuple(rgba(4)): rgba(2), tuple(rgba(2)): rgba(1), tuple(rgba(9)): rgba(4), tuple(rgba(15)): rgba(4)}
    for y in range(T):
        for x in range(T):
            img[y, x] = dark.get(tuple(img[y, x]), img[y, x])
    d[44] = img
    # 45: old bricks behind the level
    img = style.wall()
    shade = {tuple(rgba(6)): rgba(5), tuple(rgba(7)): rgba(13), tuple(rgba(13)): rgba(1), tuple(rgba(5)): rgba(1)}
    for y in range(T):
        for x in range(T):
            img[y, x] = shade.get(tuple(img[y, x]), img[y, x])
    d[45] = img
    # 46: tree trunk
    img = canvas(T, T)
    img[:, 8:24] = rgba(4)
    img[:, 8:10] = rgba(2)
    img[:, 21:24] = rgba(2)
    for y in range(0, T, 5):
        img[y:y + 3, 13 + (y // 5) % 3] = rgba(2)
    img[:, 10] = rgba(9)
    d[46] = img
    # 47: leaves (tiles with itself)
    img = canvas(T, T, 3)
    for _ in range(40):
        x, y = rng.randrange(T), rng.randrange(T)
        img[y, x] = rgba(11)
        img[y, (x + 1) % T] = rgba(11)
        img[(y + 1) % T, x] = rgba(1 if rng.random() < 0.5 else 3)
    d[47] = img
    # 48: torch
    img = canvas(T, T)
    img[16:T, 15:18] = rgba(4)
    img[16:T, 17] = rgba(2)
    img[13:16, 13:20] = rgba(5)
    flame = polygon_mask(T, T, [(16.5, 2), (21, 10), (19, 13), (14, 13), (12, 10)])
    img[flame] = rgba(8)
    inner = polygon_mask(T, T, [(16.5, 5), (19, 10), (18, 13), (15, 13), (14, 10)])
    img[inner] = rgba(9)
    img[9:13, 16:18] = rgba(10)
    d[48] = img
    return d


PIPE = [1, 5, 13, 6, 7, 6, 6, 13, 13, 5, 5, 1]


def hpipe(img, x0, x1):
    for i, c in enumerate(PIPE):
        img[10 + i, x0:x1] = rgba(c)


def vpipe(img, y0, y1):
    for i, c in enumerate(PIPE):
        img[y0:y1, 10 + i] = rgba(c)


def flange(img):
    img[8:24, 8:24] = rgba(5)
    img[9:23, 9:23] = rgba(13)
    img[9, 9:23] = rgba(6)
    for (x, y) in [(10, 10), (21, 10), (10, 21), (21, 21)]:
        img[y, x] = rgba(7)


def metal_decoration(style):
    d = {}
    # 28: hazard stripes
    img = canvas(T, T)
    for y in range(T):
        for x in range(T):
            img[y, x] = rgba(10) if ((x + y) // 8) % 2 == 0 else rgba(0)
    img[0, :] = rgba(5)
    img[T - 1, :] = rgba(5)
    d[28] = img
    # 36: vent
    img = canvas(T, T, 5)
    img[2:T - 2, 2:T - 2] = rgba(0)
    for y in range(4, T - 4, 4):
        img[y, 3:T - 3] = rgba(13)
        img[y + 1, 3:T - 3] = rgba(1)
    img[0, :] = rgba(6)
    d[36] = img
    # 38-43: pipes
    img = canvas(T, T)
    hpipe(img, 0, T)
    img[8:24, 14:18] = rgba(5)
    img[8:24, 15] = rgba(6)
    d[38] = img
    img = canvas(T, T)
    vpipe(img, 0, T)
    img[14:18, 8:24] = rgba(5)
    img[15, 8:24] = rgba(6)
    d[39] = img
    for tile, (right, down) in {40: (True, True), 41: (False, True), 42: (True, False), 43: (False, False)}.items():
        img = canvas(T, T)
        if right:
            hpipe(img, 16, T)
        else:
            hpipe(img, 0, 16)
        if down:
            vpipe(img, 16, T)
        else:
            vpipe(img, 0, 16)
        flange(img)
        d[tile] = img
    # 44: dark wall plate behind the level
    img = style.fill(T, T)
    dark = {tuple(rgba(5)): rgba(1), tuple(rgba(13)): rgba(5), tuple(rgba(6)): rgba(13), tuple(rgba(1)): rgba(0)}
    for y in range(T):
        for x in range(T):
            img[y, x] = dark.get(tuple(img[y, x]), img[y, x])
    d[44] = img
    # 45: control screen
    img = canvas(T, T, 5)
    img[0, :] = rgba(6)
    img[4:22, 3:29] = rgba(0)
    img[5:21, 4:28] = rgba(3)
    for y, w in [(7, 14), (10, 20), (13, 9), (16, 17)]:
        img[y, 6:6 + w] = rgba(11)
    img[25:28, 5:9] = rgba(8)
    img[25:28, 12:16] = rgba(10)
    img[25:28, 19:23] = rgba(11)
    d[45] = img
    # 46: hanging lamp
    img = canvas(T, T)
    img[0:12, 15:17] = rgba(5)
    shade_m = polygon_mask(T, T, [(8, 20), (12, 12), (20, 12), (24, 20)])
    img[shade_m] = rgba(6)
    img[shade_m & (np.mgrid[0:T, 0:T][1] > 18)] = rgba(13)
    img[20:23, 12:20] = rgba(10)
    img[23, 13:19] = rgba(9)
    img[20, 14:18] = rgba(7)
    d[46] = img
    # 47: pressure gauge
    img = canvas(T, T)
    img[circle_mask(T, T, 16, 16, 12)] = rgba(5)
    img[circle_mask(T, T, 16, 16, 10)] = rgba(7)
    for (x, y) in [(9, 16), (16, 9), (23, 16), (11, 11), (21, 11)]:
        img[y, x] = rgba(1)
    for i in range(7):
        img[16 - i // 2, 16 + i] = rgba(8)
    img[15:18, 15:18] = rgba(1)
    d[47] = img
    # 48: chain
    img = canvas(T, T)
    for y0 in range(0, T, 8):
        img[y0:y0 + 6, 13] = rgba(6)
        img[y0:y0 + 6, 18] = rgba(13)
        img[y0, 14:18] = rgba(6)
        img[y0 + 5, 14:18] = rgba(5)
        img[y0 + 5:y0 + 9 if y0 + 9 <= T else T, 15:17] = rgba(5)
    d[48] = img
    return d


def build(style_name, out_png):
    style = Style(style_name)
    tiles = {}
    for (a, b), (pts, kind) in WIDE.items():
        img = style.shape(2 * T, T, pts, kind)
        tiles[a], tiles[b] = img[:, :T], img[:, T:]
    for (a, b), (pts, kind) in TALL.items():
        img = style.shape(T, 2 * T, pts, kind)
        tiles[a], tiles[b] = img[:T], img[T:]
    for tid, (pts, kind) in SINGLE.items():
        tiles[tid] = style.shape(T, T, pts, kind)
    tiles[13] = canvas(T, T)
    tiles[14] = style.goal()
    tiles[19] = style.magnet("red")
    tiles[31] = style.magnet("blue")
    up = style.spike_up()
    tiles[20] = up
    tiles[32] = np.rot90(up, 2).copy()
    tiles[25] = np.rot90(up, 1).copy()
    tiles[27] = np.rot90(up, -1).copy()
    tiles[26] = style.solid("floor")
    tiles[29] = style.solid()
    tiles[30] = style.wall()
    tiles[33] = style.solid("floor", ("left",))
    tiles[34] = style.solid("floor", ("right",))
    tiles[35] = style.solid("ceiling")
    tiles[37] = style.block()
    tiles.update(style.decoration())
    sheet = canvas(WIDTH, HEIGHT)
    for tid in range(1, COLUMNS * ROWS + 1):
        if tid not in tiles:
            raise SystemExit(f"tile {tid} of {style_name} has no picture")
        k = tid - 1
        x = MARGIN + (k % COLUMNS) * (T + SPACING)
        y = MARGIN + (k // COLUMNS) * (T + SPACING)
        framed = np.pad(tiles[tid], ((MARGIN, MARGIN), (MARGIN, MARGIN), (0, 0)), mode="edge")
        sheet[y - MARGIN:y + T + MARGIN, x - MARGIN:x + T + MARGIN] = framed
    save(sheet, out_png)
    return {"frame": {"width": T, "height": T},
            "bounds": {"left": MARGIN, "top": MARGIN, "width": WIDTH - 2 * MARGIN, "height": HEIGHT - 2 * MARGIN},
            "spacing": {"horizontal": SPACING, "vertical": SPACING},
            "nframes": COLUMNS * ROWS}
