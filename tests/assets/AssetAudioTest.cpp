#include "AssetTestSupport.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace asset_checks;

namespace {

std::vector<sf::Int16> readAll(sf::InputSoundFile& file)
{
    std::vector<sf::Int16> samples(static_cast<std::size_t>(file.getSampleCount()));
    const auto read = file.read(samples.data(), samples.size());
    samples.resize(static_cast<std::size_t>(read));
    return samples;
}

double rms(const std::vector<sf::Int16>& s)
{
    double sum = 0;
    for (auto v : s) {
        sum += static_cast<double>(v) * v;
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
}

// How sharply a channel bends from one frame to the next (the second
// difference), as large as it gets inside the sound, ignoring the rarest one
// percent (the steep edges of square waves and drum hits).
int typicalLargestBend(const std::vector<sf::Int16>& s, unsigned channels, unsigned channel)
{
    std::vector<int> bends;
    for (std::size_t i = channel + 2 * channels; i < s.size(); i += channels) {
        bends.push_back(std::abs(s[i] - 2 * s[i - channels] + s[i - 2 * channels]));
    }
    const auto k = bends.size() - bends.size() / 100 - 1;
    std::nth_element(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(k), bends.end());
    return bends[k];
}

// The bends where the end runs into the start again: a seamless loop bends
// there no more than it does anywhere inside.
int seamBend(const std::vector<sf::Int16>& s, unsigned channels, unsigned channel)
{
    const std::size_t n = s.size() / channels;
    auto at = [&](std::size_t frame) { return static_cast<int>(s[frame * channels + channel]); };
    return std::max(std::abs(at(1) - 2 * at(0) + at(n - 1)), std::abs(at(0) - 2 * at(n - 1) + at(n - 2)));
}

} // namespace

TEST(AssetSounds, EffectsDecodeAndTheHumsRepeatWithoutAClick)
{
    const auto dir = assetsDir() / "sounds";
    for (const char* name : {"win_fanfare.wav", "lose_fanfare.wav"}) {
        sf::SoundBuffer buffer;
        EXPECT_TRUE(buffer.loadFromFile((dir / name).string())) << name;
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile((dir / name).string())) << name;
        EXPECT_GT(file.getDuration().asSeconds(), 0.8f) << name;
        EXPECT_LT(file.getDuration().asSeconds(), 3.f) << name;
    }
    std::vector<double> pitch;
    for (const char* name : {"buzzRed.wav", "buzzBlue.wav"}) {
        sf::SoundBuffer buffer;
        EXPECT_TRUE(buffer.loadFromFile((dir / name).string())) << name;
        // Read the samples from the file itself: the buffer's getters ask the
        // audio device, which a machine without sound does not have.
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile((dir / name).string())) << name;
        ASSERT_EQ(file.getChannelCount(), 1u);
        const auto s = readAll(file);
        const auto n = s.size();
        const float seconds = file.getDuration().asSeconds();
        EXPECT_LT(seconds, 0.6f) << name << " should be short";
        // Played back to back, the end runs into the start: both sit near silence
        // and the sound bends there no more than anywhere inside it.
        EXPECT_LT(std::abs(s[0]), 300) << name;
        EXPECT_LT(std::abs(s[n - 1]), 2500) << name;
        EXPECT_LE(seamBend(s, 1, 0), typicalLargestBend(s, 1, 0) + 2) << name;
        std::size_t crossings = 0;
        for (std::size_t i = 1; i < n; ++i) {
            crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
        }
        pitch.push_back(static_cast<double>(crossings) / seconds);
    }
    EXPECT_GT(std::abs(pitch[0] - pitch[1]), 40.0) << "red and blue hum must be told apart";
}

TEST(AssetMusic, PlaylistNamesLoopingSongsOfEvenLoudness)
{
    const auto dir = assetsDir() / "music";
    const auto playlist = readJson(dir / "playlist.json");
    const auto menu = playlist.at("menu").get<std::vector<std::string>>();
    const auto game = playlist.at("game").get<std::vector<std::string>>();
    EXPECT_GE(menu.size(), 2u);
    EXPECT_GE(game.size(), 3u);

    std::vector<std::string> songs = menu;
    songs.insert(songs.end(), game.begin(), game.end());
    std::vector<double> loudness;
    for (const auto& name : songs) {
        const auto path = (dir / name).string();
        sf::Music music;
        EXPECT_TRUE(music.openFromFile(path)) << name;
        sf::InputSoundFile file;
        ASSERT_TRUE(file.openFromFile(path)) << name;
        const float seconds = file.getDuration().asSeconds();
        EXPECT_GE(seconds, 40.f) << name;
        EXPECT_LE(seconds, 90.f) << name;
        const auto channels = file.getChannelCount();
        const auto samples = readAll(file);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(file.getSampleCount())) << name;
        // Seamless loop: the song runs from its last frame into its first as
        // smoothly as from any frame into the next.
        for (unsigned c = 0; c < channels; ++c) {
            EXPECT_LE(seamBend(samples, channels, c), typicalLargestBend(samples, channels, c))
                << name << " channel " << c;
        }
        loudness.push_back(20.0 * std::log10(rms(samples) / 32768.0));
    }
    const double mean = std::accumulate(loudness.begin(), loudness.end(), 0.0) / static_cast<double>(loudness.size());
    for (std::size_t i = 0; i < loudness.size(); ++i) {
        EXPECT_NEAR(loudness[i], mean, 1.5) << songs[i] << " is louder or softer than the rest";
        EXPECT_GT(loudness[i], -24.0) << songs[i];
    }

    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 15u * 1024 * 1024);
}
