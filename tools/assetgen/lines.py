"""The magnet lines: a twisting field beam, 48 x 24 per frame, two frames per colour.

The beam is centred on row 12 (where the game anchors it) and repeats every
24 pixels, so it stays continuous when the game stretches it.
"""
import math

from pixels import canvas, rgba, save

W, H = 48, 24
COLOURS = {"red": (2, 8, 14, 7), "blue": (1, 12, 7, 7)}  # glow, core, light, spark


def frame(colour, phase):
    glow, core, light, spark = COLOURS[colour]
    img = canvas(W, H)
    for x in range(W):
        t = (x / 24.0 + phase) * 2 * math.pi
        a = 12 + round(4.5 * math.sin(t)) - 1
        b = 12 + round(4.5 * math.sin(t + math.pi)) - 1
        for y in (a, b):
            for dy in (-1, 1):
                if img[y + dy, x, 3] == 0:
                    img[y + dy, x] = rgba(glow)
        img[a, x] = rgba(core)
        img[b, x] = rgba(light)
        img[11:13, x] = rgba(core) if (x // 2 + int(phase * 2)) % 3 else rgba(light)
    for i in range(4):
        x = (i * 12 + int(phase * 24)) % W
        img[12, x] = rgba(spark)
        img[11, x] = rgba(spark)
    return img


def build(out_png):
    sheet = canvas(W * 2, H * 2)
    states = []
    for row, colour in enumerate(["red", "blue"]):
        for i, phase in enumerate((0.0, 0.5)):
            sheet[row * H:(row + 1) * H, i * W:(i + 1) * W] = frame(colour, phase)
        states.append({"name": colour, "nframes": 2,
                       "bounds": {"left": 0, "top": row * H, "width": 2 * W, "height": H}})
    save(sheet, out_png)
    return {"defaults": {"frame": {"width": W, "height": H}}, "states": states}
