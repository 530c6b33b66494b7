#pragma once

#include "ui/ScrollablePanel.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ButtonEntry {
    std::string label;
    std::function<void()> onClick;
    std::string id; // widget name of the button; empty for none
};

// Where the button column (half as wide as its panel) stands. Any value past
// Center counts as Right.
enum class ButtonListAlignment : int { Left = 0, Center = 1, Right = 2 };

// The column of large buttons of the main menu and the pause screen. It
// stands on the bottom of its panel and grows upward.
class ButtonListBuilder {
public:
    ButtonListBuilder& addButton(const std::string& label, std::function<void()> onClick, const std::string& id);
    std::shared_ptr<ui::ScrollablePanel> build(ButtonListAlignment alignment) const;

    std::vector<ButtonEntry> entries;
};
