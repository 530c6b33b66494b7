/*
 * A horizontal strip of captioned tabs where each Tab keeps a TextBlock plus its left edge and
 * width. placeTabs recomputes those edges after every change to tabs, font, look or size: it
 * either sizes the widget to the captions or splits a user-set width evenly. Presses map an x
 * position to a tab through the same edges, and only select changes the selection and fires
 * onTabSelect. Hover is tracked by index and only affects colours when drawing.
 */
#include "ui/Tabs.hpp"

#include "ui/Look.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace ui {

Tabs::Tabs() : Widget("Tabs", "Tabs", std::make_unique<TabsRenderer>())
{
    // Loads the borders before placeTabs, because fixed-width placement subtracts them from each
    // caption's fit box.
    rendererChanged();
    placeTabs();
}

Tabs::Ptr Tabs::create()
{
    return Ptr(new Tabs());
}

std::size_t Tabs::add(const String& text, bool selectIt)
{
    Tab tab;
    // Font and size are set before the string so the caption is measured with them.
    tab.text.setFont(getFont());
    tab.text.setCharacterSize(getTextSize());
    tab.text.setAlignment(TextBlock::Align::Center);
    tab.text.setString(text);
    tabs_.push_back(std::move(tab));
    placeTabs();
    const std::size_t index = tabs_.size() - 1;
    if (selectIt) {
        select(index);
    }
    return index;
}

bool Tabs::select(const String& text)
{
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // The first tab with an equal caption is chosen.
        if (tabs_[i].text.getString() == text) {
            return select(i);
        }
    }
    return false;
}

bool Tabs::select(std::size_t index)
{
    if (index >= tabs_.size()) {
        return false;
    }
    // Selecting the tab that is already selected fires nothing.
    if (selected_ == static_cast<int>(index)) {
        return true;
    }
    selected_ = static_cast<int>(index);
    // The caption is copied before the signal, so a handler that clears or changes the tabs leaves
    // the argument valid.
    const String caption = tabs_[index].text.getString();
    onTabSelect.emit(caption);
    return true;
}

void Tabs::deselect()
{
    // Fires no signal, unlike select.
    selected_ = -1;
}

String Tabs::getSelected() const
{
    return selected_ >= 0 ? tabs_[static_cast<std::size_t>(selected_)].text.getString() : String();
}

String Tabs::getText(std::size_t index) const
{
    return index < tabs_.size() ? tabs_[index].text.getString() : String();
}

void Tabs::removeAll()
{
    tabs_.clear();
    selected_ = -1;
    hovered_ = -1;
    placeTabs();
}

void Tabs::fontChanged()
{
    for (Tab& tab : tabs_) {
        tab.text.setFont(getFont());
        tab.text.setCharacterSize(getTextSize());
    }
    placeTabs();
}

void Tabs::rendererChanged()
{
    borders_ = look().getOutline("Borders");
    placeTabs();
}

void Tabs::placeTabs()
{
    if (autoSize_) {
        // One line height, used as padding on each side of a caption and, times 1.6, as the strip
        // height. Size 13 gives 16.25, so a 40-wide caption makes a round(72.5) = 73 wide tab and
        // the strip is 26 high.
        const float line = static_cast<float>(getTextSize()) * 1.25f;
        float x = 0;
        for (Tab& tab : tabs_) {
            tab.left = x;
            // A box of {0, 0} sets no limit, so auto-sized captions always show at full size.
            tab.text.setFitBox({0, 0});
            tab.width = std::round(tab.text.getSize().x + 2 * line);
            x += tab.width;
        }
        setSizeDirectly(x, std::round(line * 1.6f));
        return;
    }
    const float share = tabs_.empty() ? 0.f : getSize().x / static_cast<float>(tabs_.size());
    // A caption keeps a margin of a quarter of the strip's height on each
    // side rather than running up to the tab's borders.
    const float margin = 0.25f * getSize().y;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i].left = std::round(share * static_cast<float>(i));
        // Each tab ends where the next rounded edge begins, so the tabs tile the width without
        // gaps: 100 wide with 3 tabs gives edges 0, 33, 67, 100 and widths 33, 34, 33.
        tabs_[i].width = std::round(share * static_cast<float>(i + 1)) - tabs_[i].left;
        // The fit box is never below 1, so a very narrow tab still has a usable box in which its
        // caption shrinks.
        tabs_[i].text.setFitBox({std::max(1.f, tabs_[i].width - borders_.left - borders_.right - 2 * margin),
                                 std::max(1.f, getSize().y - borders_.top - borders_.bottom)});
    }
}

std::vector<sf::FloatRect> Tabs::getDrawnTextBounds() const
{
    std::vector<sf::FloatRect> bounds;
    for (const Tab& tab : tabs_) {
        bounds.push_back(tab.text.getDrawnBounds());
    }
    return bounds;
}

float Tabs::getShownTextShare() const
{
    float share = 1.f;
    for (const Tab& tab : tabs_) {
        // The most shrunk caption decides; with no tabs the share is 1.
        share = std::min(share, tab.text.getShownShare());
    }
    return share;
}

int Tabs::tabAt(float x) const
{
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // Half-open ranges give a shared edge to the right-hand tab; x outside every tab gives -1.
        if (x >= tabs_[i].left && x < tabs_[i].left + tabs_[i].width) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Tabs::leftMousePressed(sf::Vector2f pos)
{
    Widget::leftMousePressed(pos);
    const int index = tabAt(pos.x);
    if (index >= 0) {
        select(static_cast<std::size_t>(index));
    }
    // The press is taken even when it hits no tab.
    return true;
}

void Tabs::mouseMoved(sf::Vector2f pos)
{
    Widget::mouseMoved(pos);
    hovered_ = tabAt(pos.x);
}

void Tabs::mouseNoLongerOnWidget()
{
    Widget::mouseNoLongerOnWidget();
    hovered_ = -1;
}

void Tabs::draw(RenderBatch& batch, sf::Vector2f origin)
{
    const RendererData& data = look();
    const float height = getSize().y;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        Tab& tab = tabs_[i];
        const bool selected = static_cast<int>(i) == selected_;
        // Hover colours are used only while the widget is enabled.
        const bool hover = static_cast<int>(i) == hovered_ && isEnabled();
        const WidgetState state{!isEnabled(), false, hover, false};
        auto color = [&](std::string_view name, std::string_view selectedName) {
            // A look without the selected variant falls back to the plain colour for a selected
            // tab.
            if (selected && data.find(selectedName)) {
                return stateColor(data, selectedName, state);
            }
            return stateColor(data, name, state);
        };
        const Texture texture = selected && data.getTexture("TextureSelectedTab")
                                    ? data.getTexture("TextureSelectedTab")
                                    : data.getTexture("TextureTab");
        const sf::FloatRect rect(origin.x + tab.left, origin.y, tab.width, height);
        drawBox(batch, rect, borders_, color("BorderColor", "SelectedBorderColor"),
                color("BackgroundColor", "SelectedBackgroundColor"), texture);
        // The caption is centred vertically and rounded to a whole pixel; horizontal centring
        // comes from its Center alignment within the tab width.
        const float top = std::round(origin.y + (height - tab.text.getSize().y) / 2);
        tab.text.draw(batch, {rect.left, top}, rect.width, color("TextColor", "SelectedTextColor"),
                      sf::Color::Transparent);
    }
}

} // namespace ui
