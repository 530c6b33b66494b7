/*
 * Tests Jukebox over a temporary folder of generated WAV files and a Playlist stored in a
 * ResourceManager. It covers random menu and game songs drawn with std::rand, which song names are
 * refused, how window focus pauses and resumes play, and the error when no playlist is loaded. The
 * songs are silent and differ only in length, so the one playing is identified from the music's
 * duration.
 */
#include "app/Jukebox.hpp"
#include "app/AppTestSupport.hpp"
#include "app/Playlist.hpp"
#include "framework/ResourceManager.hpp"
#include "support/TempDir.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using testing_support::CapturedSfErr;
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
            // Song k has 4410 x k mono samples at 44100 Hz, so 3.wav lasts 300 ms.
            std::vector<sf::Int16> samples(static_cast<std::size_t>(4410 * k), 0);
            sf::SoundBuffer buffer;
            ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100));
            ASSERT_TRUE(buffer.saveToFile((root / "music" / (std::to_string(k) + ".wav")).string()));
        }
    }

    // The playlist must be inserted under playlist.json before construction; without it,
    // construction throws.
    Jukebox make(Playlist playlist)
    {
        EXPECT_TRUE(resources.insert("playlist.json", std::move(playlist)).has_value());
        return Jukebox(resources, root.path());
    }

    static int playing(const Jukebox& jukebox)
    {
        // The duration in tenths of a second gives back k: 300 ms / 100 = 3.
        return static_cast<int>(jukebox.music.getDuration().asMilliseconds() / 100);
    }
};

TEST_F(JukeboxTest, RandomChoiceFollowsTheRuntimeGenerator)
{
    // The first list holds the menu songs and the second the game songs, as the expected draws
    // below show.
    Jukebox jukebox = make({{"1.wav", "2.wav"}, {"3.wav", "4.wav", "1.wav"}});
    std::srand(7);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) {
        // Each request takes one rand() modulo its list's size as an index. Reseeding with 7 makes
        // the jukebox draw the same sequence.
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
        // Every song loops.
        EXPECT_TRUE(jukebox.music.getLoop());
        EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Playing);
    }
}

TEST_F(JukeboxTest, EmptyListPlaysNothing)
{
    // An empty menu list makes a menu request stop the playing song and start nothing.
    Jukebox jukebox = make({{}, {"2.wav"}});
    jukebox.playRandomGameSong();
    ASSERT_EQ(jukebox.music.getStatus(), sf::Music::Playing);
    jukebox.playRandomMenuSong();
    EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Stopped);
}

TEST_F(JukeboxTest, OnlyRegularFilesInsideTheMusicFolderArePlayed)
{
    // Names that opened files elsewhere, or hung the game on a FIFO.
    const TempDir outside;
    std::filesystem::copy_file(root / "music" / "3.wav", outside / "3.wav");
    std::filesystem::create_symlink(outside / "3.wav", root / "music" / "out.wav");
    // in.wav links to 2.wav inside the folder, so it plays song 2.
    std::filesystem::create_symlink("2.wav", root / "music" / "in.wav");
    std::filesystem::create_directories(root / "music" / "sub");
    std::filesystem::copy_file(root / "music" / "4.wav", root / "music" / "sub" / "4.wav");
    ASSERT_EQ(::mkfifo((root / "music" / "fifo.wav").c_str(), 0600), 0);
    std::filesystem::copy_file(root / "music" / "3.wav", root / "3.wav");

    Jukebox jukebox = make({{}, {}});
    struct Case {
        std::string name;
        int plays; // 0: skipped with one line
    };
    // The refused names leave the music folder through a parent path, a climb through a subfolder,
    // an absolute path or a symlink, or they name a FIFO, a folder or nothing. A file in a
    // subfolder is played.
    const Case cases[] = {
        {"1.wav", 1},
        {"../3.wav", 0},
        {"sub/../../3.wav", 0},
        {(outside / "3.wav").string(), 0},
        {"out.wav", 0},
        {"fifo.wav", 0},
        {"sub", 0},
        {"", 0},
        {"in.wav", 2},
        {"sub/4.wav", 4},
    };
    for (const Case& c : cases) {
        // Playing 1.wav first shows that a refused name also stops the song already playing.
        jukebox.playSong("1.wav");
        // Captures the error output of this one request, so its lines can be counted.
        CapturedSfErr err;
        jukebox.playSong(c.name);
        if (c.plays == 0) {
            EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Stopped) << c.name;
            EXPECT_EQ(err.lines(), 1) << c.name;
            // The line quotes the name exactly as it was asked for.
            EXPECT_NE(err.text().find("Song '" + c.name + "' is skipped: "), std::string::npos) << err.text();
        } else {
            EXPECT_EQ(jukebox.music.getStatus(), sf::Music::Playing) << c.name;
            EXPECT_EQ(playing(jukebox), c.plays) << c.name;
            EXPECT_EQ(err.text(), "") << c.name;
        }
    }
}

// The window's focus holds the song back; it goes on when the focus returns,
// and only if the jukebox itself kept it back.
TEST_F(JukeboxTest, TheSongWaitsForTheFocus)
{
    using Step = std::function<void(Jukebox&)>;
    // Steps wrapped as functions, so that each case is a list of actions, each with the status
    // expected after it.
    const auto focus = [](bool focused) { return Step([focused](Jukebox& j) { j.followWindowFocus(focused); }); };
    const auto play = [](const std::string& name) { return Step([name](Jukebox& j) { j.playSong(name); }); };
    constexpr auto on = sf::Music::Playing;
    constexpr auto waits = sf::Music::Paused;
    constexpr auto off = sf::Music::Stopped;
    struct Case {
        const char* what;
        std::vector<std::pair<Step, sf::Music::Status>> steps;
        int endsOn = 0; // the song playing at the end, when it matters
    };
    // The focus pauses and resumes only a song the jukebox itself paused. A refused song, or one
    // stopped from outside meanwhile, stays off. A song asked for while the focus is away stays
    // stopped until the focus returns, then plays.
    const Case cases[] = {
        {"focus away and back", {{play("1.wav"), on}, {focus(false), waits}, {focus(true), on}}},
        {"a focus it already had", {{play("1.wav"), on}, {focus(true), on}, {focus(true), on}}},
        {"focus lost twice", {{play("1.wav"), on}, {focus(false), waits}, {focus(false), waits}, {focus(true), on}}},
        {"a song asked for while away starts on return",
         {{play("1.wav"), on}, {focus(false), waits}, {play("2.wav"), off}, {focus(true), on}},
         2},
        {"a skipped song stays off",
         {{play("1.wav"), on}, {play("../3.wav"), off}, {focus(false), off}, {focus(true), off}}},
        {"a song stopped meanwhile stays off",
         {{play("1.wav"), on},
          {focus(false), waits},
          {Step([](Jukebox& j) { j.music.stop(); }), off},
          {focus(true), off}}},
    };
    // Kept for the whole loop, so the skipped song's line does not reach the real error output.
    const CapturedSfErr quiet; // the skipped song's line
    Jukebox jukebox = make({{}, {}});
    for (const Case& c : cases) {
        // Each case starts focused and stopped, so that the state left by the previous case does
        // not carry over.
        jukebox.followWindowFocus(true);
        jukebox.music.stop();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].first(jukebox);
            EXPECT_EQ(jukebox.music.getStatus(), c.steps[i].second) << c.what << ", step " << i;
        }
        if (c.endsOn != 0) {
            EXPECT_EQ(playing(jukebox), c.endsOn) << c.what << ": the song asked for last";
        }
    }
}

TEST_F(JukeboxTest, MissingPlaylistIsAnError)
{
    // Constructing with no playlist in the resources throws zup::Exception.
    EXPECT_THROW(Jukebox(resources, root.path()), zup::Exception);
}

} // namespace
