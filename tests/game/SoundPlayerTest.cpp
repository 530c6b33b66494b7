/*
 * Checks SoundPlayer's rules for overlapping sounds, using silent buffers built in memory: a buzz
 * is dropped while another sound plays, a win or lose fanfare replaces what plays, and the volume
 * comes from the settings at the moment a sound starts. The fixture fills its own ResourceManager,
 * and a player given an empty manager throws on its first play.
 */
#include "game/SoundPlayer.hpp"

#include "app/Settings.hpp"
#include "framework/Error.hpp"
#include "framework/ResourceManager.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

class SoundPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Two seconds each, long enough to still play while the test looks;
        // the lose fanfare a twentieth of a second, so that a test can wait
        // for its end.
        for (const char* id : {"buzzRed.wav", "buzzBlue.wav", "win_fanfare.wav", "lose_fanfare.wav"}) {
            // At 44100 samples a second in mono, 88200 samples last two seconds and 2205 last a
            // twentieth of a second.
            const std::vector<sf::Int16> samples(id == std::string("lose_fanfare.wav") ? 2205 : 88200, 0);
            sf::SoundBuffer buffer;
            ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100));
            ASSERT_TRUE(resources.insert(id, std::move(buffer)));
        }
        settings.audio.soundVolume = 30.f;
    }

    // Gives the current sound's buffer only while it plays, so a finished or absent sound reads as
    // nullptr.
    const sf::SoundBuffer* playing() const
    {
        if (!player.sound() || player.sound()->getStatus() != sf::Sound::Playing) {
            return nullptr;
        }
        return player.sound()->getBuffer();
    }
    // Comparing addresses checks that the player plays the manager's own buffer.
    const sf::SoundBuffer* buffer(const char* id) const { return &resources.get<sf::SoundBuffer>(id); }

    zup::ResourceManager resources;
    Settings settings;
    // Declared after resources and settings, which it is built from, so that both exist first.
    SoundPlayer player{resources, settings};
};

TEST_F(SoundPlayerTest, BuzzesWaitAndFanfaresCutIn)
{
    EXPECT_FALSE(player.sound().has_value());
    player.play(RedBuzz{});
    EXPECT_EQ(playing(), buffer("buzzRed.wav"));
    EXPECT_FLOAT_EQ(player.sound()->getVolume(), 30.f);

    player.play(BlueBuzz{}); // dropped: the red buzz still plays
    EXPECT_EQ(playing(), buffer("buzzRed.wav"));

    player.play(Win{});
    EXPECT_EQ(playing(), buffer("win_fanfare.wav"));
    player.play(RedBuzz{});
    // A buzz does not interrupt a fanfare, while a lose fanfare replaces the win one.
    EXPECT_EQ(playing(), buffer("win_fanfare.wav"));
    player.play(Lose{});
    EXPECT_EQ(playing(), buffer("lose_fanfare.wav"));

    // Once the sound has ended a buzz starts again, at the volume set now.
    for (int i = 0; i < 500 && playing() != nullptr; ++i) {
        // Polls up to 500 times at 10 ms, far longer than the 0.05 s fanfare, and stops as soon as
        // nothing plays.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(playing(), nullptr) << "the lose fanfare ends";
    settings.audio.soundVolume = 80.f;
    player.play(BlueBuzz{});
    EXPECT_EQ(playing(), buffer("buzzBlue.wav"));
    EXPECT_FLOAT_EQ(player.sound()->getVolume(), 80.f);
}

TEST_F(SoundPlayerTest, AMissingSoundThrowsWhenItFirstPlays)
{
    zup::ResourceManager empty;
    SoundPlayer silent(empty, settings);
    try {
        silent.play(Win{});
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        // Only the message is checked, as a substring of what().
        EXPECT_NE(std::string(e.what()).find("Resource with id 'win_fanfare.wav' is not loaded."), std::string::npos);
    }
}

} // namespace
