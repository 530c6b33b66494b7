#!/usr/bin/env python3
"""The level builder (tools/levels/build_levels.py) run on scratch copies of
the sources it reads, each with one edit: edits the compiler accepts write the
level files the game's tables say, anything else stops the builder with one
line, and no map leaves a level file that would shift the cards.

    python3 tests/tools/build_levels_test.py      (ctest runs it as map_builder_tests)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
LEVELS = Path("assets") / "levels"
# What the builder and the program it compiles read.
COPIED = ["tools/levels", "game", "app", "texts", "assets/levels"]


class Scratch:
    """A copy of the builder's inputs; the builder finds its root from its own place."""

    def __init__(self, folder):
        self.root = Path(folder)
        for part in COPIED:
            shutil.copytree(SOURCE / part, self.root / part)

    def edit(self, file, old, new):
        path = self.root / file
        text = path.read_text(encoding="utf-8")
        assert old in text, f"{file} no longer holds {old!r}"
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def build(self, *args, cxx=None, cmake_cxx=None):
        """Runs the builder with CXX set to `cxx` (unset when None) and, when
        `cmake_cxx` is given, a build folder whose CMake cache names that compiler."""
        if cmake_cxx is not None:
            (self.root / "build").mkdir(exist_ok=True)
            (self.root / "build" / "CMakeCache.txt").write_text(
                "# This is the CMakeCache file.\n"
                "CMAKE_CXX_COMPILER_AR:FILEPATH=/usr/bin/gcc-ar-12\n"
                "CMAKE_CXX_COMPILER:FILEPATH=" + cmake_cxx + "\n", encoding="utf-8")
        env = {name: value for name, value in os.environ.items() if name != "CXX"}
        if cxx is not None:
            env["CXX"] = cxx
        return subprocess.run([sys.executable, str(self.root / "tools" / "levels" / "build_levels.py"), *args],
                              capture_output=True, text=True, env=env)

    def script(self, name, text):
        """An executable shell script in the scratch folder; returns its path."""
        path = self.root / name
        path.write_text("#!/bin/sh\n" + text, encoding="utf-8")
        path.chmod(0o755)
        return str(path)

    def changed_levels(self):
        """The level files that differ from the shipped ones, or are only on one side."""
        ours = {p.name for p in (self.root / LEVELS).iterdir()}
        shipped = {p.name for p in (SOURCE / LEVELS).iterdir()}
        return sorted(name for name in ours | shipped
                      if name not in ours or name not in shipped
                      or (self.root / LEVELS / name).read_bytes() != (SOURCE / LEVELS / name).read_bytes())


CATALOGUE = "game/LevelCatalogue.hpp"
OLDER_ORDER = """#if 0
// The order before the first cards of the grasslands and the factory swapped.
inline constexpr std::array<std::uint64_t, 45> levelOrder{
    19, 1,  16, 2,  3,  8,  13, 10, 15, 12, 9,  5,  17, 14, 18,
    11, 20, 21, 22, 23, 24, 33, 26, 27, 25, 32, 30, 31, 29, 28,
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
};
#endif

"""


class LevelBuilder(unittest.TestCase):
    def scratch(self):
        folder = tempfile.TemporaryDirectory(prefix="build-levels-test-")
        self.addCleanup(folder.cleanup)
        return Scratch(folder.name)

    def assertStopsWithOneLine(self, result, *parts):
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        for part in parts:
            self.assertIn(part, lines[0])

    def test_edits_the_compiler_accepts_leave_every_level_file_as_it_is(self):
        cases = [
            ("an #if 0 block with an older card order above the tables",
             CATALOGUE, "// Grass in the first pack", OLDER_ORDER + "// Grass in the first pack"),
            ("a block comment with numbers between the rows of levelOrder",
             CATALOGUE, "    19, 20, 21,", "    /* Cards 16 to 30, moved from pack 3 to 2. */\n    19, 20, 21,"),
            ("a look written with = {...}",
             CATALOGUE, "LevelLook metalLook{asset_id::metalTileset, asset_id::backgroundCity};",
             "LevelLook metalLook = {asset_id::metalTileset, asset_id::backgroundCity};"),
            ("a tileset name declared with auto",
             "app/AssetIds.hpp", 'inline constexpr const char* metalTileset = "metal_tileset.png";',
             'inline constexpr auto metalTileset = "metal_tileset.png";'),
            ("a pack caption written as two literals",
             "app/StringProvider.cpp", '{string_id::lostLevels, "lost levels"}',
             '{string_id::lostLevels, "lost "\n                          "levels"}'),
        ]
        for name, file, old, new in cases:
            with self.subTest(name):
                scratch = self.scratch()
                scratch.edit(file, old, new)
                result = scratch.build()
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(scratch.changed_levels(), [])

    def test_moved_cards_change_the_tilesets_of_their_levels(self):
        scratch = self.scratch()
        scratch.edit(CATALOGUE, "    11, 1,  16,", "    19, 1,  16,")
        scratch.edit(CATALOGUE, "    19, 20, 21,", "    11, 20, 21,")
        result = scratch.build()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(scratch.changed_levels(), ["11-first-push.json", "19-lift-off.json"])
        for name, tileset in [("11-first-push.json", "metal_tileset.tsx"), ("19-lift-off.json", "grass_tileset.tsx")]:
            self.assertIn(f'"source": "{tileset}"', (scratch.root / LEVELS / name).read_text())

    def test_a_catalogue_the_compiler_refuses_stops_the_builder_with_one_line(self):
        cases = [
            ("a position on two cards", "    19, 20, 21,", "    19, 19, 21,",
             "level catalogue: two levelOrder entries show the same level position"),
            ("a fourth pack without its row of cards",
             "    {string_id::lostLevels, asset_id::backgroundForest, {grassLook, metalLook}},\n",
             "    {string_id::lostLevels, asset_id::backgroundForest, {grassLook, metalLook}},\n"
             "    {string_id::factory, asset_id::backgroundCity, {metalLook, grassLook}},\n",
             "level catalogue: levelOrder needs one row of packSize entries for each pack of levelPacks"),
        ]
        for name, old, new, expected in cases:
            with self.subTest(name):
                scratch = self.scratch()
                scratch.edit(CATALOGUE, old, new)
                result = scratch.build()
                self.assertStopsWithOneLine(result, "build_levels: game/LevelCatalogue.hpp does not compile",
                                            expected)
                self.assertEqual(scratch.changed_levels(), [])

    def test_a_renamed_map_leaves_no_old_level_file(self):
        for args in [[], ["tools/levels/maps/05-twin-roofs.txt"]]:
            with self.subTest(args=args):
                scratch = self.scratch()
                maps = scratch.root / "tools" / "levels" / "maps"
                (maps / "05-two-roofs.txt").rename(maps / "05-twin-roofs.txt")
                result = scratch.build(*[str(scratch.root / arg) for arg in args])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("removed assets/levels/05-two-roofs.json", result.stdout)
                self.assertEqual(scratch.changed_levels(), ["05-twin-roofs.json", "05-two-roofs.json"])
                self.assertEqual((scratch.root / LEVELS / "05-twin-roofs.json").read_bytes(),
                                 (SOURCE / LEVELS / "05-two-roofs.json").read_bytes())

    def test_maps_that_would_shift_the_cards_are_refused(self):
        def second_five(maps):
            shutil.copy(maps / "05-two-roofs.txt", maps / "05-extra.txt")

        def no_three(maps):
            (maps / "03-into-the-shaft.txt").unlink()

        cases = [
            (second_five, "tools/levels/maps: 05-extra.txt and 05-two-roofs.txt both claim position 05"),
            (no_three, "tools/levels/maps: 04-bonus-mirror.txt claims position 04 but stands at position 3 of "
                       "the sorted folder, after 02-keep-rolling.txt"),
        ]
        for change, expected in cases:
            with self.subTest(change.__name__):
                scratch = self.scratch()
                change(scratch.root / "tools" / "levels" / "maps")
                self.assertStopsWithOneLine(scratch.build(), "build_levels: " + expected)
                self.assertEqual(scratch.changed_levels(), [])

    def test_a_compiler_without_cxx23_is_named_instead_of_the_catalogue(self):
        # As clang 14 answers: it knows the standard as c++2b only.
        refusing = """for arg; do
  if [ "$arg" = -std=c++23 ]; then
    echo "error: invalid value 'c++23' in '-std=c++23'" >&2
    echo "note: use 'c++2b' for 'Working draft for ISO C++ 2023 DIS' standard" >&2
    exit 1
  fi
done
exit 1
"""
        # (case, CXX, the compiler of the CMake cache, what the message says named it); FAKE is the script.
        cases = [
            ("named by CXX", "FAKE", None, "CXX"),
            ("named by the CMake build", None, "FAKE", "build/CMakeCache.txt"),
            ("named by CXX over the CMake build's g++", "FAKE", "g++", "CXX"),
        ]
        for name, cxx, cmake_cxx, source in cases:
            with self.subTest(name):
                scratch = self.scratch()
                fake = scratch.script("old-c++", refusing)
                result = scratch.build(cxx=fake if cxx == "FAKE" else cxx,
                                       cmake_cxx=fake if cmake_cxx == "FAKE" else cmake_cxx)
                self.assertStopsWithOneLine(result,
                                            f"build_levels: the compiler {fake} (from {source}) cannot build C++23",
                                            "error: invalid value 'c++23' in '-std=c++23'")
                self.assertNotIn("LevelCatalogue", result.stderr)
                self.assertEqual(scratch.changed_levels(), [])

    def test_output_that_is_not_the_facts_stops_with_one_line(self):
        card = '{"position": 11, "pack": "grasslands", "tileset": "grass_tileset.png"}'
        cases = [
            ("not JSON", "cards: 11 1 16\n"),
            ("JSON cut short", '{"cards": [' + card[:20]),
            ("a list", "[]"),
            ("no unoffered tileset", '{"cards": [' + card + ']}'),
            ("a position in quotes",
             '{"cards": [' + card.replace("11", '"11"') + '], "unofferedTileset": "grass_tileset.png"}'),
            ("a card without its pack",
             '{"cards": [{"position": 11, "tileset": "grass_tileset.png"}], "unofferedTileset": "grass_tileset.png"}'),
        ]
        for name, output in cases:
            with self.subTest(name):
                scratch = self.scratch()
                (scratch.root / "facts.txt").write_text(output, encoding="utf-8")
                # Builds a "level-facts" that prints facts.txt.
                printing = scratch.script("printing-c++", f"""while [ $# -gt 0 ]; do
  if [ "$1" = -o ]; then out=$2; fi
  shift
done
printf '#!/bin/sh\\ncat {scratch.root / "facts.txt"}\\n' > "$out"
chmod +x "$out"
""")
                result = scratch.build(cxx=printing)
                self.assertStopsWithOneLine(result, "build_levels: tools/levels/level-facts.cpp printed")
                self.assertEqual(scratch.changed_levels(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
