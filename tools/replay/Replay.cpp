#include "tools/replay/Replay.hpp"

#include "app/InputAction.hpp"
#include "app/InputController.hpp"
#include "app/Settings.hpp"
#include "framework/FileReading.hpp"
#include "framework/Time.hpp"
#include "game/Level.hpp"
#include "game/LevelSimulation.hpp"
#include "game/MapData.hpp"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace replay {

namespace {

constexpr auto redKey = sf::Keyboard::A;
constexpr auto blueKey = sf::Keyboard::D;
constexpr auto startKey = sf::Keyboard::Space;

// Fixed bindings, so a replay does not depend on anyone's settings.
BindingSettings replayBindings()
{
    BindingSettings bindings;
    bindings.ingameBindings = {
        {InputAction::MagnetizeRed, {redKey, std::monostate{}}},
        {InputAction::MagnetizeBlue, {blueKey, std::monostate{}}},
        {InputAction::Start, {startKey, std::monostate{}}},
    };
    bindings.menuBindings = {};
    return bindings;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

zup::Expected<TimedInput> parseEntry(const std::string& entry)
{
    std::istringstream words(entry);
    std::string timeWord;
    std::string kindWord;
    std::string extra;
    words >> timeWord >> kindWord >> extra;
    if (timeWord.rfind("t=", 0) != 0 || kindWord.empty() || !extra.empty()) {
        return std::unexpected(zup::Error("expected 't=<seconds> <start|red|blue|release>'"));
    }
    TimedInput input;
    const char* begin = timeWord.data() + 2;
    const char* end = timeWord.data() + timeWord.size();
    const auto [stop, error] = std::from_chars(begin, end, input.time);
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
        line = line.substr(0, line.find('#'));
        std::istringstream entries(line);
        std::string entry;
        while (std::getline(entries, entry, ';')) {
            entry = trim(entry);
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
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const TimedInput& a, const TimedInput& b) { return a.time < b.time; });
    return inputs;
}

zup::Expected<std::vector<TimedInput>> loadInputs(const std::filesystem::path& path)
{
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

Result run(const tiled::FiniteMapModel& map, const std::vector<TimedInput>& inputs, const Options& options)
{
    ScriptedKeys devices;
    const BindingSettings bindings = replayBindings();
    InputController input(bindings, devices);
    InputSettings settings;
    settings.sameColorAttracts = options.sameColorAttracts;

    Level level{MapData(map)};
    std::vector<SoundEvent> sounds;
    LevelSimulation simulation(sounds, level, input, settings);
    zup::Time time;
    time.deltaTime = options.step;

    // Each input takes effect in the first step whose start time is at or after
    // its own; the small slack keeps "t=0.5" at step 60 despite rounding.
    const auto firstStep = [&](double seconds) {
        return static_cast<std::uint64_t>(std::ceil(seconds / options.step - 1e-6));
    };
    const auto steps = static_cast<std::uint64_t>(std::ceil(options.timeLimit / options.step));

    Result result;
    std::size_t next = 0;
    for (std::uint64_t step = 0; step < steps; ++step) {
        devices.keys.erase(startKey);
        while (next < inputs.size() && firstStep(inputs[next].time) <= step) {
            switch (inputs[next].kind) {
            case InputKind::Start:
                devices.keys.insert(startKey);
                break;
            case InputKind::Red:
                devices.keys.erase(blueKey);
                devices.keys.insert(redKey);
                break;
            case InputKind::Blue:
                devices.keys.erase(redKey);
                devices.keys.insert(blueKey);
                break;
            case InputKind::Release:
                devices.keys.erase(redKey);
                devices.keys.erase(blueKey);
                break;
            }
            ++next;
        }
        simulation.update(time);
        sounds.clear();
        result.step = step + 1;
        if (level.contactListener.dead || level.contactListener.won) {
            result.outcome = level.contactListener.dead ? Outcome::Dead : Outcome::Won;
            break;
        }
    }
    result.time = level.elapsed;
    result.ballX = level.ball->GetPosition().x;
    result.ballY = level.ball->GetPosition().y;
    return result;
}

} // namespace replay
