#pragma once

#include "framework/LoaderInterface.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>

namespace sf {
class InputStream;
}

namespace zup {

// Reads ".clip" (one clip) and ".anim" (named clips) JSON descriptions.
class JsonLoader : public LoaderInterface {
public:
    // The most frames all states of one animation file may hold together
    // (each clip holds at most Clip::maxFrames); more throws std::length_error.
    static constexpr std::size_t maxAnimationFrames = 65536;

    Clip loadClip(const std::filesystem::path& path) override;
    AnimationStates loadAnimationStates(const std::filesystem::path& path) override;

    Clip loadClipFromStream(sf::InputStream& stream);
    AnimationStates loadAnimationStatesFromStream(sf::InputStream& stream);

    sf::Vector2u parseFrameSize(const nlohmann::json& frame);
    sf::Vector2u parseFrameSpacing(const nlohmann::json& spacing);
};

} // namespace zup
