#pragma once

#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/Color.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Label.hpp"
#include "ui/Layout.hpp"
#include "ui/Panel.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/SeparatorLine.hpp"
#include "ui/Tabs.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Gui;

// What every factory that takes it applies last: a name to find the widget
// by, and whether it reacts to input.
struct WidgetOptions {
    std::optional<std::string> name;
    bool enabled = true;
};

struct SliderProperties {
    std::function<std::string(float)> formatValue;
    float minimum = 0.f;
    float maximum = 1.f; // its text also sets the width of the value label
    float step = 1.f;
};

struct TabbedPanelProperties {
    std::shared_ptr<ui::Widget> tabs;
    std::shared_ptr<ui::Widget> content;
    const WidgetOptions& contentOptions; // only the name is used, for the content
};

// The one place the menus create widgets, so every screen looks and scales
// alike: text sizes and fixed heights follow the GUI size unit, the rest is
// relative to the parent, and the theme supplies everything else. Initial
// states are set before the handler is connected, so building never calls it.
class WidgetBuilder {
public:
    static ui::Button::Ptr createButton(const std::string& label, std::function<void()> onPress,
                                        WidgetOptions options = {});
    // A larger button for the menus' button lists.
    static ui::Button::Ptr createMenuButton(const std::string& label, std::function<void()> onPress,
                                            WidgetOptions options = {});
    static ui::CheckBox::Ptr createCheckbox(bool checked, std::function<void(bool)> onChange,
                                            WidgetOptions options = {});
    // Needs at least one item to select by text; an empty list gives an empty box.
    static ui::ComboBox::Ptr createComboBox(const std::vector<std::string>& items, const std::string& selected,
                                            std::function<void(std::size_t)> onSelect, WidgetOptions options = {});
    static ui::Label::Ptr createLabel(const std::string& text, float sizeFactor, bool centred);
    static ui::Panel::Ptr createPanel(const ui::Layout2d& size, const ui::Color& background);
    // A panel as wide as its parent and one unit high.
    static ui::Panel::Ptr createRowPanel(const ui::Color& background);
    static ui::ScrollablePanel::Ptr createScrollablePanel(const ui::Layout2d& size, const ui::Color& background);
    static ui::SeparatorLine::Ptr createSeparator();
    // A panel with the slider on the left and its value as text on the right.
    static ui::Panel::Ptr createSlider(float value, std::function<void(float)> onChange, Gui& gui,
                                       const SliderProperties& properties, WidgetOptions options = {});
    // Needs at least one caption; the first one is selected.
    static ui::Tabs::Ptr createTabs(const std::vector<std::string>& captions,
                                    std::function<void(const ui::String&)> onSelect, WidgetOptions options = {});
    // The tab strip in a row of one unit over the content.
    static ui::Panel::Ptr createTabbedPanel(const TabbedPanelProperties& properties);
    static ui::Label::Ptr createTooltip(const std::string& text);
};

// The label of that name anywhere in the GUI; null when there is none.
std::shared_ptr<ui::Label> findLabel(Gui& gui, const std::string& name);
