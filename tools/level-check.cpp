// Measures how forgiving the written solutions of levels are.
//
//   level-check LEVEL.json SOLUTION.txt [OPTIONS]    one level in detail
//   level-check --table [LEVELS [SOLUTIONS]] [OPTIONS] one line per offered card
//   level-check --cross [LEVELS [SOLUTIONS]] [OPTIONS] solutions that win other levels
//
// LEVELS defaults to assets/levels and SOLUTIONS to tests/tools/level-solutions.
// Options: --threads N (default 4, at most the machine's cores), --cap N
// (steps searched each side of a press, default 60), --runs N (runs with
// presses moved at random, default 200).
//
// Exit code 0 when every level checked meets the rules (--cross: when no
// solution wins another level), 1 otherwise, 2 on bad arguments or files.
#include "game/tiled/LevelLoading.hpp"
#include "tools/replay/LevelCheck.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The parsed command line. An empty mode means the one-level mode; threads is the requested count,
// which main later lowers to the core count; check starts at the CheckOptions defaults, and only
// --cap and --runs change it.
struct Arguments {
    std::string mode; // "", "--table" or "--cross"
    // Positional words in the order given: LEVEL and SOLUTION in the one-level mode, or an
    // optional levels folder and then a solutions folder in the folder modes.
    std::vector<std::string> paths;
    unsigned threads = 4;
    replay::CheckOptions check;
};

// Accepts the text only if all of it parses as an int within [low, high]. "12x" fails because
// parsing stops before the x, and "-1" fails the low bound. Callers read value only when this
// returns true.
bool readCount(const std::string& text, int& value, int low, int high)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// Reads the arguments; returns false (after saying why) when they are wrong.
bool readArguments(int argc, char** argv, Arguments& arguments)
{
    // Options and paths may come in any order. A later mode word replaces an earlier one, so
    // "--table --cross" runs the cross check.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--table" || word == "--cross") {
            arguments.mode = word;
        } else if (word == "--threads" || word == "--cap" || word == "--runs") {
            int value = 0;
            // The option needs a following word. --cap may be 0, which makes each window search
            // try no shift at all; --threads and --runs must be at least 1, and all three are at
            // most 100000.
            if (i + 1 == argc || !readCount(argv[i + 1], value, word == "--cap" ? 0 : 1, 100000)) {
                std::fprintf(stderr, "%s needs a whole number%s\n", word.c_str(), word == "--cap" ? "" : " from 1");
                return false;
            }
            // Skips the value word just consumed.
            ++i;
            if (word == "--threads") {
                arguments.threads = static_cast<unsigned>(value);
            } else if (word == "--cap") {
                arguments.check.windowCap = value;
            } else {
                arguments.check.randomRuns = value;
            }
        } else if (word.starts_with("--")) {
            std::fprintf(stderr, "unknown option %s\n", word.c_str());
            return false;
        } else {
            arguments.paths.push_back(word);
        }
    }
    // Folder modes take zero to two paths and the one-level mode exactly two. A third path is
    // refused in every mode.
    const bool folderMode = !arguments.mode.empty();
    return folderMode ? arguments.paths.size() <= 2 : arguments.paths.size() == 2;
}

// Wraps the one input in a list so the press column shows it as replay::formatInputs writes it.
std::string pressText(const replay::TimedInput& input)
{
    return replay::formatInputs({input});
}

// Checks one level in detail and prints every measure. Returns 2 when the solution file cannot be
// read, 1 when a rule is broken and 0 otherwise; a level that fails to load throws, and main turns
// that into 2.
int checkOne(const Arguments& arguments, unsigned threads)
{
    const fs::path levelFile = arguments.paths[0];
    auto inputs = replay::loadInputs(arguments.paths[1]);
    if (!inputs) {
        std::fprintf(stderr, "%s\n", inputs.error().message.c_str());
        return 2;
    }
    // The case is named by file name only, as loadCase names cases in the folder modes.
    const std::vector<replay::LevelCase> levels{
        {levelFile.filename().string(), MapData(tiled::loadLevel(levelFile)), std::move(*inputs)}};
    // check returns one report per case in the same order, so the only report belongs to this
    // level.
    const replay::LevelReport report = replay::check(levels, arguments.check, threads).front();
    const replay::LevelCase& level = levels.front();
    // 0 when the file name states no position or the position is not offered, otherwise the
    // 1-based card number.
    const int card = replay::cardOfFile(levelFile);

    std::printf("%s (%s): the solution %s at t=%.2f, %llu steps of 1/120 s\n", level.name.c_str(),
                card > 0 ? fmt::format("card {}", card).c_str() : "not offered",
                replay::toString(report.solution.outcome), static_cast<double>(report.solution.time),
                static_cast<unsigned long long>(report.solution.step));
    std::printf("press  input              window in steps  seconds\n");
    for (std::size_t i = 0; i < report.windows.size(); ++i) {
        const replay::PressWindow& window = report.windows[i];
        // For example, earliest -5, latest 12, cappedEarly and cappedLate print "<=-5 .. +12+":
        // the search stopped at the cap or at the start, so the true window may be wider. When the
        // solution did not win, wins is false and the range reads "none".
        const std::string range = window.wins
                                      ? fmt::format("{}{:+d} .. {:+d}{}", window.cappedEarly ? "<=" : "  ",
                                                    window.earliest, window.latest, window.cappedLate ? "+" : "")
                                      : std::string("none");
        // window.input indexes the full input list, not the press order; i + 1 numbers the presses
        // from 1, as ruleBreaks does.
        std::printf("%5zu  %-18s %-16s %.3f\n", i + 1, pressText(level.inputs[window.input]).c_str(), range.c_str(),
                    window.seconds());
    }
    // Null when the solution has no presses. The pointer difference gives the press number.
    if (const replay::PressWindow* smallest = report.smallestWindow()) {
        std::printf("smallest window: %.3f s (press %zu)\n", smallest->seconds(),
                    static_cast<std::size_t>(smallest - report.windows.data()) + 1);
    }
    for (const replay::RandomRuns& random : report.random) {
        std::printf("presses moved at random by up to 50 ms at %d fps: %d of %d win (%.0f %%)\n", random.rate,
                    random.wins, random.runs, 100.0 * random.share());
    }
    std::printf("uneven frames (1/120 s +-3 %%): %d of %d win\n", report.jitterWins, report.jitterRuns);
    // The temporary "LOST at ..." string lives until the end of the full expression, so its c_str
    // stays valid during the printf.
    std::printf("steady frames at %s fps: %s\n", replay::rateList(report.steadyRates).c_str(),
                report.steadyLosses.empty() ? "won at every rate"
                                            : ("LOST at " + replay::rateList(report.steadyLosses)).c_str());
    for (std::size_t i = 0; i < replay::blindNames.size(); ++i) {
        std::printf("blind, %s: %s\n", replay::blindNames[i], report.blindWins[i] ? "WINS" : "loses");
    }
    // Blind wins break the rules only on offered cards from the fourth of their pack onward; on
    // other cards they are printed but not counted.
    replay::Rules rules;
    rules.blindMustLose = replay::blindRuleApplies(card);
    const auto breaks = replay::ruleBreaks(report, rules);
    if (breaks.empty()) {
        std::printf("meets the rules%s\n", rules.blindMustLose ? "" : " (blind inputs may win this card)");
    }
    for (const std::string& text : breaks) {
        std::printf("BREAKS: %s\n", text.c_str());
    }
    return breaks.empty() ? 0 : 1;
}

// A missing path falls back to its default folder, relative to the working directory.
std::pair<fs::path, fs::path> folders(const Arguments& arguments)
{
    const fs::path levels = arguments.paths.empty() ? fs::path("assets/levels") : fs::path(arguments.paths[0]);
    const fs::path solutions =
        arguments.paths.size() < 2 ? fs::path("tests/tools/level-solutions") : fs::path(arguments.paths[1]);
    return {levels, solutions};
}

int checkTable(const Arguments& arguments, unsigned threads)
{
    const auto [levelFolder, solutionFolder] = folders(arguments);
    // Throws when the folder holds too few levels for some card; main reports that with exit code
    // 2.
    const auto offered = replay::offeredLevels(levelFolder);
    std::vector<replay::LevelCase> levels;
    for (const replay::OfferedLevel& level : offered) {
        // loadCase throws when a solution file is missing, so every offered card needs a written
        // solution.
        levels.push_back(replay::loadCase(level.file, solutionFolder));
    }
    // All levels go into one call so that their runs share the whole thread pool.
    const auto reports = replay::check(levels, arguments.check, threads);
    std::printf("%s  rules\n", replay::tableHeader().c_str());
    int failing = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        replay::Rules rules;
        rules.blindMustLose = replay::blindRuleApplies(offered[i].card);
        const auto breaks = replay::ruleBreaks(reports[i], rules);
        failing += breaks.empty() ? 0 : 1;
        std::printf("%s  %s\n", replay::tableLine(offered[i].card, levels[i].name, reports[i]).c_str(),
                    breaks.empty() ? "ok" : fmt::format("{} broken", breaks.size()).c_str());
    }
    std::printf("%d of %zu cards break the rules\n", failing, levels.size());
    return failing == 0 ? 0 : 1;
}

// Every .json level in the folder, offered or not, is replayed with every other level's solution.
int checkCross(const Arguments& arguments, unsigned threads)
{
    const auto [levelFolder, solutionFolder] = folders(arguments);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(levelFolder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Sorting by path fixes the level order, so the output repeats from run to run.
    std::sort(files.begin(), files.end());
    std::vector<replay::LevelCase> levels;
    for (const fs::path& file : files) {
        levels.push_back(replay::loadCase(file, solutionFolder));
    }
    auto wins = replay::crossWins(levels, threads);
    // Most alike first: a solution that wins a level much like its own may
    // mean one level twice; simple levels are won by many solutions.
    std::vector<double> likeness;
    for (const replay::CrossWin& win : wins) {
        likeness.push_back(replay::layoutLikeness(levels[win.solution].map, levels[win.level].map));
    }
    // Sorting indices keeps each win paired with its likeness. stable_sort keeps equally alike
    // wins in crossWins order, which is by solution and then by level.
    std::vector<std::size_t> order(wins.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return likeness[a] > likeness[b]; });
    for (std::size_t i : order) {
        const replay::CrossWin& win = wins[i];
        std::printf("%3.0f %% alike: the solution of %s wins %s (t=%.2f)\n", 100.0 * likeness[i],
                    levels[win.solution].name.c_str(), levels[win.level].name.c_str(),
                    static_cast<double>(win.result.time));
    }
    std::printf("%zu wins of a solution on a level not its own, %zu levels\n", wins.size(), levels.size());
    // Any win of a solution on another level makes the exit code 1.
    return wins.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!readArguments(argc, argv, arguments)) {
        std::fprintf(stderr,
                     "usage: %s LEVEL.json SOLUTION.txt [--threads N] [--cap N] [--runs N]\n"
                     "       %s --table|--cross [LEVELS [SOLUTIONS]] [--threads N] [--cap N] [--runs N]\n",
                     argv[0], argv[0]);
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown; then the requested count is
    // used as is. Otherwise, for example, --threads 16 on 8 cores gives 8.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned threads = cores == 0 ? arguments.threads : std::min(arguments.threads, cores);
    // Exceptions from loading levels, solutions or folder listings become exit code 2 with their
    // message.
    try {
        if (arguments.mode == "--table") {
            return checkTable(arguments, threads);
        }
        if (arguments.mode == "--cross") {
            return checkCross(arguments, threads);
        }
        // An empty mode falls through to the one-level check.
        return checkOne(arguments, threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
