/*
 * Parses timed input scripts into time-sorted TimedInput lists, writes them back as text, and
 * replays them on a level frame by frame to report how the attempt ended. parseInputs cuts
 * comments at '#' and splits entries at ';', and parseEntry checks each entry. run drives a
 * ScriptedAttempt: before each frame it applies every input whose time has been reached, then
 * advances by the length frameTime gives. frameTime returns either the fixed step or a seeded,
 * jittered length. shifted moves every non-start input by the same amount while keeping them no
 * earlier than the start.
 */
#include "tools/replay/Replay.hpp"

#include "framework/FileReading.hpp"
#include "game/Level.hpp"
#include "game/MapData.hpp"
#include "game/ScriptedAttempt.hpp"
#include "ui/String.hpp"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace replay {

namespace {

// Presses the start for one frame or holds the colours as the input says.
void apply(ScriptedAttempt& attempt, InputKind kind)
{
    // Start is a one-frame press; Red and Blue each hold one colour and drop the other, and
    // Release drops both.
    switch (kind) {
    case InputKind::Start:
        attempt.pressStart();
        break;
    case InputKind::Red:
        attempt.hold(true, false);
        break;
    case InputKind::Blue:
        attempt.hold(false, true);
        break;
    case InputKind::Release:
        attempt.hold(false, false);
        break;
    }
}

// An entry must have exactly two words, e.g. "t=0.5 red"; a missing kind or a third word fails.
zup::Expected<TimedInput> parseEntry(const std::string& entry)
{
    std::istringstream words(entry);
    std::string timeWord;
    std::string kindWord;
    std::string extra;
    words >> timeWord >> kindWord >> extra;
    // rfind at position 0 only tests that the first word begins with "t=".
    if (timeWord.rfind("t=", 0) != 0 || kindWord.empty() || !extra.empty()) {
        return std::unexpected(zup::Error("expected 't=<seconds> <start|red|blue|release>'"));
    }
    TimedInput input;
    const char* begin = timeWord.data() + 2;
    const char* end = timeWord.data() + timeWord.size();
    const auto [stop, error] = std::from_chars(begin, end, input.time);
    // stop != end rejects trailing text such as "0.5s", begin == end rejects a bare "t=", and NaN,
    // infinite or negative times are refused.
    if (error != std::errc() || stop != end || begin == end || !std::isfinite(input.time) || input.time < 0) {
        return std::unexpected(zup::Error("the time must be a number of seconds, 0 or more"));
    }
    if (kindWord == "start") {
        input.kind = InputKind::Start;
    } else if (kindWord == "red") {
        input.kind = InputKind::Red;
    } else if (kindWord == "blue") {
        input.kind = InputKind::Blue;
    } else if (kindWord == "release") {
        input.kind = InputKind::Release;
    } else {
        return std::unexpected(zup::Error("unknown input '" + kindWord + "'"));
    }
    return input;
}

// The words match those parseEntry accepts, so the text formatInputs writes can be parsed back.
const char* kindName(InputKind kind)
{
    switch (kind) {
    case InputKind::Start:
        return "start";
    case InputKind::Red:
        return "red";
    case InputKind::Blue:
        return "blue";
    case InputKind::Release:
        return "release";
    }
    return "?";
}

} // namespace

zup::Expected<std::vector<TimedInput>> parseInputs(const std::string& text)
{
    std::vector<TimedInput> inputs;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Everything from '#' on is dropped; a line without '#' stays whole because find returns
        // npos.
        line = line.substr(0, line.find('#'));
        std::istringstream entries(line);
        std::string entry;
        // One line may hold several entries; empty pieces from "a;;b" or a trailing ';' are
        // skipped after trimming.
        while (std::getline(entries, entry, ';')) {
            entry = ui::trim(entry);
            if (entry.empty()) {
                continue;
            }
            auto input = parseEntry(entry);
            if (!input) {
                return std::unexpected(
                    zup::Error(fmt::format("Replay line {}, '{}': {}", lineNumber, entry, input.error().message)));
            }
            inputs.push_back(*input);
        }
    }
    // stable_sort keeps inputs of equal time in their written order, so "t=1 red; t=1 blue"
    // applies red, then blue.
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; });
    return inputs;
}

zup::Expected<std::vector<TimedInput>> loadInputs(const std::filesystem::path& path)
{
    // Read errors are passed on unchanged, while parse errors get the file path put in front.
    const auto text = zup::readWholeFile(path);
    if (!text) {
        return std::unexpected(text.error());
    }
    auto inputs = parseInputs(*text);
    if (!inputs) {
        return std::unexpected(zup::Error(path.string() + ": " + inputs.error().message));
    }
    return inputs;
}

std::string formatInputs(const std::vector<TimedInput>& inputs)
{
    std::string text;
    for (const auto& input : inputs) {
        if (!text.empty()) {
            text += "; ";
        }
        text += fmt::format("t={} {}", input.time, kindName(input.kind));
    }
    return text;
}

const char* toString(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Dead:
        return "dead";
    case Outcome::TimedOut:
        return "timed out";
    }
    return "?";
}

float frameTime(const Options& options, std::uint64_t index)
{
    // Without jitter, every frame is exactly options.step.
    if (options.jitter == 0.f) {
        return options.step;
    }
    // splitmix64 of seed and index: the same frames on every platform and in
    // any order of asking.
    std::uint64_t z = options.seed * 0x9E3779B97F4A7C15ull + index + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits give a unit in [0, 1), so factor lies in [1 - jitter, 1 + jitter); step
    // 1/120 with jitter 0.03 gives frames of about 0.00808 to 0.00858 s.
    const double unit = static_cast<double>(z >> 11) * 0x1.0p-53; // [0, 1)
    const double factor = 1.0 + static_cast<double>(options.jitter) * (2.0 * unit - 1.0);
    return static_cast<float>(static_cast<double>(options.step) * factor);
}

// The inputs are taken by value; Start keeps its time and every other input is clamped to no
// earlier than the first Start (or 0 without one). With Start at 0.1, a shift of -0.2 moves a
// press at 0.25 to 0.1, and the re-sort restores time order.
std::vector<TimedInput> shifted(std::vector<TimedInput> inputs, double seconds)
{
    const auto start = std::find_if(inputs.begin(), inputs.end(),
                                    [](const TimedInput& input) { return input.kind == InputKind::Start; });
    const double earliest = start == inputs.end() ? 0.0 : start->time;
    for (TimedInput& input : inputs) {
        if (input.kind != InputKind::Start) {
            input.time = std::max(earliest, input.time + seconds);
        }
    }
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; });
    return inputs;
}

Result run(const tiled::FiniteMapModel& map, const std::vector<TimedInput>& inputs, const Options& options)
{
    // Builds MapData from the tiled map and replays exactly as the MapData overload does.
    return run(MapData(map), inputs, options);
}

Result run(const MapData& map, const std::vector<TimedInput>& inputs, const Options& options)
{
    ScriptedAttempt attempt(map, options.sameColorAttracts);

    // Each input takes effect in the first frame that starts at or after its
    // time; the small slack keeps "t=0.5" at frame 60 of 1/120 s despite
    // rounding. Steady frames count in whole steps, so that no sum of floats
    // drifts; jittered ones add up their lengths.
    const bool steady = options.jitter == 0.f;
    const double step = options.step;
    const auto reached = [&](double seconds, std::uint64_t frame, double frameStart) {
        if (steady) {
            // An input at time t applies in frame ceil(t/step - 1e-6); for t=0.5 at step 1/120
            // that is frame 60 even when the division comes out just above 60.
            return static_cast<std::uint64_t>(std::ceil(seconds / step - 1e-6)) <= frame;
        }
        return frameStart >= seconds - 1e-6 * step;
    };

    Result result;
    std::size_t next = 0;
    double frameStart = 0.0;
    // Steady runs play at most ceil(timeLimit/step) frames, e.g. 7200 for 60 s at 1/120; jittered
    // runs stop once the summed frame lengths reach the limit.
    for (std::uint64_t frame = 0; steady ? frame < static_cast<std::uint64_t>(std::ceil(options.timeLimit / step))
                                         : frameStart < static_cast<double>(options.timeLimit) - 1e-6 * step;
         ++frame) {
        while (next < inputs.size() && reached(inputs[next].time, frame, frameStart)) {
            apply(attempt, inputs[next].kind);
            ++next;
        }
        const float length = frameTime(options, frame);
        attempt.frame(length);
        frameStart += static_cast<double>(length);
        attempt.clearSounds();
        result.step = frame + 1;
        // When the attempt is over, the contact listener's dead flag decides between Dead and Won;
        // running out of frames leaves the outcome as Result was built.
        if (attempt.over()) {
            result.outcome = attempt.level().contactListener().dead ? Outcome::Dead : Outcome::Won;
            break;
        }
    }
    // The time and ball position are read after the last frame played, whether the attempt won,
    // died or ran out of time.
    result.time = attempt.level().elapsed();
    result.ballX = attempt.level().ball().GetPosition().x;
    result.ballY = attempt.level().ball().GetPosition().y;
    return result;
}

} // namespace replay
