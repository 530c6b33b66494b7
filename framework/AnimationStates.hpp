#pragma once

#include "framework/Clip.hpp"

#include <map>
#include <string>

namespace zup {

// The named clips of one sprite sheet ("red", "blue", ...).
using AnimationStates = std::map<std::string, Clip>;

} // namespace zup
