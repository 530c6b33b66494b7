/*
 * Turns each SoundEvent into a sound asset id and a flag that says whether it may cut into the
 * sound now playing, then plays it through a single held sf::Sound. soundOf makes the choice, play
 * passes it on, and playSound decides whether to start. Starting replaces the held sound with a
 * new one built from the resource manager's buffer, at the volume the settings hold at that
 * moment.
 */
#include "game/SoundPlayer.hpp"

#include "app/AssetIds.hpp"
#include "app/Settings.hpp"
#include "framework/ResourceManager.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

namespace {

struct SoundOf {
    const std::string& id;
    bool interrupt;
};

SoundOf soundOf(const SoundEvent& event)
{
    // The strings are function statics so that the reference SoundOf returns still refers to a
    // live string after this function returns.
    static const std::string redBuzz = asset_id::buzzRed;
    static const std::string blueBuzz = asset_id::buzzBlue;
    static const std::string win = asset_id::winFanfare;
    static const std::string lose = asset_id::loseFanfare;
    if (std::holds_alternative<RedBuzz>(event)) {
        return {redBuzz, false};
    }
    if (std::holds_alternative<BlueBuzz>(event)) {
        return {blueBuzz, false};
    }
    if (std::holds_alternative<Win>(event)) {
        return {win, true};
    }
    // Lose is the only alternative the checks above leave.
    return {lose, true};
}

} // namespace

SoundPlayer::SoundPlayer(const zup::ResourceManager& store, const Settings& gameSettings)
    : resources_(store), settings_(gameSettings)
{
}

void SoundPlayer::play(const SoundEvent& event)
{
    const SoundOf chosen = soundOf(event);
    playSound(chosen.id, chosen.interrupt);
}

void SoundPlayer::playSound(const std::string& id, bool interrupt)
{
    // A sound that has finished or stopped is replaced even without interrupt; the emptiness check
    // comes first because sound_ is empty until the first sound.
    if (sound_ && sound_->getStatus() == sf::Sound::Playing && !interrupt) {
        return;
    }
    // If get throws, the held sound is left as it was.
    const sf::SoundBuffer& buffer = resources_.get<sf::SoundBuffer>(id);
    sound_.emplace(buffer);
    sound_->setVolume(settings_.audio.soundVolume);
    sound_->play();
}
