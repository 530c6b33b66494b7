// Every shipped level loads, builds, draws with the tileset of its card and is
// won by its written solution, also when each input comes one step late.
#include "game/Level.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/MapData.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "game/tiled/LevelLoading.hpp"
#include "tools/replay/Replay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path levelFolder = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "levels";
const fs::path solutionFolder = fs::path(TARNWICK_SOURCE_DIR) / "tests" / "tools" / "level-solutions";

std::vector<std::string> levelFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(levelFolder)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The tileset reference of the level at this position: the tileset its card
// draws it with, or the one of the levels no card shows.
std::string tilesetOfPosition(std::uint64_t position)
{
    const std::optional<std::size_t> card = cardOfPosition(position);
    const LevelLook look = card ? lookOfCard(*card) : unofferedLook;
    return fs::path(look.tileset).replace_extension(".tsx").string();
}

// The position NN of a file named NN-slug.json (slug: lower case, digits and
// '-'), or none for any other name.
std::optional<std::uint64_t> positionOfName(const std::string& name)
{
    const std::string extension = ".json";
    if (name.size() <= 3 + extension.size() || !name.ends_with(extension)) {
        return std::nullopt;
    }
    const auto isSlugChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
    const std::string slug = name.substr(3, name.size() - 3 - extension.size());
    if (!std::all_of(slug.begin(), slug.end(), isSlugChar)) {
        return std::nullopt;
    }
    return tiled::statedPosition(name);
}

TEST(LevelFolder, NamesPositionsAndTilesetsFitTheLevelSelect)
{
    const auto names = levelFiles();
    ASSERT_FALSE(names.empty());
    std::map<std::uint64_t, std::string> byPosition;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        const auto named = positionOfName(name);
        ASSERT_TRUE(named.has_value()) << name << " is not named NN-slug.json";
        const std::uint64_t position = *named;
        // The number in a name is its sorted position: no gap, none twice.
        EXPECT_EQ(position, index + 1) << name << " stands at position " << index + 1 << " of the folder";
        EXPECT_TRUE(byPosition.emplace(position, name).second)
            << name << " and " << byPosition[position] << " claim the same position";

        const tiled::FiniteMapModel map = tiled::loadLevel(levelFolder / name);
        ASSERT_EQ(map.tilesets.size(), 1u) << name;
        EXPECT_EQ(map.tilesets[0].firstgid, 1u) << name;
        EXPECT_EQ(map.tilesets[0].source, tilesetOfPosition(position)) << name;
        EXPECT_EQ(map.orientation, tiled::Orientation::Orthogonal) << name;
        EXPECT_FALSE(map.infinite) << name;
        EXPECT_EQ(map.tilewidth, 32u) << name;
        EXPECT_EQ(map.tileheight, 32u) << name;
    }
}

TEST(LevelFolder, HoldsTheLevelOfEveryCard)
{
    const auto names = levelFiles();
    for (std::size_t card = 0; card < cardCount; ++card) {
        EXPECT_LT(levelPosition(card), names.size())
            << "card " << card + 1 << " shows level position " << levelOrder[card] << ", beyond the folder's "
            << names.size() << " levels";
    }
}

class LevelSolution : public testing::TestWithParam<std::string> {};

TEST_P(LevelSolution, LevelBuildsAndItsLabelsAreTutorialTexts)
{
    const tiled::FiniteMapModel map = tiled::loadLevel(levelFolder / GetParam());
    const MapData data(map);
    const Level level(data);
    for (const LevelLabel& label : level.labels()) {
        // A label outside the tutorial texts would show "--missing string--".
        EXPECT_GE(label.stringId, string_id::tutorial1);
        EXPECT_LE(label.stringId, string_id::tutorial6);
    }
}

TEST_P(LevelSolution, SolutionWinsOnTimeAndOneStepLate)
{
    const tiled::FiniteMapModel map = tiled::loadLevel(levelFolder / GetParam());
    const fs::path solution = solutionFolder / fs::path(GetParam()).replace_extension(".txt");
    const auto inputs = replay::loadInputs(solution);
    ASSERT_TRUE(inputs.has_value()) << "no usable solution for " << GetParam() << ": " << inputs.error().message;

    const replay::Options options;
    ASSERT_FLOAT_EQ(options.step, 1.f / 120.f);
    const replay::Result onTime = replay::run(map, *inputs, options);
    EXPECT_EQ(onTime.outcome, replay::Outcome::Won) << replay::toString(onTime.outcome) << " at t=" << onTime.time
                                                    << ", ball (" << onTime.ballX << ", " << onTime.ballY << ")";

    // Every colour change one step late. The start stays put: moving it too
    // would only shift the whole attempt and prove nothing about timing.
    auto late = *inputs;
    for (replay::TimedInput& input : late) {
        if (input.kind != replay::InputKind::Start) {
            input.time += static_cast<double>(options.step);
        }
    }
    const replay::Result delayed = replay::run(map, late, options);
    EXPECT_EQ(delayed.outcome, replay::Outcome::Won)
        << "one step late: " << replay::toString(delayed.outcome) << " at t=" << delayed.time << ", ball ("
        << delayed.ballX << ", " << delayed.ballY << ")";
}

std::string testName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = "level_" + fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSolution, testing::ValuesIn(levelFiles()), testName);

} // namespace
