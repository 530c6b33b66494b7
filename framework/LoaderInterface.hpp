#pragma once

#include "framework/AnimationStates.hpp"
#include "framework/Clip.hpp"

#include <filesystem>

namespace zup {

// Reads clip and animation descriptions. Every failure is thrown.
class LoaderInterface {
public:
    virtual Clip loadClip(const std::filesystem::path& path) = 0;
    virtual AnimationStates loadAnimationStates(const std::filesystem::path& path) = 0;
    virtual ~LoaderInterface() = default;
};

} // namespace zup
