#pragma once

#include "game/SoundEvent.hpp"

#include <SFML/Audio/Sound.hpp>

#include <optional>
#include <string>

struct Settings;

namespace zup {
class ResourceManager;
}

// The game's one voice: a buzz never cuts into a playing sound, a fanfare
// always does. The volume is read at every start, so a change in the options
// takes effect with the next sound.
class SoundPlayer {
public:
    SoundPlayer(const zup::ResourceManager& resources, const Settings& settings);

    void play(const SoundEvent& event);
    // Throws when no sound buffer of that id is loaded.
    void playSound(const std::string& id, bool interrupt);

    // The sound held now: empty until the first one plays.
    const std::optional<sf::Sound>& sound() const { return sound_; }

private:
    const zup::ResourceManager& resources_;
    const Settings& settings_;
    std::optional<sf::Sound> sound_;
};
