/*
 * Replays each level's written solution many times with its inputs or frame timing disturbed, to
 * measure how much slack a player has. check first runs every solution once through
 * solutionResults, because the time limits and the window searches depend on whether and when it
 * wins. For each level it then queues the press-window searches and single runs: presses moved at
 * random at each rate, steady rates, uneven frames and blind inputs. It runs them all on one pool
 * through runTasks and counts their per-run slots into one LevelReport per level. ruleBreaks,
 * tableLine and rateList turn reports into text; crossWins and layoutLikeness compare levels with
 * each other, and offeredLevels, loadCase and cardOfFile tie level files to catalogue cards.
 */
#include "tools/replay/LevelCheck.hpp"

#include "framework/Error.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/Tiles.hpp"
#include "game/tiled/LevelLoading.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace replay {

namespace {

// Runs the tasks on up to `threads` threads, the first ones first; rethrows
// the first exception a task threw once all are done.
void runTasks(const std::vector<std::function<void()>>& tasks, unsigned threads)
{
    // Each index is drawn by an atomic increment, so every task runs on exactly one thread, and
    // tasks start in list order.
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&] {
        // A thread stops once it draws an index past the end; next may end up to one per thread
        // beyond the size, and those values are never used.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    // At least one thread and no more than the number of tasks. For example, 4 threads and 2 tasks
    // give 2: one new thread plus the caller. With no tasks the caller alone finds nothing to do.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(tasks.size())));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < count; ++i) {
        pool.emplace_back(work);
    }
    // The calling thread works too, which is why the loop above starts only count - 1 threads.
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    // The exception is rethrown only after every thread has joined, so no thread still holds
    // references into this frame.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    // The same seed always gives the same sequence, so random runs repeat exactly.
    explicit Random(std::uint64_t seed) : state(seed) {}

    double uniform(double low, double high)
    {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits times 2^-53 give a fraction in [0, 1), which is then scaled into [low,
        // high).
        return low + (high - low) * static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state;
};

// The time of the first Start input, or 0 when there is none. Moved presses are never placed
// before it.
double startTime(const std::vector<TimedInput>& inputs)
{
    const auto start = std::find_if(inputs.begin(), inputs.end(),
                                    [](const TimedInput& input) { return input.kind == InputKind::Start; });
    return start == inputs.end() ? 0.0 : start->time;
}

// Indices of the presses: every input but the first start.
std::vector<std::size_t> pressIndices(const std::vector<TimedInput>& inputs)
{
    std::vector<std::size_t> presses;
    bool startSeen = false;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Only the first Start is skipped; a later Start counts as a press and gets its own
        // window.
        if (inputs[i].kind == InputKind::Start && !startSeen) {
            startSeen = true;
            continue;
        }
        presses.push_back(i);
    }
    return presses;
}

// Stable, so inputs with equal times keep their written order.
void sortByTime(std::vector<TimedInput>& inputs)
{
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; });
}

// Blind inputs run for twice the solution's time plus 10 s, for example 34 s when the solution
// wins at 12 s; they run for 60 s when the solution does not win.
float blindLimit(const Result& solution)
{
    if (solution.outcome != Outcome::Won) {
        return 60.f;
    }
    return 2.f * solution.time + 10.f;
}

Options stepOptions(double step, float limit)
{
    Options options;
    options.step = static_cast<float>(step);
    options.timeLimit = limit;
    return options;
}

bool wins(const MapData& map, const std::vector<TimedInput>& inputs, const Options& options)
{
    return run(map, inputs, options).outcome == Outcome::Won;
}

// The inputs with one press moved by `steps` steps, no earlier than the start.
std::vector<TimedInput> movedPress(std::vector<TimedInput> inputs, std::size_t index, int steps, double earliest,
                                   bool& clamped)
{
    // clamped is also true when the press lands exactly on the start, not only when it would pass
    // it.
    const double time = inputs[index].time + steps * checkStep;
    clamped = time <= earliest;
    inputs[index].time = std::max(earliest, time);
    // Before the others of its time when moved earlier, after them when later.
    TimedInput moved = inputs[index];
    inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(index));
    const auto at = steps < 0
                        ? std::lower_bound(inputs.begin(), inputs.end(), moved,
                                           [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; })
                        : std::upper_bound(inputs.begin(), inputs.end(), moved,
                                           [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; });
    inputs.insert(at, moved);
    return inputs;
}

// Widens one side of a press's window step by step until a shift loses or
// the cap is reached. A press moved onto the start stays there however much
// earlier it is meant: pressed before the start it would be held then.
void searchSide(const LevelCase& level, std::size_t press, int direction, int cap, const Options& options,
                PressWindow& window)
{
    const double earliest = startTime(level.inputs);
    int reached = 0;
    // Stays true when every shift up to the cap wins, and becomes false at the first loss.
    bool capped = true;
    for (int k = 1; k <= cap; ++k) {
        bool clamped = false;
        const auto inputs = movedPress(level.inputs, press, direction * k, earliest, clamped);
        // Each shift is a fresh replay from the start, with only this press moved k steps from its
        // written time.
        if (!wins(level.map, inputs, options)) {
            capped = false;
            break;
        }
        reached = k;
        // Once clamped, larger shifts give the same inputs, so the side is recorded as the full
        // cap and as capped. For example, with cap 60, a press held at the start at k = 4 that
        // still wins gives reached = 60.
        if (clamped) {
            reached = cap;
            break;
        }
    }
    // The early side is stored as a negative step count, so the window spans earliest .. latest
    // around the written time.
    if (direction < 0) {
        window.earliest = -reached;
        window.cappedEarly = capped;
    } else {
        window.latest = reached;
        window.cappedLate = capped;
    }
}

// Each press moves by its own uniform amount in [-spread, spread] and is held at the start; the
// first Start stays put. The list is then re-sorted, and the same seed always gives the same
// moves.
std::vector<TimedInput> randomlyMoved(const std::vector<TimedInput>& inputs, std::uint64_t seed, double spread)
{
    Random random(seed);
    const double earliest = startTime(inputs);
    auto moved = inputs;
    for (std::size_t index : pressIndices(inputs)) {
        moved[index].time = std::max(earliest, moved[index].time + random.uniform(-spread, spread));
    }
    sortByTime(moved);
    return moved;
}

// Each level's written solution at the check step, all levels at once.
std::vector<Result> solutionResults(const std::vector<LevelCase>& levels, unsigned threads)
{
    std::vector<Result> results(levels.size());
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Each task writes only its own slot, so no lock is needed. The 300 s limit is wide
        // because the solution's length is not yet known.
        tasks.emplace_back(
            [&, i] { results[i] = run(levels[i].map, levels[i].inputs, stepOptions(checkStep, 300.f)); });
    }
    runTasks(tasks, threads);
    return results;
}

} // namespace

// The limit for disturbed replays. For example, a start at 1 s and a win at 10 s give 1 + 2·10 + 5
// = 26 s. It is 60 s when the solution does not win.
float checkLimit(const std::vector<TimedInput>& inputs, const Result& solution)
{
    if (solution.outcome != Outcome::Won) {
        return 60.f;
    }
    return static_cast<float>(startTime(inputs)) + 2.f * solution.time + 5.f;
}

// Collapses runs of consecutive rates. For {30,31,32,60,61,90}: 30 extends to 32, giving "30-32";
// 60 has one follower, giving ",60,61"; then ",90". An empty list gives an empty string.
std::string rateList(const std::vector<int>& rates)
{
    std::string text;
    for (std::size_t i = 0; i < rates.size();) {
        std::size_t last = i;
        while (last + 1 < rates.size() && rates[last + 1] == rates[last] + 1) {
            ++last;
        }
        text += fmt::format("{}{}", text.empty() ? "" : ",", rates[i]);
        if (last > i) {
            text += fmt::format("{}{}", last == i + 1 ? "," : "-", rates[last]);
        }
        i = last + 1;
    }
    return text;
}

// Every whole rate from 30 to 240, then seven higher rates.
std::vector<int> ruleSteadyRates()
{
    std::vector<int> rates;
    for (int rate = 30; rate <= 240; ++rate) {
        rates.push_back(rate);
    }
    rates.insert(rates.end(), {288, 300, 360, 480, 500, 600, 1000});
    return rates;
}

// Index 0 presses red once at the start and index 1 blue once. Index 2 and up alternate colours,
// every 0.5 s for 2 and 3 and every 1 s after that, starting red on even indices. For example,
// until 3 with a period of 1 gives presses at 0, 1 and 2.
std::vector<TimedInput> blindInputs(std::size_t index, double until)
{
    std::vector<TimedInput> inputs{{0.0, InputKind::Start}};
    if (index < 2) {
        inputs.push_back({0.0, index == 0 ? InputKind::Red : InputKind::Blue});
        return inputs;
    }
    const double period = index < 4 ? 0.5 : 1.0;
    bool red = index % 2 == 0;
    for (int i = 0; i * period < until; ++i) {
        inputs.push_back({i * period, red ? InputKind::Red : InputKind::Blue});
        red = !red;
    }
    return inputs;
}

// The first window with the fewest steps, or null when the level has no presses.
const PressWindow* LevelReport::smallestWindow() const
{
    const auto smallest =
        std::min_element(windows.begin(), windows.end(),
                         [](const PressWindow& a, const PressWindow& b) { return a.steps() < b.steps(); });
    return smallest == windows.end() ? nullptr : &*smallest;
}

// Lists every broken rule as one sentence; an empty list means the report meets the rules.
std::vector<std::string> ruleBreaks(const LevelReport& report, const Rules& rules)
{
    std::vector<std::string> breaks;
    if (report.solution.outcome != Outcome::Won) {
        breaks.push_back(fmt::format("the solution does not win ({})", toString(report.solution.outcome)));
    }
    for (std::size_t i = 0; i < report.windows.size(); ++i) {
        const PressWindow& window = report.windows[i];
        if (window.steps() < rules.minWindowSteps) {
            breaks.push_back(
                fmt::format("press {} has a window of {} steps ({:.3f} s)", i + 1, window.steps(), window.seconds()));
        }
    }
    for (const RandomRuns& random : report.random) {
        if (random.share() < rules.minRandomShare) {
            breaks.push_back(fmt::format("{} of {} runs win with presses moved at random at {} frames a second",
                                         random.wins, random.runs, random.rate));
        }
    }
    if (!report.steadyLosses.empty()) {
        breaks.push_back(fmt::format("loses at steady {} frames a second", rateList(report.steadyLosses)));
    }
    // minJitterWins is a share in twentieths of the runs: with 20 runs, jitterWins must reach
    // minJitterWins.
    if (report.jitterRuns > 0 && report.jitterWins < rules.minJitterWins * report.jitterRuns / 20) {
        breaks.push_back(fmt::format("{} of {} runs win with uneven frames", report.jitterWins, report.jitterRuns));
    }
    // Blind wins count only when blind runs were made and the card's rule requires blind inputs to
    // lose.
    if (rules.blindMustLose && report.blindChecked) {
        for (std::size_t i = 0; i < blindNames.size(); ++i) {
            if (report.blindWins[i]) {
                breaks.push_back(fmt::format("won by {}", blindNames[i]));
            }
        }
    }
    return breaks;
}

// Returns one report per level, in the order of levels.
std::vector<LevelReport> check(const std::vector<LevelCase>& levels, const CheckOptions& options, unsigned threads)
{
    std::vector<LevelReport> reports(levels.size());
    const std::vector<Result> solutions = solutionResults(levels, threads);

    // One slot per run, so that no two threads write the same place; counted
    // once all have run.
    struct Tally {
        std::vector<std::vector<char>> random; // per rate, per run
        std::vector<char> steady;              // per rate: 1 when lost
        std::vector<char> jitter;
    };
    std::vector<Tally> tallies(levels.size());

    // The window searches take longest, so they go first; then the single
    // runs of every level, so that all threads stay busy to the end.
    std::vector<std::function<void()>> tasks;
    std::vector<std::function<void()>> runs;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const LevelCase& level = levels[l];
        LevelReport& report = reports[l];
        Tally& tally = tallies[l];
        report.solution = solutions[l];
        const bool won = report.solution.outcome == Outcome::Won;
        // This limit applies to the window searches and to the random, steady and uneven runs of
        // this level.
        const Options limited = stepOptions(checkStep, checkLimit(level.inputs, report.solution));

        for (std::size_t press : pressIndices(level.inputs)) {
            // One window per press in pressIndices order; wins mirrors whether the solution won,
            // and only winning solutions get window searches.
            report.windows.push_back({.input = press, .wins = won});
        }
        if (won) {
            for (PressWindow& window : report.windows) {
                for (int direction : {-1, 1}) {
                    // Tasks capture the window and the level by reference. That stays valid
                    // because neither reports nor windows grow once the tasks are queued.
                    tasks.emplace_back([&, direction, limited] {
                        searchSide(level, window.input, direction, options.windowCap, limited, window);
                    });
                }
            }
        }

        // The same presses moved the same way at every rate.
        const std::size_t randomRuns = static_cast<std::size_t>(std::max(0, options.randomRuns));
        // One slot per run at each rate, filled by exactly one task.
        tally.random.assign(options.randomRates.size(), std::vector<char>(randomRuns, 0));
        for (std::size_t i = 0; i < options.randomRates.size(); ++i) {
            report.random.push_back({.rate = options.randomRates[i], .runs = options.randomRuns});
            Options atRate = limited;
            atRate.step = 1.f / static_cast<float>(options.randomRates[i]);
            for (std::size_t r = 0; r < randomRuns; ++r) {
                // The seed depends only on r and randomSeed, so run r moves the presses the same
                // way at every rate, and rates differ only in the frame step.
                runs.emplace_back([&, i, r, atRate] {
                    const std::uint64_t seed = options.randomSeed * 1000003u + r;
                    tally.random[i][r] =
                        wins(level.map, randomlyMoved(level.inputs, seed, options.randomSpread), atRate);
                });
            }
        }

        report.steadyRates = options.steadyRates;
        tally.steady.assign(options.steadyRates.size(), 0);
        for (std::size_t i = 0; i < options.steadyRates.size(); ++i) {
            // Rate 120 reuses the solution's result instead of replaying.
            if (options.steadyRates[i] == 120) {
                tally.steady[i] = won ? 0 : 1;
                continue;
            }
            Options steady = limited;
            steady.step = 1.f / static_cast<float>(options.steadyRates[i]);
            runs.emplace_back([&, i, steady] { tally.steady[i] = wins(level.map, level.inputs, steady) ? 0 : 1; });
        }

        report.jitterRuns = options.jitterRuns;
        tally.jitter.assign(static_cast<std::size_t>(std::max(0, options.jitterRuns)), 0);
        for (std::size_t j = 0; j < tally.jitter.size(); ++j) {
            runs.emplace_back([&, j, limited] {
                Options uneven = limited;
                uneven.jitter = options.jitter;
                // Seeds 1 to jitterRuns are fixed, so the uneven runs repeat on every check.
                uneven.seed = j + 1;
                tally.jitter[j] = wins(level.map, level.inputs, uneven);
            });
        }

        if (options.blind) {
            report.blindChecked = true;
            const float limit = blindLimit(report.solution);
            for (std::size_t b = 0; b < blindNames.size(); ++b) {
                runs.emplace_back([&, b, limit] {
                    // Blind runs replay their own invented inputs, not the solution, with the
                    // blind limit used both for the length of the inputs and for the replay.
                    report.blindWins[b] = wins(level.map, blindInputs(b, limit), stepOptions(checkStep, limit));
                });
            }
        }
    }
    tasks.insert(tasks.end(), runs.begin(), runs.end());
    runTasks(tasks, threads);

    // Counting happens only after runTasks has joined every thread, so every slot is final.
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (std::size_t i = 0; i < tallies[l].random.size(); ++i) {
            const std::vector<char>& random = tallies[l].random[i];
            reports[l].random[i].wins = static_cast<int>(std::count(random.begin(), random.end(), 1));
        }
        for (std::size_t i = 0; i < tallies[l].steady.size(); ++i) {
            if (tallies[l].steady[i] != 0) {
                reports[l].steadyLosses.push_back(reports[l].steadyRates[i]);
            }
        }
        reports[l].jitterWins = static_cast<int>(std::count(tallies[l].jitter.begin(), tallies[l].jitter.end(), 1));
    }
    return reports;
}

// Replays each solution s on every other level l, n·(n−1) replays for n levels. Each replay's
// limit comes from s's own result.
std::vector<CrossWin> crossWins(const std::vector<LevelCase>& levels, unsigned threads)
{
    const std::vector<Result> solutions = solutionResults(levels, threads);
    std::vector<std::vector<Result>> results(levels.size(), std::vector<Result>(levels.size()));
    std::vector<std::function<void()>> tasks;
    for (std::size_t s = 0; s < levels.size(); ++s) {
        // As long as the solution plays on its own level, and a little more.
        const float limit = checkLimit(levels[s].inputs, solutions[s]);
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (l != s) {
                tasks.emplace_back([&, s, l, limit] {
                    results[s][l] = run(levels[l].map, levels[s].inputs, stepOptions(checkStep, limit));
                });
            }
        }
    }
    runTasks(tasks, threads);
    std::vector<CrossWin> found;
    for (std::size_t s = 0; s < levels.size(); ++s) {
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (l != s && results[s][l].outcome == Outcome::Won) {
                // The wins come out ordered by solution and then by level.
                found.push_back({s, l, results[s][l]});
            }
        }
    }
    return found;
}

// Compares only the overlapping top-left area and skips cells empty in both maps. For example, 10
// remaining cells with 7 equal ids give 0.7. When every cell is skipped the result is 1.0.
double layoutLikeness(const MapData& a, const MapData& b)
{
    const std::uint32_t width = std::min(a.width, b.width);
    const std::uint32_t height = std::min(a.height, b.height);
    const auto empty = [](std::int32_t id) { return id == tile::none || id == tile::empty; };
    int counted = 0;
    int equal = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::int32_t first = a.tileAt(x, y);
            const std::int32_t second = b.tileAt(x, y);
            if (empty(first) && empty(second)) {
                continue;
            }
            ++counted;
            equal += first == second ? 1 : 0;
        }
    }
    return counted == 0 ? 1.0 : static_cast<double>(equal) / counted;
}

// The 1-based card whose position the file name states, or 0 when the name states none or the
// position is not offered.
int cardOfFile(const std::filesystem::path& file)
{
    const auto position = tiled::statedPosition(file.filename().string());
    const auto card = position ? cardOfPosition(*position) : std::nullopt;
    return card ? static_cast<int>(*card) + 1 : 0;
}

// The rule applies from the fourth card of each pack. For example, in a pack whose first card has
// index 6, indices 6 to 8 are exempt and 9 onward apply. Card 0 and numbers past cardCount give
// false.
bool blindRuleApplies(int card)
{
    if (card <= 0 || static_cast<std::size_t>(card) > cardCount) {
        return false;
    }
    const auto index = static_cast<std::size_t>(card - 1);
    return index - packOfCard(index).firstCard >= 3;
}

// Level files are sorted by path, and levelPosition(card) indexes that sorted list. Throws
// zup::Exception when the list is too short, naming the 1-based level number.
std::vector<OfferedLevel> offeredLevels(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<OfferedLevel> offered;
    for (std::size_t card = 0; card < cardCount; ++card) {
        const std::size_t position = levelPosition(card);
        if (position >= files.size()) {
            throw zup::Exception(fmt::format("{}: card {} needs level number {}, the folder has {} levels",
                                             folder.string(), card + 1, position + 1, files.size()));
        }
        offered.push_back({static_cast<int>(card) + 1, files[position]});
    }
    return offered;
}

LevelCase loadCase(const std::filesystem::path& level, const std::filesystem::path& solutions)
{
    // The solution shares the level's file name with .txt, so a.json pairs with a.txt.
    // valueOrThrow throws when it cannot be read.
    const std::filesystem::path solution = solutions / level.filename().replace_extension(".txt");
    return {level.filename().string(), MapData(tiled::loadLevel(level)), zup::valueOrThrow(loadInputs(solution))};
}

std::string tableHeader()
{
    // The column widths match those in tableLine.
    return fmt::format("{:>4} {:<24} {:>7} {:>9} {:>17} {:>6}  {:<15} {}", "card", "file", "presses", "window s",
                       "+-50ms 60/120/240", "jitter", "steady fps lost", "blind wins");
}

std::string tableLine(int card, const std::string& name, const LevelReport& report)
{
    std::string window = "-";
    if (const PressWindow* smallest = report.smallestWindow()) {
        const bool capped = smallest->cappedEarly || smallest->cappedLate;
        // ">=" marks a window where either side stopped at the cap or the start, so it may be
        // wider.
        window = fmt::format("{}{:.3f}", capped ? ">=" : "", smallest->seconds());
    }
    std::string random;
    for (const RandomRuns& runs : report.random) {
        random += fmt::format("{}{:>3.0f}", random.empty() ? "" : "/", 100.0 * runs.share());
    }
    std::string blind;
    // "(not tried)" comes first when no blind runs were made. Any blind wins follow, and "-" shows
    // a check with no blind wins.
    if (!report.blindChecked) {
        blind = "(not tried)";
    }
    for (std::size_t i = 0; i < blindNames.size(); ++i) {
        if (report.blindWins[i]) {
            blind += (blind.empty() ? "" : ", ") + std::string(blindNames[i]);
        }
    }
    if (blind.empty()) {
        blind = "-";
    }
    const std::string steady = report.steadyLosses.empty() ? "none" : rateList(report.steadyLosses);
    // The jitter column shows wins/runs; an unoffered level shows "-" as its card.
    return fmt::format("{:>4} {:<24} {:>7} {:>9} {:>17} {:>3}/{:<2}  {:<15} {}", card > 0 ? std::to_string(card) : "-",
                       name, report.windows.size(), window, random, report.jitterWins, report.jitterRuns, steady,
                       blind);
}

} // namespace replay
