"""Makes every generated asset of the game from the sources beside this file.

Usage: make_assets.py <repository root>
"""
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import ball  # noqa: E402
import font  # noqa: E402
import icons  # noqa: E402
import lines  # noqa: E402
import scenes  # noqa: E402
import tiles  # noqa: E402


def write_json(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=4)
        f.write("\n")


def write_tsx(path, image, name):
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(f'<tileset version="1.10" name="{name}" tilewidth="{tiles.T}" tileheight="{tiles.T}" '
                f'spacing="{tiles.SPACING}" margin="{tiles.MARGIN}" '
                f'tilecount="{tiles.COLUMNS * tiles.ROWS}" columns="{tiles.COLUMNS}">\n')
        f.write(f' <image source="../graphics/{image}" width="{tiles.WIDTH}" '
                f'height="{tiles.HEIGHT}"/>\n</tileset>\n')


def main(root):
    assets = os.path.join(root, "assets")
    gfx = os.path.join(assets, "graphics")
    os.makedirs(gfx, exist_ok=True)
    print("fonts")
    font.main(HERE, os.path.join(assets, "fonts"))
    print("graphics")
    write_json(os.path.join(gfx, "ball.png.anim"), ball.build(os.path.join(gfx, "ball.png")))
    write_json(os.path.join(gfx, "lines.png.anim"), lines.build(os.path.join(gfx, "lines.png")))
    for style in ("grass", "metal"):
        png = f"{style}_tileset.png"
        write_json(os.path.join(gfx, png + ".clip"), tiles.build(style, os.path.join(gfx, png)))
        os.makedirs(os.path.join(assets, "levels"), exist_ok=True)
        write_tsx(os.path.join(assets, "levels", f"{style}_tileset.tsx"), png, f"{style}_tileset")
    write_json(os.path.join(gfx, "pixel-ui-icons.png.clip"),
               icons.build_icons(os.path.join(gfx, "pixel-ui-icons.png")))
    icons.build_cursor(os.path.join(gfx, "cursor.png"))
    scenes.forest(os.path.join(gfx, "background-forest.png"))
    scenes.city(os.path.join(gfx, "background-city.png"))
    scenes.trees(os.path.join(gfx, "background-trees.png"))
    scenes.title(os.path.join(gfx, "title.png"), os.path.join(HERE, "font_glyphs.txt"))
    print("sounds")
    audio.build_sounds(os.path.join(assets, "sounds"))
    print("music")
    with tempfile.TemporaryDirectory() as tmp:
        songs = audio.build_music(os.path.join(HERE, "songs"), os.path.join(assets, "music"), tmp)
    write_json(os.path.join(assets, "music", "playlist.json"),
               {"menu": [s for s in songs if s.startswith("menu-")],
                "game": [s for s in songs if s.startswith("game-")]})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", ".."))
