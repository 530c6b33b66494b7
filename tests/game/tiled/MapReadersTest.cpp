/*
 * Tests the Tiled map readers and the level checks built on them. Most cases start from a fresh
 * copy of playableMap, apply one change, and then assert either the fields that were read or a
 * substring of the thrown message. read runs only tiled::from_json on an in-memory document.
 * loadLevel reads a file written into a TempDir and adds the game's own checks, whose messages
 * also carry the file path. checkTileIds and checkLevelPositions are called directly with their
 * inputs.
 */
#include "game/tiled/MapReaders.hpp"

#include "framework/Error.hpp"
#include "game/tiled/LevelLoading.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A 3 x 2 map as the editor writes it: one tile layer, one object group with
// the ball and a label.
json playableMap()
{
    // The six tile ids fill the 3 x 2 grid row by row. The point object is the ball, and the text
    // object is a label that LoadLevel tests require to carry a tutorial number.
    return json::parse(R"({
        "compressionlevel": -1, "nextlayerid": 3, "nextobjectid": 3,
        "width": 3, "height": 2, "tilewidth": 32, "tileheight": 32,
        "layers": [
            {"id": 1, "name": "tiles", "data": [0, 26, 14, 26, 26, 26], "x": 0, "y": 0,
             "width": 3, "height": 2, "opacity": 1, "type": "tilelayer", "visible": true},
            {"id": 2, "x": 0, "y": 0, "name": "objects", "draworder": "topdown", "type": "objectgroup",
             "visible": true, "opacity": 1, "objects": [
                {"id": 1, "x": 16, "y": 16, "width": 0, "height": 0, "name": "", "type": "",
                 "rotation": 0, "visible": true, "point": true},
                {"id": 2, "x": 40, "y": 8, "width": 64, "height": 20, "name": "", "type": "",
                 "rotation": 0, "visible": true, "text": {"text": "$TUTORIAL1", "wrap": true}}
            ]}
        ],
        "infinite": false, "orientation": "orthogonal", "renderorder": "right-down",
        "tilesets": [{"firstgid": 1, "source": "tiles.tsx"}],
        "type": "map", "tiledversion": "1.10.2", "version": "1.10"
    })");
}

// Goes straight through from_json, so none of loadLevel's playability checks run and a test sees
// only what parsing accepts or refuses.
tiled::FiniteMapModel read(const json& document)
{
    // Value-initialized, so fields the reader leaves untouched keep their defaults; the layer
    // tests below rely on this for layers read as empty.
    tiled::FiniteMapModel map{};
    tiled::from_json(document, map);
    return map;
}

// Returns a reference into the document, so lambdas that change it edit the map itself and not a
// copy.
json& tileLayer(json& map)
{
    return map["layers"][0];
}

// The first object of the object group, a point with zero size.
json& ball(json& map)
{
    return map["layers"][1]["objects"][0];
}

// std::get throws bad_variant_access if a layer was read as the other alternative, so each get
// also checks the layer kind.
TEST(MapReaders, ReadsTheFieldsTheGameUses)
{
    const auto map = read(playableMap());
    EXPECT_EQ(map.width, 3u);
    EXPECT_EQ(map.height, 2u);
    EXPECT_EQ(map.tilewidth, 32u);
    EXPECT_EQ(map.compressionlevel, -1);
    ASSERT_EQ(map.layers.size(), 2u);
    const auto& tiles = std::get<tiled::TileLayer>(map.layers[0]);
    EXPECT_EQ(tiles.data, (std::vector<std::int32_t>{0, 26, 14, 26, 26, 26}));
    const auto& group = std::get<tiled::ObjectGroup>(map.layers[1]);
    ASSERT_EQ(group.objects.size(), 2u);
    EXPECT_FLOAT_EQ(group.objects[0].x, 16.f);
    EXPECT_TRUE(group.objects[0].point);
    EXPECT_FALSE(group.objects[0].text.has_value());
    ASSERT_TRUE(group.objects[1].text.has_value());
    EXPECT_EQ(group.objects[1].text->text, "$TUTORIAL1");
    EXPECT_TRUE(group.objects[1].text->wrap);
    EXPECT_FALSE(group.objects[1].point);
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].source, "tiles.tsx");
    EXPECT_EQ(map.version, "1.10");
}

// One document change per case, with the message fragment it must cause.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> change;
    const char* error; // a part of the library's message
};

// Reading fails on the first bad key or value and lets the json library's exception through
// unchanged; the cases match on its message text.
TEST(MapReaders, RefusesMissingKeysAndWrongTypesWithTheLibrarysError)
{
    const BrokenCase cases[] = {
        {"missing data", [](json& m) { tileLayer(m).erase("data"); }, "out_of_range.403] key 'data' not found"},
        {"image layer",
         [](json& m) {
             // A layer whose type names neither a tile layer nor an object group is read as a tile
             // layer, so it fails for lack of data.
             m["layers"].push_back({{"type", "imagelayer"}, {"id", 4}, {"name", "sky"}});
         },
         "key 'data' not found"},
        {"first missing key wins",
         [](json& m) {
             // Both keys are gone, but the error names nextobjectid, so that key is read before
             // version.
             m.erase("version");
             m.erase("nextobjectid");
         },
         "key 'nextobjectid' not found"},
        {"object text without wrap",
         [](json& m) {
             // Once a text member exists, wrap is required inside it.
             ball(m)["text"] = {{"text", "hi"}};
         },
         "key 'wrap' not found"},
        {"version as number", [](json& m) { m["version"] = 1.1; },
         "type_error.302] type must be string, but is number"},
        {"width as string", [](json& m) { m["width"] = "3"; }, "type must be number, but is string"},
        {"tile id as null", [](json& m) { tileLayer(m)["data"][1] = nullptr; }, "type must be number, but is null"},
        {"object x as array", [](json& m) { ball(m)["x"] = json::array(); }, "type must be number, but is array"},
        {"visible as number", [](json& m) { tileLayer(m)["visible"] = 1; }, "type must be boolean, but is number"},
        {"point as string", [](json& m) { ball(m)["point"] = "yes"; }, "type must be boolean, but is string"},
        {"layers as object", [](json& m) { m["layers"] = json::object(); }, "type must be array, but is object"},
        {"data as string", [](json& m) { tileLayer(m)["data"] = "eJzt"; }, "type must be array, but is string"},
        {"objects as null", [](json& m) { m["layers"][1]["objects"] = nullptr; }, "type must be array, but is null"},
        {"tilesets as object", [](json& m) { m["tilesets"] = json::object(); }, "type must be array, but is object"},
        {"document is an array", [](json& m) { m = json::array(); }, "type_error.304] cannot use at() with array"},
        {"object is a number", [](json& m) { ball(m) = 7; }, "cannot use at() with number"},
        {"text member is a string", [](json& m) { ball(m)["text"] = "hi"; }, "cannot use at() with string"},
        {"tileset is a string", [](json& m) { m["tilesets"][0] = "tiles.tsx"; }, "cannot use at() with string"},
    };
    // Each case gets a fresh document, so changes never carry over between cases.
    for (const auto& c : cases) {
        // Puts the case name into any failure reported inside this iteration.
        SCOPED_TRACE(c.name);
        auto document = playableMap();
        c.change(document);
        try {
            read(document);
            // Reached only when read returned normally, which makes a case that throws nothing
            // fail.
            ADD_FAILURE() << "no error";
        } catch (const json::exception& error) {
            // Matches a substring only, so a full message with a different prefix still passes.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

// Out-of-range and non-integer values are not refused; they are converted and cut to 32 bits.
TEST(MapReaders, NumbersAreCutToThirtyTwoBits)
{
    struct NumberCase {
        const char* name;
        json value;
        std::int64_t expected;
    };
    // Read through the first tile id, a signed field, and the map width, an
    // unsigned one.
    const NumberCase signedCases[] = {
        {"fraction toward zero", 45.7, 45},
        {"negative fraction toward zero", -45.7, -45},
        {"true", true, 1},
        {"false", false, 0},
        {"flipped tile", 2147483649u, -2147483647},
        {"all flip bits", 3758096385u, -536870911},
        {"beyond 64 bits", 1e30, 0},
        {"huge negative float", -4294967297.0, -1},
    };
    // The signed cases wrap modulo 2^32. For example, 2147483649 - 4294967296 = -2147483647, and
    // 3758096385 - 4294967296 = -536870911. Fractions go toward zero and booleans become 0 or 1.
    for (const auto& c : signedCases) {
        SCOPED_TRACE(c.name);
        auto document = playableMap();
        tileLayer(document)["data"][0] = c.value;
        EXPECT_EQ(std::get<tiled::TileLayer>(read(document).layers[0]).data[0], c.expected);
    }
    // The unsigned cases wrap the same way. -1 becomes 4294967295, and 4294967299 - 4294967296
    // leaves 3.
    const NumberCase unsignedCases[] = {
        {"fraction", 20.9, 20},
        {"half", 0.5, 0},
        {"negative", -1, 4294967295},
        {"past 32 bits", 4294967299u, 3},
    };
    for (const auto& c : unsignedCases) {
        SCOPED_TRACE(c.name);
        auto document = playableMap();
        document["width"] = c.value;
        EXPECT_EQ(read(document).width, c.expected);
    }
    auto document = playableMap();
    // 1e300 is too large for a float; the test only requires that the reader yields a finite x.
    ball(document)["x"] = 1e300;
    // A boolean is accepted where a number is expected and reads as 1.
    ball(document)["y"] = true;
    const auto map = read(document);
    const auto& object = std::get<tiled::ObjectGroup>(map.layers[1]).objects[0];
    EXPECT_TRUE(std::isfinite(object.x));
    EXPECT_FLOAT_EQ(object.y, 1.f);
}

// The word comparison is case sensitive, and a value that is not a string is not refused; both
// read as enumerator 0.
TEST(MapReaders, UnknownEnumerationWordsReadAsTheFirstValue)
{
    struct EnumCase {
        const char* key;
        json value;
        int expected;
    };
    const EnumCase cases[] = {
        {"orientation", "isometric", 1},
        {"orientation", "hexagonal", 3},
        {"orientation", "diagonal", 0},
        {"orientation", 2, 0},
        {"orientation", "Isometric", 0},
        {"renderorder", "left-up", 3},
        {"renderorder", "up", 0},
        {"type", "world", 0},
        {"type", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        auto document = playableMap();
        document[c.key] = c.value;
        const auto map = read(document);
        // Casts to int so that all three enum types can be compared against the same expected
        // column.
        const int actual = std::string(c.key) == "orientation"   ? static_cast<int>(map.orientation)
                           : std::string(c.key) == "renderorder" ? static_cast<int>(map.renderorder)
                                                                 : static_cast<int>(map.type);
        EXPECT_EQ(actual, c.expected);
    }
    auto document = playableMap();
    document["layers"][1]["draworder"] = "index";
    // The draw order falls back in the same way, to its first value.
    EXPECT_EQ(std::get<tiled::ObjectGroup>(read(document).layers[1]).draworder, tiled::DrawOrder::TopDown);
}

// After the inserts the layers are [42, no type, tiles, objects, numbered]. The first two come out
// default-constructed, so even the "no type" layer's name and data are dropped.
TEST(MapReaders, LayersWithoutTypeStayEmptyTileLayers)
{
    auto document = playableMap();
    // A type that is not a string falls back to a tile layer and is read as one.
    auto numbered = tileLayer(document);
    numbered["type"] = 1;
    auto& layers = document["layers"];
    layers.insert(layers.begin(), json{{"name", "no type"}, {"data", {1, 2}}});
    // Inserted at the front after the "no type" layer, so 42 ends up at index 0 and pushes that
    // layer to index 1.
    layers.insert(layers.begin(), json(42));
    layers.push_back(numbered);

    const auto map = read(document);
    ASSERT_EQ(map.layers.size(), 5u);
    for (int i : {0, 1}) {
        const auto& empty = std::get<tiled::TileLayer>(map.layers[i]);
        EXPECT_TRUE(empty.data.empty());
        EXPECT_TRUE(empty.name.empty());
        EXPECT_TRUE(empty.visible);
    }
    EXPECT_EQ(std::get<tiled::TileLayer>(map.layers[2]).data.size(), 6u);
    EXPECT_TRUE(std::holds_alternative<tiled::ObjectGroup>(map.layers[3]));
    EXPECT_EQ(std::get<tiled::TileLayer>(map.layers[4]).data.size(), 6u);
}

TEST(LoadLevel, LoadsAPlayableFile)
{
    testing_support::TempDir dir;
    const auto file = dir.write("level.json", playableMap().dump(2));
    // The file goes through the full load, including the playability checks, so the 3 x 2 map also
    // passes those.
    const auto map = tiled::loadLevel(file);
    EXPECT_EQ(map.width, 3u);
    EXPECT_EQ(map.layers.size(), 2u);
}

TEST(LoadLevel, ReportsUnreadableAndInvalidFiles)
{
    testing_support::TempDir dir;
    try {
        tiled::loadLevel(dir / "missing.json");
        ADD_FAILURE() << "no error";
    } catch (const zup::Exception& error) {
        // rfind with position 0 can only match at the start, so this asserts that the message
        // begins with that text.
        EXPECT_EQ(error.message().rfind("Could not open file '", 0), 0u) << error.what();
    }
    // A syntax error comes out as the json library's parse_error and is not wrapped in a
    // zup::Exception.
    EXPECT_THROW(tiled::loadLevel(dir.write("bad.json", "{\"width\": ")), json::parse_error);
    // The editor never writes comments; they are not accepted.
    EXPECT_THROW(tiled::loadLevel(dir.write("comment.json", "// level\n" + playableMap().dump())), json::parse_error);
}

// Each document here parses; only loadLevel's own checks reject it. The message must name both the
// fault and the file.
TEST(LoadLevel, RefusesMapsTheGameCannotPlay)
{
    const BrokenCase cases[] = {
        {"no tile layer", [](json& m) { m["layers"].erase(0); }, "has no tile layer"},
        {"short data", [](json& m) { tileLayer(m)["data"].erase(5); }, "first tile layer has 5 tile ids"},
        {"short first layer, long second",
         [](json& m) {
             // A copy of the full six-id layer is appended after the first layer is emptied. The
             // error shows that only the first tile layer is measured against the map size.
             auto full = tileLayer(m);
             tileLayer(m)["data"] = json::array();
             m["layers"].push_back(full);
         },
         "first tile layer has 0 tile ids"},
        {"no object group", [](json& m) { m["layers"].erase(1); }, "has no object group"},
        {"only labels", [](json& m) { m["layers"][1]["objects"].erase(0); }, "no object without text"},
        {"zero width", [](json& m) { m["width"] = 0; }, "width 0"},
        {"negative width", [](json& m) { m["width"] = -3; }, "width 4294967293"},
        {"too wide", [](json& m) { m["width"] = 4097; }, "width 4097"},
        {"zero height", [](json& m) { m["height"] = 0; }, "height 0"},
        {"too tall", [](json& m) { m["height"] = 5000; }, "height 5000"},
        // Within the side limit, but the physics alone would need gigabytes.
        {"too many cells",
         [](json& m) {
             // Each side is within the per-side limit, but 1024 x 1024 = 1048576 cells exceeds the
             // 65536 allowed.
             m["width"] = 1024;
             m["height"] = 1024;
         },
         "1024 x 1024 cells are more than the 65536"},
        {"label without number", [](json& m) { m["layers"][1]["objects"][1]["text"]["text"] = "$TUTORIAL"; },
         "label '$TUTORIAL' has no tutorial number"},
        {"label number too large",
         [](json& m) { m["layers"][1]["objects"][1]["text"]["text"] = "$TUTORIAL99999999999"; },
         "label '$TUTORIAL99999999999'"},
    };
    // Every case writes to the same file name, overwriting the previous case's file.
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = playableMap();
        c.change(document);
        const auto file = dir.write("level.json", document.dump());
        try {
            tiled::loadLevel(file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.error), std::string::npos) << text;
            // file.string() must appear verbatim in the message, so the check reports the path
            // exactly as it was given.
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        }
    }
    // The ball may come after a label, and a longer layer is fine.
    auto document = playableMap();
    auto& objects = document["layers"][1]["objects"];
    // Puts the label first, so the ball is found by its lack of text and not by its position.
    std::swap(objects[0], objects[1]);
    // Seven ids for six cells: only a shorter first layer is refused.
    tileLayer(document)["data"].push_back(26);
    EXPECT_NO_THROW(tiled::loadLevel(dir.write("level.json", document.dump())));
}

// The second argument, 48, is the number of tiles that have a picture; ids run from 1 to 48, and 0
// means an empty cell.
TEST(LoadLevel, RefusesTileIdsWithoutAPicture)
{
    struct Case {
        std::int32_t id;
        const char* error; // empty: the map is accepted
    };
    const Case cases[] = {
        {0, ""},
        {48, ""},
        {49, "tile id 49 at column 2, row 1 is beyond the 48 tiles"},
        {-1, "column 2, row 1 is flipped or rotated"},
        {static_cast<std::int32_t>(0x80000000u | 26u), "column 2, row 1 is flipped or rotated"},
        {0x10000000 | 26, "flipped or rotated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto document = playableMap();
        // Index 5 of a 3-wide map is column 5 % 3 = 2, row 5 / 3 = 1, counted from zero, which
        // matches the messages.
        tileLayer(document)["data"][5] = c.id;
        // Index 6 lies past the 6 cells, so its id of 1000 is never checked. The accepted cases
        // pass even though 1000 exceeds 48.
        tileLayer(document)["data"].push_back(1000); // beyond the map: never drawn
        const auto map = read(document);
        // The error field is an empty string, not null, for accepted ids.
        if (*c.error == 0) {
            EXPECT_NO_THROW(tiled::checkTileIds(map, 48, "level.json"));
            continue;
        }
        try {
            tiled::checkTileIds(map, 48, "level.json");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // Every refusal carries this prefix with the level name.
            EXPECT_NE(std::string(error.what()).find("Level 'level.json' cannot be played: "), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

// A failure here shows up as a crash or an exception that does not derive from std::exception.
TEST(LoadLevel, CutOrCorruptedFilesFailCleanly)
{
    // Every prefix of a real file, and the file with single bytes replaced,
    // either loads or throws; nothing may crash or read past the data.
    testing_support::TempDir dir;
    const auto text = playableMap().dump();
    const auto file = dir / "level.json";
    // Every prefix lacks the closing brace of the dumped object, so each one must throw. The step
    // of 3 samples cut points without trying all of them.
    for (std::size_t length = 0; length < text.size(); length += 3) {
        dir.write("level.json", text.substr(0, length));
        EXPECT_THROW(tiled::loadLevel(file), std::exception);
    }
    // Replaced bytes may still leave a valid map, so either outcome is accepted; only an escaping
    // non-std exception or a crash fails the test.
    for (std::size_t at = 0; at < text.size(); at += 2) {
        for (char replacement : {'0', '"', '[', '-'}) {
            auto broken = text;
            broken[at] = replacement;
            dir.write("level.json", broken);
            try {
                tiled::loadLevel(file);
            } catch (const std::exception&) {
            }
        }
    }
}

// A card shows the level at a position of the sorted folder: a file that
// stands elsewhere than its name says would shift the cards after it.
TEST(LevelPositions, EveryNumberedFileStandsWhereItsNameSays)
{
    // The list is given in folder order, and the check sorts it itself before comparing positions,
    // which are counted from 1.
    struct Case {
        std::vector<std::string> names; // in the order the folder lists them
        const char* error;              // none: the folder is fine
    };
    // In the "01a.json" case, '-' sorts before 'a', which gives 01-start.json, 01a.json,
    // 02-roof.json. 02-roof.json therefore stands third. For two files claiming 02, the duplicate
    // is reported instead of a position mismatch.
    const Case cases[] = {
        {{"02-roof.json", "01-start.json", "custom.json"}, nullptr},
        {{}, nullptr},
        // A renamed map whose old level file stayed behind.
        {{"01-start.json", "02-twin-roofs.json", "03-drop.json", "02-two-roofs.json"},
         "the level files 02-twin-roofs.json and 02-two-roofs.json of 'levels' both claim position 02"},
        {{"01-start.json", "03-drop.json"},
         "the level file 03-drop.json of 'levels' claims position 03 but stands at position 2 of the sorted folder, "
         "after 01-start.json"},
        {{"00-intro.json", "01-start.json"},
         "the level file 00-intro.json of 'levels' claims position 00 but stands at position 1 of the sorted folder"},
        // A file without a number still takes a place.
        {{"01-start.json", "02-roof.json", "01a.json"},
         "the level file 02-roof.json of 'levels' claims position 02 but stands at position 3 of the sorted folder, "
         "after 01a.json"},
    };
    for (const Case& c : cases) {
        const zup::Expected<void> checked = tiled::checkLevelPositions(c.names, "levels");
        if (c.error == nullptr) {
            // gtest evaluates the streamed message only when the assertion fails, so error() is
            // read only when there is an error to read.
            EXPECT_TRUE(checked.has_value()) << checked.error().message;
        } else {
            ASSERT_FALSE(checked.has_value()) << c.error;
            // The whole message is compared exactly, including the folder name given as the second
            // argument.
            EXPECT_EQ(checked.error().message, c.error);
        }
    }
}

} // namespace
