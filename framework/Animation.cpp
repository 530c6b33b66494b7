#include "framework/Animation.hpp"

#include "framework/Error.hpp"

#include <cmath>
#include <limits>

namespace zup {

Animation::Animation(const AnimationStates& animationStates, unsigned framesPerSecond) : states_(&animationStates)
{
    // Above 2000 the time per frame rounds to 0 and a looping state could
    // never wrap.
    if (framesPerSecond == 0 || framesPerSecond > 2000) {
        throw Exception("Animation frame rate must lie between 1 and 2000 frames per second, not " +
                        std::to_string(framesPerSecond));
    }
    const float milliseconds = std::round(1000.f / static_cast<float>(framesPerSecond));
    timePerFrame_ = sf::milliseconds(static_cast<sf::Int32>(milliseconds));
}

void Animation::setState(const std::string& name, bool loop)
{
    if (currentState_ != nullptr && currentState_->first == name && looping_ == loop) {
        return;
    }
    const auto found = states_->find(name);
    if (found == states_->end()) {
        throw Exception("Cannot find animation state '" + name + "'");
    }
    currentState_ = &*found;
    looping_ = loop;
    frameIndex_ = 0;
    elapsed_ = sf::Time::Zero;
}

bool Animation::update(const Time& time)
{
    if (currentState_ == nullptr) {
        return true;
    }
    const std::size_t frameCount = currentState_->second.frames.size();
    if (frameIndex_ >= frameCount) {
        return true;
    }
    elapsed_ += time.elapsed;

    const float index = elapsed_.asSeconds() / timePerFrame_.asSeconds();
    if (!(index >= 0.f)) { // a negative frame time: stay on the first frame
        frameIndex_ = 0;
    } else if (index >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())) {
        frameIndex_ = std::numeric_limits<std::uint32_t>::max();
    } else {
        frameIndex_ = static_cast<std::uint32_t>(index);
    }
    if (frameIndex_ < frameCount) {
        return false;
    }
    if (!looping_) {
        return true;
    }

    frameIndex_ = 0;
    const auto total = static_cast<sf::Int64>(static_cast<float>(frameCount) * timePerFrame_.asSeconds() * 1000000.f);
    // Same as subtracting the total while the elapsed time exceeds it, which
    // leaves a value in (0, total], but without looping after a long stall.
    const sf::Int64 played = elapsed_.asMicroseconds();
    if (total > 0 && played > total) {
        const sf::Int64 rest = played % total;
        elapsed_ = sf::microseconds(rest == 0 ? total : rest);
    }
    return false;
}

sf::IntRect Animation::getCurrentFrame() const
{
    if (currentState_ == nullptr) {
        throw Exception("No animation state has been selected");
    }
    return currentState_->second.frames.at(frameIndex_);
}

} // namespace zup
