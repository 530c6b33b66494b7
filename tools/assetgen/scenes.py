"""Backgrounds (640 x 360) and the title logo, drawn from layered shapes."""
import math
import random

import numpy as np

from pixels import canvas, circle_mask, dither, outline_of, rgba, save
import font as fontsrc

W, H = 640, 360


def gradient(img, stops):
    """stops: list of (row, colour); dithered between neighbouring stops."""
    for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
        for y in range(y0, y1):
            t = (y - y0) / max(y1 - y0, 1)
            row = dither((1, W), t, oy=y)[0]
            img[y, :] = rgba(c0)
            img[y, row] = rgba(c1)


def ridge(seed, base, amps, length=W):
    rng = random.Random(seed)
    xs = np.arange(length)
    h = np.full(length, float(base))
    for amp, period in amps:
        phase = rng.random() * 2 * math.pi
        h += amp * np.sin(xs * 2 * math.pi / period + phase)
    return h.astype(int)


def fill_below(img, heights, colour, top_colour=None):
    ys = np.arange(H)[:, None]
    mask = ys >= heights[None, :]
    img[mask] = rgba(colour)
    if top_colour is not None:
        img[outline_of(~mask) & mask] = rgba(top_colour)
    return mask


def pine(img, x, base, height, body, light, trunk=4):
    width = height * 0.45
    ys = np.arange(max(base - height, 0), min(base, H))
    for y in ys:
        t = (y - (base - height)) / height
        tier = (t * 3) % 1.0
        half = width * (0.25 + 0.75 * t) * (0.55 + 0.45 * tier) / 2
        x0, x1 = int(x - half), int(x + half)
        x0c, x1c = max(x0, 0), min(x1 + 1, W)
        if x1c > x0c:
            img[y, x0c:x1c] = rgba(body)
            xl = min(max(x0 + 1, 0), W)
            xm = min(max(int(x), 0), W)
            if light is not None and xm > xl:
                img[y, xl:xm] = rgba(light)
    tx = int(x)
    if 0 <= tx < W - 2:
        img[base:min(base + 6, H), tx - 1:tx + 2] = rgba(trunk)


def cloud(img, x, y, size, light=7, shade=6):
    mask = np.zeros((H, W), dtype=bool)
    for dx, dy, r in [(0, 0, 1.0), (1.1, 0.3, 0.8), (-1.0, 0.35, 0.7), (2.0, 0.6, 0.55), (-1.8, 0.7, 0.5)]:
        mask |= circle_mask(W, H, x + dx * size, y + dy * size, r * size)
    mask &= np.arange(H)[:, None] < y + 0.9 * size
    img[mask] = rgba(light)
    low = mask & (np.arange(H)[:, None] > y + 0.45 * size)
    img[low & dither((H, W), 0.5)] = rgba(shade)
    img[mask & (np.arange(H)[:, None] > y + 0.7 * size)] = rgba(shade)


def forest(out_png):
    img = canvas(W, H)
    gradient(img, [(0, 1), (40, 12), (200, 12), (250, 6), (300, 6)])
    for (x, y, s) in [(90, 60, 16), (300, 40, 12), (470, 80, 18), (600, 50, 10)]:
        cloud(img, x, y, s)
    fill_below(img, ridge("far", 190, [(25, 310), (12, 97), (4, 31)]), 13, 6)
    far = ridge("farforest", 235, [(10, 200), (5, 67)])
    fill_below(img, far + 12, 5)
    rng = random.Random("pines")
    for x in range(-10, W + 10, 9):
        pine(img, x + rng.randrange(5), int(far[min(max(x, 0), W - 1)]) + 14, rng.randrange(22, 36), 3, None, 5)
    near = ridge("nearforest", 300, [(8, 260), (4, 80)])
    fill_below(img, near, 1)
    for x in range(-20, W + 20, 23):
        b = int(near[min(max(x, 0), W - 1)]) + 10
        pine(img, x + rng.randrange(9), b, rng.randrange(55, 90), 1, 3, 0)
    fill_below(img, ridge("ground", 340, [(3, 120)]), 1)
    save(img, out_png)


def city(out_png):
    img = canvas(W, H)
    gradient(img, [(0, 1), (110, 1), (190, 2), (260, 14), (300, 9), (320, 9)])
    rng = random.Random("stars")
    for _ in range(110):
        x, y = rng.randrange(W), rng.randrange(150)
        img[y, x] = rgba(7 if rng.random() < 0.35 else 6 if rng.random() < 0.5 else 13)
    moon = circle_mask(W, H, 520, 70, 26)
    img[moon] = rgba(15)
    img[moon & circle_mask(W, H, 508, 62, 26)] = rgba(7)
    for (cx, cy, r) in [(530, 80, 5), (512, 70, 3), (528, 58, 3)]:
        img[circle_mask(W, H, cx, cy, r) & moon] = rgba(15)
    # far buildings
    x = 0
    while x < W:
        w = rng.randrange(24, 60)
        top = rng.randrange(170, 250)
        img[top:, x:x + w] = rgba(2)
        for wy in range(top + 6, 320, 9):
            for wx in range(x + 4, x + w - 4, 7):
                if rng.random() < 0.22:
                    img[wy:wy + 3, wx:wx + 3] = rgba(14)
        x += w + rng.randrange(0, 6)
    # factories and chimneys in front
    x = -10
    while x < W:
        w = rng.randrange(50, 110)
        top = rng.randrange(250, 290)
        img[top:, max(x, 0):x + w] = rgba(1)
        # saw-tooth roof
        for sx in range(x, x + w - 12, 16):
            for i in range(12):
                y = top - i
                xs0, xs1 = max(sx + i, 0), min(sx + 12, W)
                if xs1 > xs0:
                    img[y, xs0:xs1] = rgba(1)
        for wy in range(top + 8, 340, 12):
            for wx in range(x + 6, x + w - 8, 11):
                if rng.random() < 0.4 and wx >= 0:
                    img[wy:wy + 5, wx:wx + 6] = rgba(10 if rng.random() < 0.6 else 9)
        if rng.random() < 0.7:
            cx = x + rng.randrange(8, max(w - 8, 9))
            ctop = top - rng.randrange(40, 80)
            if 0 <= cx < W - 8:
                img[ctop:top, cx:cx + 8] = rgba(1)
                img[ctop + 4:ctop + 7, cx:cx + 8] = rgba(8)
                for k in range(6):
                    puff = circle_mask(W, H, cx + 4 + k * 7, ctop - 5 - k * 6, 4 + k * 1.3)
                    img[puff] = rgba(13 if k % 2 else 5)
                    img[puff & dither((H, W), 0.35 + 0.1 * k)] = rgba(2)
        x += w
    img[330:, :] = rgba(0)
    for xx in range(0, W, 40):  # a rail line along the bottom
        img[334:336, :] = rgba(5)
        img[336:340, xx:xx + 3] = rgba(5)
    save(img, out_png)


def trees(out_png):
    img = canvas(W, H)
    gradient(img, [(0, 12), (120, 12), (180, 15), (215, 15)])
    sun = circle_mask(W, H, 320, 168, 30)
    img[sun] = rgba(10)
    img[sun & circle_mask(W, H, 320, 168, 22)] = rgba(7)
    for (x, y, s) in [(120, 70, 14), (470, 50, 12), (560, 110, 9)]:
        cloud(img, x, y, s)
    mountains = ridge("tarnhills", 175, [(30, 420), (14, 130), (4, 37)])
    mountains = np.maximum(mountains, 150)
    m = fill_below(img, mountains, 13, 6)
    ys = np.arange(H)[:, None]
    img[m & (ys > 205) & dither((H, W), 0.5)] = rgba(5)
    img[m & (ys > 212)] = rgba(5)
    hills = ridge("tarnhills2", 212, [(8, 200), (3, 50)])
    fill_below(img, hills, 3)
    # the tarn: a lake reflecting the sky and the sun
    lake_top = 222
    for y in range(lake_top, 300):
        t = (y - lake_top) / 78
        img[y, :] = rgba(12)
        img[y, dither((1, W), t, oy=y)[0]] = rgba(1)
        if y % 4 == 0:
            half = int(30 * (1 - t)) + 4
            img[y, 320 - half:320 + half] = rgba(10 if y % 8 else 7)
        if y % 6 == 1:
            rng = random.Random(y)
            for _ in range(4):
                x = rng.randrange(W)
                img[y, x:x + rng.randrange(4, 14)] = rgba(7 if t < 0.5 else 6)
    shore = ridge("shore", 300, [(4, 150), (2, 40)])
    fill_below(img, shore, 3, 11)
    img[330:, :] = rgba(1)
    # big trees framing the scene
    rng = random.Random("canopies")
    for (tx, base, size) in [(40, 330, 70), (130, 320, 48), (600, 330, 75), (505, 318, 46)]:
        img[base - size:base + 30, tx - size // 7:tx + size // 7] = rgba(4)
        img[base - size:base + 30, tx + size // 14:tx + size // 7] = rgba(2)
        crown = np.zeros((H, W), dtype=bool)
        for _ in range(9):
            cx = tx + rng.uniform(-0.6, 0.6) * size
            cy = base - size * rng.uniform(1.0, 1.7)
            crown |= circle_mask(W, H, cx, cy, size * rng.uniform(0.35, 0.55))
        img[crown] = rgba(3)
        lit = crown & ~np.roll(np.roll(crown, 6, axis=0), 6, axis=1)
        img[lit] = rgba(11)
        img[crown & ~np.roll(crown, -4, axis=0)] = rgba(1)
        rng2 = random.Random(tx)
        for _ in range(60):
            x, y = rng2.randrange(W), rng2.randrange(H)
            if crown[y, x]:
                img[y, x] = rgba(11 if img[y, x, 1] < 200 else 3)
    save(img, out_png)


def title(out_png, glyph_path):
    glyphs = fontsrc.read_glyphs(glyph_path)
    word = "tarnwick"
    scale = 3
    gap = 1
    width = sum(len(glyphs[c][0]) + gap for c in word) - gap
    mask = np.zeros((7 * scale, width * scale), dtype=bool)
    x = 0
    dot = None
    for c in word:
        rows = glyphs[c][:7]
        for gy, row in enumerate(rows):
            for gx, ch in enumerate(row):
                if ch == "#":
                    if c == "i" and gy == 0:
                        dot = ((x + gx) * scale + scale / 2, gy * scale + scale / 2)
                        continue
                    mask[gy * scale:(gy + 1) * scale, (x + gx) * scale:(x + gx + 1) * scale] = True
        x += len(rows[0]) + gap
    pad = 5  # room for the ball over the i
    Hh, Ww = mask.shape[0] + 2 * pad + 3, mask.shape[1] + 2 * pad + 2
    big = np.zeros((Hh, Ww), dtype=bool)
    big[pad:pad + mask.shape[0], pad:pad + mask.shape[1]] = mask
    img = canvas(Ww, Hh)
    ys = np.arange(Hh)[:, None] - pad
    # shadow, then a black outline, then the letters in a sunset gradient
    shadow = np.roll(np.roll(big, 2, axis=0), 1, axis=1)
    shadow_ring = outline_of(shadow) | shadow
    img[shadow_ring] = rgba(1)
    img[outline_of(big)] = rgba(0)
    img[big] = rgba(10)
    img[big & (ys >= 9)] = rgba(9)
    img[big & (ys >= 8) & (ys < 10) & dither(big.shape, 0.5)] = rgba(9)
    img[big & (ys >= 16)] = rgba(8)
    img[big & (ys >= 15) & (ys < 17) & dither(big.shape, 0.5)] = rgba(8)
    img[big & ~np.roll(big, 1, axis=0)] = rgba(7)  # top highlight
    if dot is not None:
        cx, cy = dot[0] + pad, dot[1] + pad
        ball = circle_mask(Ww, Hh, cx, cy, 3.6)
        img[outline_of(ball)] = rgba(12)
        img[ball] = rgba(7)
        img[circle_mask(Ww, Hh, cx - 0.8, cy - 0.8, 1.2)] = rgba(7)
        img[ball & (np.arange(Hh)[:, None] >= cy + 1)] = rgba(6)
        ring = outline_of(outline_of(ball) | ball)
        img[ring & (np.arange(Ww)[None, :] < cx)] = rgba(8)
    save(img, out_png)
