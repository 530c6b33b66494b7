#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Helpers for checking the asset files on their own, without the game's
// loaders: the frame layout and the atlas packing rules are restated here so a
// sheet that the game would cut wrongly shows up as a failing check.
namespace asset_checks {

inline std::filesystem::path assetsDir()
{
    return std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";
}

inline nlohmann::json readJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return nlohmann::json::parse(in);
}

struct Frames {
    sf::Vector2u frameSize;
    std::vector<sf::IntRect> rects;
};

// Row-by-row layout of frames inside a bounding box, as the game lays out clips.
inline std::vector<sf::IntRect> layFrames(sf::Vector2u frame, sf::IntRect bounds, std::size_t count,
                                          sf::Vector2u spacing)
{
    const auto fw = static_cast<int>(frame.x);
    const auto fh = static_cast<int>(frame.y);
    const auto sx = static_cast<int>(spacing.x);
    const auto sy = static_cast<int>(spacing.y);
    const int columns = bounds.width < fw ? 0 : (bounds.width - fw) / (fw + sx) + 1;
    const int rows = bounds.height < fh ? 0 : (bounds.height - fh) / (fh + sy) + 1;
    const auto available = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    const std::size_t n = (count != 0 && count <= available) ? count : available;
    std::vector<sf::IntRect> out;
    for (std::size_t i = 0; i < n; ++i) {
        const auto row = static_cast<int>(i / static_cast<std::size_t>(columns));
        const auto column = static_cast<int>(i % static_cast<std::size_t>(columns));
        out.emplace_back(bounds.left + column * (fw + sx), bounds.top + row * (fh + sy), fw, fh);
    }
    return out;
}

inline sf::Vector2u readSize(const nlohmann::json& j, const char* a, const char* b)
{
    return {j.at(a).get<std::uint32_t>(), j.at(b).get<std::uint32_t>()};
}

inline sf::IntRect readBounds(const nlohmann::json& j)
{
    return {j.at("left").get<int>(), j.at("top").get<int>(), j.at("width").get<int>(), j.at("height").get<int>()};
}

struct ClipDesc {
    sf::Vector2u frame;
    sf::Vector2u spacing;
    sf::IntRect bounds;
    std::size_t requested = 0;
    std::vector<sf::IntRect> frames;
};

inline ClipDesc readClip(const nlohmann::json& j)
{
    ClipDesc c;
    c.frame = readSize(j.at("frame"), "width", "height");
    c.spacing = j.contains("spacing") ? readSize(j.at("spacing"), "horizontal", "vertical") : sf::Vector2u{};
    c.bounds = readBounds(j.at("bounds"));
    c.requested = j.value("nframes", std::uint32_t{0});
    c.frames = layFrames(c.frame, c.bounds, c.requested, c.spacing);
    return c;
}

inline std::map<std::string, ClipDesc> readAnimation(const nlohmann::json& j)
{
    sf::Vector2u defFrame{}, defSpacing{};
    if (j.contains("defaults")) {
        const auto& d = j.at("defaults");
        if (d.contains("frame")) {
            defFrame = readSize(d.at("frame"), "width", "height");
        }
        if (d.contains("spacing")) {
            defSpacing = readSize(d.at("spacing"), "horizontal", "vertical");
        }
    }
    std::map<std::string, ClipDesc> states;
    for (const auto& s : j.at("states")) {
        ClipDesc c;
        c.frame = s.contains("frame") ? readSize(s.at("frame"), "width", "height") : defFrame;
        c.spacing = s.contains("spacing") ? readSize(s.at("spacing"), "horizontal", "vertical") : defSpacing;
        c.bounds = readBounds(s.at("bounds"));
        c.requested = s.value("nframes", std::uint32_t{0});
        c.frames = layFrames(c.frame, c.bounds, c.requested, c.spacing);
        states.emplace(s.at("name").get<std::string>(), c);
    }
    return states;
}

// The frames a clip gets once its sheet is copied into the atlas at `at`: laid
// out afresh from the first frame, in rows as wide as the whole sheet.
inline std::vector<sf::IntRect> relocate(const ClipDesc& clip, sf::Vector2u sheetSize, sf::Vector2i at)
{
    const auto& first = clip.frames.at(0);
    const sf::IntRect bounds{at.x + first.left, at.y + first.top, static_cast<int>(sheetSize.x),
                             static_cast<int>(sheetSize.y)};
    return layFrames(clip.frame, bounds, clip.requested, clip.spacing);
}

// First-fit packing with a right and a bottom remainder per placement, as the
// game scene's atlas does it.
class AtlasPacker {
public:
    AtlasPacker(int width, int height) : free_{{0, 0, width, height}} {}

    std::optional<sf::Vector2i> add(sf::Vector2u size)
    {
        const auto w = static_cast<int>(size.x);
        const auto h = static_cast<int>(size.y);
        const auto it = std::find_if(free_.begin(), free_.end(),
                                     [&](const sf::IntRect& r) { return r.width >= w && r.height >= h; });
        if (it == free_.end()) {
            return std::nullopt;
        }
        const sf::IntRect r = *it;
        free_.erase(it);
        if (w < r.width) {
            free_.emplace_back(r.left + w, r.top, r.width - w, h);
        }
        if (h < r.height) {
            free_.emplace_back(r.left, r.top + h, r.width, r.height - h);
        }
        return sf::Vector2i{r.left, r.top};
    }

private:
    std::vector<sf::IntRect> free_;
};

} // namespace asset_checks
