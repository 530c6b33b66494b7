#include "framework/Animation.hpp"

#include "framework/Error.hpp"

#include <cmath>
#include <limits>

namespace zup {

Animation::Animation(const AnimationStates& animationStates, unsigned framesPerSecond) : states(&animationStates)
{
    // Above 2000 the time per frame rounds to 0 and a looping state could
    // never wrap.
    if (framesPerSecond == 0 || framesPerSecond > 2000) {
        throw Exception("Animation frame rate must lie between 1 and 2000 frames per second, not " +
                        std::to_string(framesPerSecond));
    }
    const float milliseconds = std::round(1000.f / static_cast<float>(framesPerSecond));
    timePerFrame = sf::milliseconds(static_cast<sf::Int32>(milliseconds));
}

void Animation::setState(const std::string& name, bool loop)
{
    if (currentState != nullptr && currentState->first == name && looping == loop) {
        return;
    }
    const auto found = states->find(name);
    if (found == states->end()) {
        throw Exception("Cannot find animation state '" + name + "'");
    }
    currentState = &*found;
    looping = loop;
    frameIndex = 0;
    elapsed = sf::Time::Zero;
}

bool Animation::update(const Time& time)
{
    if (currentState == nullptr) {
        return true;
    }
    const std::size_t frameCount = currentState->second.frames.size();
    if (frameIndex >= frameCount) {
        return true;
    }
    elapsed += time.elapsed;

    const float index = elapsed.asSeconds() / timePerFrame.asSeconds();
    if (!(index >= 0.f)) { // a negative frame time: stay on the first frame
        frameIndex = 0;
    } else if (index >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())) {
        frameIndex = std::numeric_limits<std::uint32_t>::max();
    } else {
        frameIndex = static_cast<std::uint32_t>(index);
    }
    if (frameIndex < frameCount) {
        return false;
    }
    if (!looping) {
        return true;
    }

    frameIndex = 0;
    const auto total = static_cast<sf::Int64>(static_cast<float>(frameCount) * timePerFrame.asSeconds() * 1000000.f);
    // Same as subtracting the total while the elapsed time exceeds it, which
    // leaves a value in (0, total], but without looping after a long stall.
    const sf::Int64 played = elapsed.asMicroseconds();
    if (total > 0 && played > total) {
        const sf::Int64 rest = played % total;
        elapsed = sf::microseconds(rest == 0 ? total : rest);
    }
    return false;
}

sf::IntRect Animation::getCurrentFrame() const
{
    if (currentState == nullptr) {
        throw Exception("No animation state has been selected");
    }
    return currentState->second.frames.at(frameIndex);
}

} // namespace zup
