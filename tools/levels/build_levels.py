#!/usr/bin/env python3
"""Builds the Tiled JSON level files of assets/levels/ from ASCII maps.

    tools/levels/build_levels.py [MAP.txt ...]

Without arguments every map in tools/levels/maps/ is built. A map
tools/levels/maps/NN-slug.txt becomes assets/levels/NN-slug.json; its tileset
is the one the level select draws the card showing position NN with, or the
catalogue's unofferedLook when no card shows NN. Those facts come from the
game's own tables (game/LevelCatalogue.hpp, app/AssetIds.hpp and the UI texts
of app/StringProvider.cpp): each run compiles level-facts.cpp beside this
script as C++23 and reads what it prints, so the compiler reads the headers.
The compiler is $CXX when set, else the one the CMake build in build/ was
configured with (build/CMakeCache.txt), else g++.

NN is the map's position in the sorted maps folder, as it is the level file's
in the level folder: the script refuses a maps folder where two maps claim one
number or a map stands at another position, and removes a level file whose map
is gone (a renamed map would otherwise leave its old file to shift the cards).

A map file is a few header lines, then a line "map" and the rows of the map,
one character per cell (see LEGEND below; see README.md beside this script):

    # anything after '#' at the start of a line is a comment
    label 3 2.5 $TUTORIAL4      text object at column 3, row 2.5 (cells)
    char  k = 40                extra or changed legend entry for this file
    map
    ======....
    ...

'@' marks the ball's start: the middle of its cell (the cell itself is empty).
Rows may be shorter than the widest one; they are padded with empty cells.

    tools/levels/build_levels.py --table [LEVEL_REPLAY]

writes assets/levels/LEVELS.md, the table of every level in the folder (card,
file, size, par time), playing each level's solution from
tests/tools/level-solutions/ with the level-replay tool (default
build/tools/level-replay).
"""

import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAPS = ROOT / "tools" / "levels" / "maps"
LEVELS = ROOT / "assets" / "levels"
TILE = 32

# The tile ids by name, as the game defines them (see assets/levels/TILES.md).
TILES_HEADER = ROOT / "game" / "Tiles.hpp"
# The cards, packs and looks of the level select, and the program that prints
# them as the compiler reads them.
CATALOGUE_HEADER = ROOT / "game" / "LevelCatalogue.hpp"
FACTS_PROGRAM = [ROOT / "tools" / "levels" / "level-facts.cpp", ROOT / "game" / "LevelCatalogue.cpp",
                 ROOT / "app" / "StringProvider.cpp"]
FACTS_FLAGS = ["-std=c++23", "-I."]
# The game's own build, whose compiler the builder prefers to a guess.
BUILD = ROOT / "build"


def read_tile_ids(path=TILES_HEADER):
    """name -> id from the game's tile table."""
    text = path.read_text(encoding="utf-8")
    ids = {m.group(1): int(m.group(2))
           for m in re.finditer(r"inline constexpr std::int32_t (\w+) = (\d+);", text)}
    if not ids:
        raise SystemExit(f"{path}: no tile ids found")
    return ids


TILE_IDS = read_tile_ids()


class FactsError(Exception):
    pass


def facts_compiler():
    """The compiler that builds level-facts, and where it comes from: $CXX
    when set, else the compiler the CMake build in build/ was configured with
    (a build folder whose compiler is gone is passed over), else g++."""
    named = shlex.split(os.environ.get("CXX", ""))
    if named:
        return named, "from CXX"
    cache = BUILD / "CMakeCache.txt"
    try:
        text = cache.read_text(encoding="utf-8", errors="replace")
    except OSError:
        text = ""
    match = re.search(r"^CMAKE_CXX_COMPILER(?::\w+)?=(.+)$", text, re.MULTILINE)
    if match and shutil.which(match.group(1).strip()):
        return [match.group(1).strip()], f"from {cache.relative_to(ROOT)}"
    return ["g++"], "the default"


def first_error(result):
    """The first error line a compiler printed, or what it printed, on one line."""
    errors = [line.strip() for line in result.stderr.splitlines() if re.search(r"\berror: ", line)]
    return errors[0] if errors else " ".join(result.stderr.split()) or f"exit code {result.returncode}"


# A program any C++23 compiler with its standard library builds.
CXX23_PROGRAM = """#include <string>
static_assert(__cplusplus > 202002L, "not C++23");
int main() { return std::string("C++23").empty() ? 1 : 0; }
"""


def cxx23_failure(compiler, scratch):
    """Why the compiler cannot build a trivial C++23 program with the flags
    level-facts is built with, or None when it can."""
    source = Path(scratch) / "cxx23.cpp"
    source.write_text(CXX23_PROGRAM, encoding="utf-8")
    built = subprocess.run(compiler + FACTS_FLAGS + ["-o", str(Path(scratch) / "cxx23"), str(source)],
                           cwd=ROOT, capture_output=True, text=True, errors="replace")
    return first_error(built) if built.returncode != 0 else None


# What level-facts.cpp prints: the type of each field.
CARD_FIELDS = {"position": int, "pack": str, "tileset": str}
FACTS_SHAPE = '{"cards": [{"position": N, "pack": "...", "tileset": "..."}, ...], "unofferedTileset": "..."}'


def checked_facts(output):
    """The facts level-facts printed, once they have the shape it prints."""
    program = FACTS_PROGRAM[0].relative_to(ROOT)
    shown = " ".join(output.split())
    shown = shown if len(shown) <= 80 else shown[:77] + "..."
    try:
        facts = json.loads(output)
    except ValueError as error:
        raise FactsError(f"{program} printed no JSON ({error}): {shown!r}") from None
    cards = facts.get("cards") if isinstance(facts, dict) else None
    if not (isinstance(cards, list) and isinstance(facts.get("unofferedTileset"), str)
            and all(isinstance(card, dict)
                    and all(type(card.get(field)) is kind for field, kind in CARD_FIELDS.items())
                    for card in cards)):
        raise FactsError(f"{program} printed JSON other than {FACTS_SHAPE}: {shown!r}")
    return facts


def read_level_facts():
    """The cards of the level select as the game's tables state them: builds
    and runs level-facts.cpp. A catalogue the compiler refuses stops with the
    compiler's first error, which for the catalogue's own checks is their
    "level catalogue: ..." text; a compiler that cannot build C++23 at all is
    named instead of the catalogue."""
    header = CATALOGUE_HEADER.relative_to(ROOT)
    compiler, origin = facts_compiler()
    if shutil.which(compiler[0]) is None:
        raise FactsError(f"{header}: reading it needs a C++ compiler, and {compiler[0]} ({origin}) is not found "
                         "(install g++ or set CXX)")
    with tempfile.TemporaryDirectory(prefix="level-facts-") as scratch:
        program = Path(scratch) / "level-facts"
        sources = [str(source.relative_to(ROOT)) for source in FACTS_PROGRAM]
        built = subprocess.run(compiler + FACTS_FLAGS + ["-o", str(program)] + sources,
                               cwd=ROOT, capture_output=True, text=True, errors="replace")
        if built.returncode != 0:
            # Only a compiler that builds C++23 can blame the sources.
            toolchain = cxx23_failure(compiler, scratch)
            if toolchain is not None:
                raise FactsError(f"the compiler {compiler[0]} ({origin}) cannot build C++23, which "
                                 f"{FACTS_PROGRAM[0].relative_to(ROOT)} needs: {toolchain} "
                                 "(set CXX to a compiler that can)")
            raise FactsError(f"{header} does not compile with {compiler[0]}: {first_error(built)}")
        ran = subprocess.run([str(program)], capture_output=True, text=True, errors="replace")
    if ran.returncode != 0:
        raise FactsError(f"{header}: level-facts failed: {ran.stderr.strip()}")
    return checked_facts(ran.stdout)


def tileset_reference(tileset):
    """A level file's reference to a tileset picture: "grass_tileset.png" -> "grass_tileset.tsx"."""
    return Path(tileset).stem + ".tsx"


class Catalogue:
    """The level select's cards as game/LevelCatalogue.hpp states them."""

    def __init__(self, facts):
        # (1-based file position, pack caption, tileset reference) of each card, in card order
        self.cards = [(card["position"], card["pack"], tileset_reference(card["tileset"])) for card in facts["cards"]]
        self.unoffered = tileset_reference(facts["unofferedTileset"])

    def card_of(self, position):
        """The card (counted from 0) that shows this 1-based file position, or None."""
        return next((card for card, (shown, _, _) in enumerate(self.cards) if shown == position), None)

    def pack_of(self, card):
        """The caption of the card's pack."""
        return self.cards[card][1]

    def tileset_of(self, position):
        """The tileset reference of the level file at this position."""
        card = self.card_of(position)
        return self.unoffered if card is None else self.cards[card][2]


# One character per cell: character -> tile name.
LEGEND_NAMES = {
    ".": "none",   # empty
    " ": "none",   # empty
    "@": "none",   # empty, ball start
    "#": "fill",  # solid fill (earth / riveted steel)
    "=": "ground",  # solid ground with a top surface
    "[": "groundLeftEdge",  # solid ground, top surface and left edge
    "]": "groundRightEdge",  # solid ground, top surface and right edge
    "-": "ceiling",  # solid ceiling (underside)
    "H": "wall",  # solid wall (bricks / girders)
    "C": "crate",  # solid block (crate)
    "R": "redMagnet",  # red magnet (solid)
    "B": "blueMagnet",  # blue magnet (solid)
    "*": "goal",  # goal
    "^": "spikesUp",  # spikes on the floor, pointing up
    "v": "spikesDown",  # spikes on a ceiling, pointing down
    "<": "spikesLeft",  # spikes on a right wall, pointing left
    ">": "spikesRight",  # spikes on a left wall, pointing right
    "/": "slopeUp",  # one-cell slope rising to the right
    "\\": "slopeDown", # one-cell slope falling to the right
    "J": "ceilingRight",  # one-cell ceiling slope, corner top right
    "L": "ceilingLeft",  # one-cell ceiling slope, corner top left
    "1": "slopeWideUp",   # slope 2 wide rising to the right: "12"
    "2": "slopeWideUpEnd",
    "3": "slopeWideDown",   # slope 2 wide falling to the right: "34"
    "4": "slopeWideDownEnd",
    "5": "slopeTallUp",   # slope 2 tall rising to the right: "5" above "E"
    "E": "slopeTallUpEnd",
    "6": "slopeTallDown",   # slope 2 tall falling to the right: "6" above "F"
    "F": "slopeTallDownEnd",
    "7": "ceilingWideRight",   # ceiling slope 2 wide, corner top right: "78"
    "8": "ceilingWideRightEnd",
    "9": "ceilingWideLeft",   # ceiling slope 2 wide, corner top left: "90"
    "0": "ceilingWideLeftEnd",
    "K": "ceilingTallRight",  # ceiling slope 2 tall, corner top right: "K" above "M"
    "M": "ceilingTallRightEnd",
    "N": "ceilingTallLeft",  # ceiling slope 2 tall, corner top left: "N" above "P"
    "P": "ceilingTallLeftEnd",
    # decorations: pictures only, no body
    "t": "tuft",  # grass tuft / hazard stripes
    "f": "flowers",  # flowers / air vent
    "s": "bush",  # bush / horizontal pipe
    "m": "mushroom",  # mushroom / vertical pipe
    "k": "rock",  # rock / pipe bend right and down
    "a": "sign",  # arrow sign / pipe bend left and down
    "n": "fence",  # fence / pipe bend right and up
    "i": "vines",  # hanging vines / pipe bend left and up
    "d": "backgroundDark",  # background: dark earth / dark wall plate
    "w": "backgroundBricks",  # background: old bricks / control screen
    "T": "trunk",  # tree trunk / hanging lamp
    "l": "leaves",  # leaves / pressure gauge
    "h": "torch",  # torch / chain
}
LEGEND = {ch: TILE_IDS[name] for ch, name in LEGEND_NAMES.items()}

# Two-cell pieces: the id, the partner id and where the partner lies.
PARTNERS = {TILE_IDS[first]: (TILE_IDS[end], dx, dy) for first, end, dx, dy in [
    ("slopeWideUp", "slopeWideUpEnd", 1, 0), ("slopeWideDown", "slopeWideDownEnd", 1, 0),
    ("ceilingWideRight", "ceilingWideRightEnd", 1, 0), ("ceilingWideLeft", "ceilingWideLeftEnd", 1, 0),
    ("slopeTallUp", "slopeTallUpEnd", 0, 1), ("slopeTallDown", "slopeTallDownEnd", 0, 1),
    ("ceilingTallRight", "ceilingTallRightEnd", 0, 1), ("ceilingTallLeft", "ceilingTallLeftEnd", 0, 1)]}


class MapError(Exception):
    pass


def parse(text, name):
    legend = dict(LEGEND)
    labels = []
    rows = None
    for number, line in enumerate(text.splitlines(), 1):
        if rows is not None:
            rows.append(line.rstrip("\n"))
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if stripped == "map":
            rows = []
            continue
        words = stripped.split(None, 3)
        if words[0] == "label" and len(words) == 4:
            try:
                labels.append((float(words[1]), float(words[2]), words[3]))
            except ValueError:
                raise MapError(f"{name}:{number}: expected 'label COLUMN ROW TEXT'")
            continue
        match = re.fullmatch(r"char\s+(\S)\s*=\s*(\d+)", stripped)
        if match:
            legend[match.group(1)] = int(match.group(2))
            continue
        raise MapError(f"{name}:{number}: cannot read '{stripped}'")
    if not rows:
        raise MapError(f"{name}: no 'map' section")
    while rows and not rows[-1].strip():
        rows.pop()
    width = max(len(r) for r in rows)
    height = len(rows)
    data = []
    ball = None
    for y, row in enumerate(rows):
        for x, ch in enumerate(row.ljust(width, ".")):
            if ch not in legend:
                raise MapError(f"{name}: unknown character '{ch}' at column {x}, row {y}")
            if ch == "@":
                if ball is not None:
                    raise MapError(f"{name}: more than one ball start '@'")
                ball = (x, y)
            data.append(legend[ch])
    if ball is None:
        raise MapError(f"{name}: no ball start '@'")
    for i, tile in enumerate(data):
        if tile in PARTNERS:
            partner, dx, dy = PARTNERS[tile]
            x, y = i % width + dx, i // width + dy
            if x >= width or y >= height or data[y * width + x] != partner:
                raise MapError(f"{name}: tile {tile} at column {i % width}, row {i // width} "
                               f"needs its partner {partner} at column {x}, row {y}")
    return width, height, data, ball, labels


def build(width, height, data, ball, labels, tileset):
    objects = [{
        "id": 1, "name": "ball", "type": "", "point": True, "rotation": 0, "visible": True,
        "width": 0, "height": 0,
        "x": (ball[0] + 0.5) * TILE, "y": (ball[1] + 0.5) * TILE,
    }]
    for column, row, text in labels:
        lines = text.count("\\n") + 1
        objects.append({
            "id": len(objects) + 1, "name": "", "type": "", "rotation": 0, "visible": True,
            "width": 8 * TILE, "height": 16 * lines,
            "x": column * TILE, "y": row * TILE,
            "text": {"text": text.replace("\\n", "\n"), "wrap": False},
        })
    return {
        "compressionlevel": -1,
        "height": height,
        "infinite": False,
        "layers": [
            {"data": data, "height": height, "id": 1, "name": "tiles", "opacity": 1,
             "type": "tilelayer", "visible": True, "width": width, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "objects", "objects": objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 3,
        "nextobjectid": len(objects) + 1,
        "orientation": "orthogonal",
        "renderorder": "right-down",
        "tiledversion": "1.10.2",
        "tileheight": TILE,
        "tilesets": [{"firstgid": 1, "source": tileset}],
        "tilewidth": TILE,
        "type": "map",
        "version": "1.10",
        "width": width,
    }


def dump(level):
    """Tiled's own layout: one line per tile row, so diffs stay readable."""
    width = level["width"]
    data = level["layers"][0]["data"]
    rows = [",".join(str(t) for t in data[i:i + width]) for i in range(0, len(data), width)]
    placeholder = "\"@DATA@\""
    level["layers"][0]["data"] = "@DATA@"
    text = json.dumps(level, indent=1)
    level["layers"][0]["data"] = data
    return text.replace(placeholder, "[" + ",\n   ".join(rows) + "]") + "\n"


MAP_NAME = re.compile(r"(\d\d)-[a-z0-9-]+\.txt")


def position_of(path):
    """The position NN a map file NN-slug.txt states."""
    match = MAP_NAME.fullmatch(path.name)
    if not match:
        raise MapError(f"{path.name}: a map file is named NN-slug.txt (lower case, digits and '-')")
    return int(match.group(1))


def check_map_positions(maps):
    """NN is a map's position in the sorted maps folder, as its level file's in
    the level folder: two maps with one number, or a gap, would shift cards."""
    maps = sorted(maps, key=lambda path: path.name)
    claimed = {}
    for index, path in enumerate(maps):
        position = position_of(path)
        if position in claimed:
            raise MapError(f"{MAPS.relative_to(ROOT)}: {claimed[position]} and {path.name} both claim "
                           f"position {position:02}")
        claimed[position] = path.name
        if position != index + 1:
            after = f", after {maps[index - 1].name}" if index else ""
            raise MapError(f"{MAPS.relative_to(ROOT)}: {path.name} claims position {position:02} but stands at "
                           f"position {index + 1} of the sorted folder{after}")


def remove_orphans(maps):
    """Removes the level files whose map is gone; returns them."""
    stems = {path.stem for path in maps}
    orphans = sorted(path for path in LEVELS.glob("*.json") if path.stem not in stems)
    for path in orphans:
        path.unlink()
    return orphans


def build_file(path, catalogue):
    position = position_of(path)
    if position < 1:
        raise MapError(f"{path.name}: positions count from 01")
    tileset = catalogue.tileset_of(position)
    width, height, data, ball, labels = parse(path.read_text(), path.name)
    target = LEVELS / (path.stem + ".json")
    target.write_text(dump(build(width, height, data, ball, labels, tileset)))
    return target


SOLUTIONS = ROOT / "tests" / "tools" / "level-solutions"


def par_time(replay, level):
    solution = SOLUTIONS / (level.stem + ".txt")
    if not solution.exists():
        return "no solution"
    result = subprocess.run([str(replay), str(level), str(solution)], capture_output=True, text=True)
    match = re.search(r"time=([0-9.]+)", result.stdout)
    if result.returncode != 0 or not match:
        return "not won: " + (result.stdout.strip() or result.stderr.strip())
    return f"{float(match.group(1)):.2f} s"


def write_table(replay, catalogue):
    files = sorted(p for p in LEVELS.iterdir() if p.suffix == ".json")
    lines = ["# Levels", "",
             "Generated by `tools/levels/build_levels.py --table`; do not edit by hand.",
             "Par time: the time of the level's solution in `tests/tools/level-solutions/`.", "",
             "| card | pack | file | size (tiles) | tileset | par time |",
             "|---|---|---|---|---|---|"]
    rows = []
    for position, path in enumerate(files, 1):
        level = json.loads(path.read_text())
        card = catalogue.card_of(position)
        tileset = level["tilesets"][0]["source"].removesuffix("_tileset.tsx") if level.get("tilesets") else "?"
        # Cards are numbered from 1, as the level select shows them.
        rows.append(((card is None, card if card is not None else position),
                     "| {} | {} | {} | {} x {} | {} | {} |".format(
                         card + 1 if card is not None else "not offered",
                         catalogue.pack_of(card) if card is not None else "-",
                         path.name, level["width"], level["height"], tileset, par_time(replay, path))))
    lines += [row for _, row in sorted(rows)]
    (LEVELS / "LEVELS.md").write_text("\n".join(lines) + "\n")
    return LEVELS / "LEVELS.md"


def main(argv):
    try:
        if len(argv) > 1 and argv[1] == "--table":
            replay = Path(argv[2]) if len(argv) > 2 else ROOT / "build" / "tools" / "level-replay"
            if not replay.exists():
                print(f"build_levels: {replay} not found; build it with "
                      "'cmake --build build --target level-replay'", file=sys.stderr)
                return 1
            print(write_table(replay, Catalogue(read_level_facts())).relative_to(ROOT))
            return 0
        maps = sorted(MAPS.glob("*.txt"))
        paths = [Path(a) for a in argv[1:]] or maps
        check_map_positions(maps)
        catalogue = Catalogue(read_level_facts())
        for path in remove_orphans(maps + paths):
            print(f"removed {path.relative_to(ROOT)}: its map is gone")
        for path in paths:
            target = build_file(path, catalogue)
            print(f"{path.name} -> {target.relative_to(ROOT)}")
    except (MapError, FactsError, OSError) as error:
        print(f"build_levels: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
