#pragma once

#include "framework/AnimationStates.hpp"
#include "framework/Time.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Time.hpp>

#include <cstdint>
#include <string>

namespace zup {

// Plays the clips of one sprite sheet at a fixed frame rate. The states
// must outlive the animation.
class Animation {
public:
    // Frame rates from 1 to 2000 per second; anything else throws zup::Exception.
    Animation(const AnimationStates& states, unsigned framesPerSecond);

    // Selecting the playing state with the same looping flag again changes
    // nothing; anything else starts the state from its first frame.
    void setState(const std::string& name, bool looping);

    // Advances by the last frame's duration. True once a non-looping state
    // has passed its last frame (or the clip has no frames, or no state was
    // selected yet).
    bool update(const Time& time);

    // Throws std::out_of_range past the last frame, zup::Exception before a
    // state was selected.
    sf::IntRect getCurrentFrame() const;

private:
    const AnimationStates* states_;
    const AnimationStates::value_type* currentState_ = nullptr;
    sf::Time elapsed_;
    sf::Time timePerFrame_;
    std::uint32_t frameIndex_ = 0;
    bool looping_ = false;
};

} // namespace zup
