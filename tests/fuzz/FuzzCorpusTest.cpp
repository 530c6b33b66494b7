// Replays the seed corpus (the shipped assets and fuzz/corpus) and every input
// that ever found a fault through the fuzz entry points, so that a regression
// fails here without a fuzzing run.
#include "fuzz/FuzzTargets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The source directory comes from a macro set when the test is built.
const fs::path source(TARNWICK_SOURCE_DIR);

// target names both the fuzz entry point and its subfolder of fuzz/corpus; assets lists further
// folders, each with the file extension to take from it.
struct Seeds {
    const char* target;
    std::vector<std::pair<fs::path, std::string>> assets; // folder, extension
};

std::vector<fs::path> inputsOf(const Seeds& seeds)
{
    std::vector<std::pair<fs::path, std::string>> places = seeds.assets;
    // An empty extension takes every regular file in the corpus folder.
    places.emplace_back(source / "fuzz" / "corpus" / seeds.target, "");
    std::vector<fs::path> inputs;
    for (const auto& [folder, extension] : places) {
        // directory_iterator throws if a folder is missing, which fails the test; the order of the
        // files it yields is unspecified.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
                inputs.push_back(entry.path());
            }
        }
    }
    return inputs;
}

class FuzzCorpus : public testing::TestWithParam<Seeds> {};

TEST_P(FuzzCorpus, EveryInputPassesItsTarget)
{
    // entryByName gives a null entry for an unknown name.
    const fuzz::Entry entry = fuzz::entryByName(GetParam().target);
    ASSERT_NE(entry, nullptr);
    const auto inputs = inputsOf(GetParam());
    // An empty list would mean the target replayed nothing.
    EXPECT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream stream(input, std::ios::binary);
        // Reads the whole file in binary mode, so every byte reaches the entry point as it is.
        const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); // aborts on a fault
    }
}

const fs::path assets = source / "assets";

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpus,
    testing::Values(Seeds{"settings", {}}, Seeds{"level", {{assets / "levels", ".json"}}},
                    Seeds{"animation", {{assets / "graphics", ".anim"}, {assets / "graphics", ".clip"}}},
                    Seeds{"playlist", {{assets / "music", ".json"}}}, Seeds{"theme", {{assets / "ui-themes", ".txt"}}}),
    [](const testing::TestParamInfo<Seeds>& seeds) { return std::string(seeds.param.target); });

} // namespace
