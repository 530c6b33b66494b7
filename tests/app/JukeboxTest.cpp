#include "app/Jukebox.hpp"
#include "app/Playlist.hpp"
#include "framework/ResourceManager.hpp"
#include "support/TempDir.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing_support::TempDir;

// Songs told apart by their length: song k lasts k tenths of a second.
class JukeboxTest : public testing::Test {
protected:
    TempDir root;
    zup::ResourceManager resources;

    void SetUp() override
    {
        std::filesystem::create_directories(root / "music");
        for (int k = 1; k <= 4; ++k) {
            std::vector<sf::Int16> samples(static_cast<std::size_t>(4410 * k), 0);
            sf::SoundBuffer buffer;
            ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100));
            ASSERT_TRUE(buffer.saveToFile((root / "music" / (std::to_string(k) + ".wav")).string()));
        }
    }

    Jukebox make(Playlist playlist)
    {
        EXPECT_TRUE(resources.insert("playlist.json", std::move(playlist)).has_value());
        return Jukebox(resources, root.path());
    }

    static int playing(const Jukebox& jukebox)
    {
        return static_cast<int>(jukebox.music.getDuration().asMilliseconds() / 100);
    }
};

TEST_F(JukeboxTest, RandomChoiceFollowsTheRuntimeGenerator)
{
    Jukebox jukebox = make({{"1.wav", "2.wav"}, {"3.wav", "4.wav", "1.wav"}});
    std::srand(7);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
        expected.push_back(i % 2 == 0 ? std::rand() % 2 + 1 : std::vector{3, 4, 1}[std::rand() % 3]);
    }
    std::srand(7);
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0) {
            jukebox.playRandomMenuSong();
        } else {
            jukebox.playRandomGameSong();
        }
        EXPECT_EQ(playing(jukebox), expected[static_cast<std::size_t>(i)]) << "request " << i;
        EXPECT_TRUE(jukebox.music.getLoop());
        EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Playing);
    }
}

TEST_F(JukeboxTest, EmptyListPlaysNothing)
{
    Jukebox jukebox = make({{}, {"2.wav"}});
    jukebox.playRandomGameSong();
    ASSERT_EQ(jukebox.music.getStatus(), sf::Music::Playing);
    jukebox.playRandomMenuSong();
    EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Stopped);
}

TEST_F(JukeboxTest, MissingPlaylistIsAnError)
{
    EXPECT_THROW(Jukebox(resources, root.path()), zup::Exception);
}

} // namespace
