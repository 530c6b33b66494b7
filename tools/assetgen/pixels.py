"""Small pixel-art toolkit: the 16-colour palette, canvases and shapes.

Everything is drawn on RGBA numpy arrays with whole pixels only, so the
pictures stay crisp when the game scales them without smoothing.
"""
import numpy as np
from PIL import Image, ImageDraw

PALETTE = [
    (0, 0, 0),        # 0 black
    (29, 43, 83),     # 1 dark blue
    (126, 37, 83),    # 2 dark purple
    (0, 135, 81),     # 3 dark green
    (171, 82, 54),    # 4 brown
    (95, 87, 79),     # 5 dark grey
    (194, 195, 199),  # 6 light grey
    (255, 241, 232),  # 7 white
    (255, 0, 77),     # 8 red
    (255, 163, 0),    # 9 orange
    (255, 236, 39),   # 10 yellow
    (0, 228, 54),     # 11 green
    (41, 173, 255),   # 12 blue
    (131, 118, 156),  # 13 lavender
    (255, 119, 168),  # 14 pink
    (255, 204, 170),  # 15 peach
]

# Map-file letters for the palette: 0-9 then a-f, '.' is transparent.
LETTERS = "0123456789abcdef"

BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def rgba(index, alpha=255):
    r, g, b = PALETTE[index]
    return (r, g, b, alpha)


def canvas(w, h, colour=None):
    img = np.zeros((h, w, 4), dtype=np.uint8)
    if colour is not None:
        img[:, :] = rgba(colour)
    return img


def put(img, x, y, colour):
    h, w = img.shape[:2]
    if 0 <= x < w and 0 <= y < h:
        img[y, x] = rgba(colour)


def fill_mask(img, mask, colour):
    img[mask] = rgba(colour)


def rect(img, x, y, w, h, colour):
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, img.shape[1]), min(y + h, img.shape[0])
    if x1 > x0 and y1 > y0:
        img[y0:y1, x0:x1] = rgba(colour)


def polygon_mask(w, h, points):
    """Pixels whose centres lie inside the polygon (no smoothing)."""
    ys, xs = np.mgrid[0:h, 0:w]
    px, py = xs + 0.5, ys + 0.5
    inside = np.zeros((h, w), dtype=bool)
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        cond = (y1 > py) != (y2 > py)
        with np.errstate(divide="ignore", invalid="ignore"):
            xcross = (x2 - x1) * (py - y1) / (y2 - y1 + 1e-12) + x1
        inside ^= cond & (px < xcross)
    return inside


def circle_mask(w, h, cx, cy, r):
    ys, xs = np.mgrid[0:h, 0:w]
    return (xs + 0.5 - cx) ** 2 + (ys + 0.5 - cy) ** 2 <= r * r


def outline_of(mask):
    """Pixels just outside a mask (4-neighbourhood)."""
    grown = mask.copy()
    grown[1:, :] |= mask[:-1, :]
    grown[:-1, :] |= mask[1:, :]
    grown[:, 1:] |= mask[:, :-1]
    grown[:, :-1] |= mask[:, 1:]
    return grown & ~mask


def edge_of(mask):
    """Pixels of the mask that touch its outside (4-neighbourhood)."""
    return outline_of(~mask) & mask


def dither(mask_shape, t, ox=0, oy=0):
    """Bayer threshold: True where a pixel takes the second colour, t in 0..1."""
    h, w = mask_shape
    ys, xs = np.mgrid[0:h, 0:w]
    return BAYER4[(ys + oy) % 4, (xs + ox) % 4] < t


def from_map(text, legend=None):
    """A picture from rows of palette letters ('.' transparent)."""
    rows = [r for r in text.strip("\n").split("\n")]
    rows = [r.strip() for r in rows if r.strip()]
    w = max(len(r) for r in rows)
    img = canvas(w, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if legend and ch in legend:
                if legend[ch] is not None:
                    img[y, x] = rgba(legend[ch])
            elif ch in LETTERS:
                img[y, x] = rgba(LETTERS.index(ch))
    return img


def blit(dst, src, x, y):
    """Alpha-keyed copy: opaque source pixels replace the destination."""
    h, w = src.shape[:2]
    for yy in range(h):
        ty = y + yy
        if not 0 <= ty < dst.shape[0]:
            continue
        for xx in range(w):
            tx = x + xx
            if 0 <= tx < dst.shape[1] and src[yy, xx, 3] > 0:
                dst[ty, tx] = src[yy, xx]


def draw_line(img, x0, y0, x1, y1, colour):
    pil = Image.new("1", (img.shape[1], img.shape[0]), 0)
    ImageDraw.Draw(pil).line([(x0, y0), (x1, y1)], fill=1)
    img[np.array(pil, dtype=bool)] = rgba(colour)


def save(img, path):
    Image.fromarray(img, "RGBA").save(path, optimize=True)
