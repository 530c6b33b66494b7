"""The ball sheet: four skins of the quor, each with an idle loop and a blink.

Layout: one row of 32 x 32 frames per skin (base, metal, voltorb, zombie);
the idle loop fills columns 0-7 and the blink columns 8-11.
"""
import numpy as np

from pixels import canvas, circle_mask, edge_of, dither, from_map, rgba, save

FRAME = 32
IDLE_FRAMES = 8
BLINK_FRAMES = 4
SKINS = ["base", "metal", "voltorb", "zombie"]

# highlight, light, mid, shadow, outline
BODY = {
    "base": (7, 10, 9, 4, 2),
    "metal": (7, 6, 13, 5, 1),
    "voltorb": (7, 8, 8, 2, 2),
    "zombie": (11, 11, 3, 1, 0),
}

EYES = {
    "base": ("""
.00.
0770
0700
0000
0000
.00.
""", None),
    "metal": ("""
.111.
1c77c
1cccc
.111.
""", None),
    "voltorb": ("""
.777.
77700
77700
.777.
""", None),
    "zombie": ("""
.666.
67776
67706
67776
.666.
""", """
.55.
5885
5885
.55.
"""),
}

# Left eye's top-left corner; the right eye mirrors it around the centre.
EYE_POS = {"base": (9, 11), "metal": (8, 12), "voltorb": (8, 12), "zombie": (7, 11)}


def body(skin):
    hi, light, mid, shadow, outline = BODY[skin]
    img = canvas(FRAME, FRAME)
    mask = circle_mask(FRAME, FRAME, 16, 16, 15.9)
    ys, xs = np.mgrid[0:FRAME, 0:FRAME]
    dx, dy = (xs + 0.5 - 16) / 16, (ys + 0.5 - 16) / 16
    lit = -(dx * 0.55 + dy * 0.75)  # light from the upper left
    img[mask] = rgba(mid)
    img[mask & ((lit > 0.12) | ((lit > 0.04) & dither(mask.shape, 0.5)))] = rgba(light)
    img[mask & ((lit < -0.52) | ((lit < -0.44) & dither(mask.shape, 0.5)))] = rgba(shadow)
    if skin == "voltorb":
        lower = mask & (ys >= 17)
        img[lower] = rgba(7)
        img[lower & ((lit < -0.3) | ((lit < -0.22) & dither(mask.shape, 0.5)))] = rgba(6)
        img[lower & (lit < -0.7)] = rgba(13)
        img[mask & (ys == 16)] = rgba(2)
    spec = circle_mask(FRAME, FRAME, 8.0, 7.5, 2.1) & mask
    img[spec] = rgba(hi)
    img[edge_of(mask)] = rgba(outline)
    if skin == "base":
        for cx in (8, 22):
            img[19:21, cx:cx + 3] = rgba(14)
    if skin == "metal":
        for (x, y) in [(5, 16), (26, 16), (16, 4), (16, 27), (8, 24), (24, 24)]:
            img[y, x] = rgba(5)
            img[y - 1, x - 1] = rgba(7)
        img[21, 12:20] = rgba(5)  # grille mouth
        img[22, 13:19] = rgba(1)
    if skin == "zombie":
        # a stitched scar across the lower right and a bruise
        for i, x in enumerate(range(17, 26, 2)):
            img[22 - i, x] = rgba(5)
            img[21 - i, x] = rgba(6)
            img[23 - i, x] = rgba(6)
        img[24:26, 8:11] = rgba(2)
        img[20, 12:18] = rgba(0)  # crooked mouth
        img[21, 15] = rgba(0)
    if skin == "voltorb":
        img[20, 13:19] = rgba(0)  # a stern mouth in the white half
    return img


def eye_maps(skin):
    left_txt, right_txt = EYES[skin]
    left = from_map(left_txt, legend={"c": 12})
    right = from_map(right_txt, legend={"c": 12}) if right_txt else left[:, ::-1].copy()
    return left, right


def draw_eye(img, base_img, eye, x, y, openness, outline):
    """openness 2 = open, 1 = half shut, 0 = shut (a happy curve)."""
    h, w = eye.shape[:2]
    for yy in range(h):
        for xx in range(w):
            if eye[yy, xx, 3] == 0:
                continue
            if openness == 2 or (openness == 1 and yy > h // 2):
                img[y + yy, x + xx] = eye[yy, xx]
            elif openness == 1 and yy == h // 2:
                img[y + yy, x + xx] = rgba(outline)
            else:
                img[y + yy, x + xx] = base_img[y + yy, x + xx]
    if openness == 0:
        img[y + h - 2, x] = rgba(outline)
        img[y + h - 2, x + w - 1] = rgba(outline)
        img[y + h - 1, x + 1:x + w - 1] = rgba(outline)


def frame(skin, openness, tick):
    base_img = body(skin)
    img = base_img.copy()
    outline = BODY[skin][4]
    left, right = eye_maps(skin)
    lx, ly = EYE_POS[skin]
    rx = FRAME - lx - right.shape[1]
    if skin == "zombie" and openness == 2:
        # the loose eye wanders
        shift = [0, 0, 1, 1, 0, 0, -1, -1][tick % 8]
        left = left.copy()
        pupil = left[2, 3].copy()
        left[2, 3] = rgba(7)
        left[2, 3 + shift if 0 < 3 + shift < 4 else 3] = pupil
    draw_eye(img, base_img, left, lx, ly, openness, outline)
    draw_eye(img, base_img, right, rx, ly, openness, outline)
    if skin == "voltorb":
        for (x, y) in [(8, 9), (9, 9), (10, 10), (11, 10)]:  # angry brows
            img[y, x] = rgba(0)
            img[y, FRAME - 1 - x] = rgba(0)
    if skin == "metal" and tick in (3, 4):
        for (x, y) in [(lx + 2, ly + 1), (rx + 2, ly + 1)]:
            img[y, x - 1:x + 2] = rgba(7)
    if skin == "voltorb" and tick in (2, 3, 6):
        sparks = {2: [(4, 12), (5, 11), (6, 12)], 3: [(26, 8), (27, 9), (26, 10)],
                  6: [(23, 4), (24, 5), (25, 4)]}[tick]
        for (x, y) in sparks:
            img[y, x] = rgba(10)
    if tick in (4, 5) and openness == 2:
        # a glint runs over the highlight
        cx, cy = 7, 6
        img[cy, cx] = rgba(7)
        if tick == 4:
            img[cy - 1, cx] = rgba(7)
            img[cy + 1, cx] = rgba(7)
            img[cy, cx - 1] = rgba(7)
            img[cy, cx + 1] = rgba(7)
    return img


def build(out_png):
    sheet = canvas(FRAME * (IDLE_FRAMES + BLINK_FRAMES), FRAME * len(SKINS))
    states = []
    blink = [1, 0, 0, 1]
    for row, skin in enumerate(SKINS):
        y = row * FRAME
        for i in range(IDLE_FRAMES):
            sheet[y:y + FRAME, i * FRAME:(i + 1) * FRAME] = frame(skin, 2, i)
        for i, openness in enumerate(blink):
            x = (IDLE_FRAMES + i) * FRAME
            sheet[y:y + FRAME, x:x + FRAME] = frame(skin, openness, 0)
        states.append({"name": f"{skin}_quor_idle", "nframes": IDLE_FRAMES,
                       "bounds": {"left": 0, "top": y, "width": IDLE_FRAMES * FRAME, "height": FRAME}})
        states.append({"name": f"{skin}_quor_blink", "nframes": BLINK_FRAMES,
                       "bounds": {"left": IDLE_FRAMES * FRAME, "top": y,
                                  "width": BLINK_FRAMES * FRAME, "height": FRAME}})
    save(sheet, out_png)
    return {"defaults": {"frame": {"width": FRAME, "height": FRAME},
                         "spacing": {"horizontal": 0, "vertical": 0}},
            "states": states}
