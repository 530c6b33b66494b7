#pragma once

#include <string>
#include <vector>

class StringProvider;
struct LevelLabel;

// The hint card's text: the texts of the level's labels in order, with a
// blank line between two of them.
std::string buildHintText(const std::vector<LevelLabel>& labels, const StringProvider& strings);
