#include "screens/builders/LayoutBuilder.hpp"

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/SettingsFile.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/Group.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/Texture.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// While buildFittedScreen builds a screen over and over, it keeps the pictures
// read back from the graphics card for the backgrounds, so each is read once.
std::vector<std::pair<const sf::Texture*, ui::Texture>>* fittingBackgrounds = nullptr;

ui::Texture backgroundPicture(const sf::Texture& background)
{
    if (fittingBackgrounds != nullptr) {
        for (const auto& [texture, picture] : *fittingBackgrounds) {
            if (texture == &background) {
                return picture;
            }
        }
    }
    const sf::Image image = background.copyToImage();
    ui::Texture picture;
    picture.loadFromPixelData(image.getSize(), image.getPixelsPtr());
    if (fittingBackgrounds != nullptr) {
        fittingBackgrounds->emplace_back(&background, picture);
    }
    return picture;
}

// The centred column below the top band, ending 2.5 units above the bottom.
std::shared_ptr<ui::Group> createContentColumn(std::uint32_t top, std::uint32_t doubleUnit, std::uint32_t halfUnit)
{
    const std::string height = fmt::format("100% - {} - {} - {}", top, doubleUnit, halfUnit);
    auto column = ui::Group::create({ui::Layout("70%"), ui::Layout(height)});
    column->setPosition("parent.width / 2 - width / 2", ui::Layout(top));
    return column;
}

// Whether what is needed fits the room, within half a pixel, as a scrolling
// panel counts it.
bool holds(float room, float needed)
{
    return needed <= room + 0.5f;
}

// Whether nothing shown below the widget has to be scrolled or has a text
// drawn smaller than its size.
bool widgetFits(const ui::Widget& widget)
{
    if (!widget.isVisible()) {
        return true;
    }
    if (widget.getShownTextShare() < 1.f) {
        return false;
    }
    if (const auto* panel = dynamic_cast<const ui::ScrollablePanel*>(&widget)) {
        if (!holds(panel->getInnerSize().y, panel->getContentSize().y)) {
            return false;
        }
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const auto& child : container->getWidgets()) {
            if (!widgetFits(*child)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

LayoutBuilder LayoutBuilder::create(const sf::Texture& background)
{
    LayoutBuilder builder;
    builder.root_ = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent);

    builder.root_->getRenderer()->setTextureBackground(backgroundPicture(background));

    builder.unit_ = getTitleBarHeight();
    builder.doubleUnit_ = 2 * builder.unit_;
    builder.halfUnit_ = builder.unit_ >> 1;
    builder.tripleUnit_ = 3 * builder.unit_;
    builder.top_ = builder.tripleUnit_;
    return builder;
}

LayoutBuilder LayoutBuilder::withLogo(const sf::Texture& logo)
{
    const sf::Vector2u size = logo.getSize();
    // A picture without height has no aspect ratio to keep: there is nothing to show.
    if (size.y == 0) {
        return *this;
    }
    const ui::Texture texture(logo);
    const std::uint32_t height = tripleUnit_;
    const std::uint32_t width = tripleUnit_ * size.x / size.y;
    auto panel = WidgetBuilder::createPanel({ui::Layout(width), ui::Layout(height)}, ui::Color::Transparent);
    panel->setPosition("parent.width / 2 - width / 2", "0%");
    panel->getRenderer()->setTextureBackground(texture);
    root_->add(panel);
    return *this;
}

LayoutBuilder LayoutBuilder::withHeading(const std::string& text, bool small)
{
    const float factor = small ? 2.f : 4.f;
    top_ = static_cast<std::uint32_t>(headingBandHeight(text, factor, static_cast<float>(tripleUnit_)));

    auto band = ui::Group::create({ui::Layout("100%"), ui::Layout(top_)});
    band->add(WidgetBuilder::createLabel(text, factor, true));
    root_->add(band);
    return *this;
}

LayoutBuilder LayoutBuilder::withContent(std::shared_ptr<ui::Widget> content)
{
    auto column = createContentColumn(top_, doubleUnit_, halfUnit_);
    column->add(content, LayoutBuilder::contentName);
    root_->add(column);
    return *this;
}

LayoutBuilder LayoutBuilder::withBottomLeftButton(std::shared_ptr<ui::Button> button)
{
    root_->add(createCornerPanel(std::move(button), unit_, doubleUnit_, halfUnit_, tripleUnit_, 0, 2));
    return *this;
}

LayoutBuilder LayoutBuilder::withBottomRightButton(std::shared_ptr<ui::Button> button)
{
    root_->add(createCornerPanel(std::move(button), unit_, doubleUnit_, halfUnit_, tripleUnit_, 2, 2));
    return *this;
}

std::shared_ptr<ui::Panel> createCornerPanel(std::shared_ptr<ui::Button> button, std::uint32_t unit,
                                             std::uint32_t doubleUnit, std::uint32_t halfUnit, std::uint32_t,
                                             int horizontalAnchor, int verticalAnchor)
{
    ui::Layout2d size{ui::Layout(unit), ui::Layout(unit)};
    if (!button->getText().empty()) {
        size = {ui::Layout(2 * doubleUnit), ui::Layout(static_cast<float>(doubleUnit) * 0.6f)};
    }
    auto panel = WidgetBuilder::createPanel(size, ui::Color::Transparent);
    const std::string x =
        horizontalAnchor != 0 ? fmt::format("parent.width - width - {}", halfUnit) : fmt::format("{}", halfUnit);
    const std::string y =
        verticalAnchor != 0 ? fmt::format("parent.height - height - {}", halfUnit) : fmt::format("{}", halfUnit);
    panel->setPosition(x, y);
    panel->add(button);
    return panel;
}

void setRootContainer(Gui& gui, std::shared_ptr<ui::Widget> root)
{
    gui.gui.removeAllWidgets();
    gui.gui.add(root, LayoutBuilder::rootName);
}

float headingBandHeight(const std::string& text, float sizeFactor, float least)
{
    // A heading's text grows faster than the unit: at the largest scales one
    // line of it is taller than its band of units, and the band grows to hold
    // it rather than draw it smaller.
    const auto line = WidgetBuilder::createLabel(text, sizeFactor, true);
    line->setAutoSize(true);
    return std::max(least, std::ceil(line->getSize().y));
}

bool screenFits(Gui& gui)
{
    // The content must also fit its column.
    if (const auto content = gui.gui.get(LayoutBuilder::contentName)) {
        if (const ui::Widget* column = content->getParent()) {
            if (!holds(column->getSize().y, content->getSize().y)) {
                return false;
            }
        }
    }
    return widgetFits(*gui.gui.getContainer());
}

float buildFittedScreen(Gui& gui, const std::function<void()>& build, const std::function<bool()>& fits)
{
    std::vector<std::pair<const sf::Texture*, ui::Texture>> backgrounds;
    auto* const outer = fittingBackgrounds;
    fittingBackgrounds = &backgrounds;
    const struct Restore {
        decltype(outer) previous;
        ~Restore() { fittingBackgrounds = previous; }
    } restore{outer};

    float built = 0.f;
    const auto fitsAt = [&](float scale) {
        const ScaleLimit limit(scale);
        build();
        built = scale;
        return fits ? fits() : screenFits(gui);
    };
    const float own = getEffectiveUiScale();
    if (fitsAt(own)) {
        return own;
    }
    // The smaller scales lie on a grid a tenth of the slider's step apart
    // that holds the slider's steps exactly (index 0 is the slider's lowest,
    // every tenth index a step of it), down to one step above 0.
    constexpr int parts = 10;
    const auto stepOf = [](int index) { return index >= 0 ? index / parts : -((-index + parts - 1) / parts); };
    const auto scaleAt = [&](int index) {
        const int step = stepOf(index);
        const int part = index - step * parts;
        return uiScaleRange.lowest + static_cast<float>(step) * uiScaleStep +
               static_cast<float>(part) * (uiScaleStep / static_cast<float>(parts));
    };
    const auto indexBelow = [&](float scale) {
        int index = 0;
        while (scaleAt(index) >= scale) {
            --index;
        }
        while (scaleAt(index + 1) < scale) {
            ++index;
        }
        return index;
    };
    const int lowest = indexBelow(uiScaleStep) + 1;
    // A screen that does not fit tells nothing of which way to go: it fits
    // over a run of scales, and below that run fixed borders and paddings take
    // the room and draw a text smaller, as too large a scale does (each menu
    // fits over one run at least 0.3 wide that starts between 0.2 and 0.7, at
    // 96 to 192 DPI in windows from 800x600 to 1280x720; how much the overflow
    // says to shrink lands below the run at 144 DPI). So the search goes down
    // the slider's steps below the player's scale, from the top, to the first
    // at which the screen fits, then halves what lies between it and the step
    // above it, which does not fit. Wherever the scales that fit lie in runs
    // of a slider step or more, that is the largest scale that fits not above
    // the player's, so a larger scale never ends smaller. It costs a build for
    // each step that is too large, and four at most for the halving; a window
    // in which nothing fits costs one for each step down to 0.1.
    int tooLarge = indexBelow(own) + 1; // the player's scale, or the grid's point above it
    int fitting = lowest - 1;           // none yet
    for (int index = stepOf(tooLarge - 1) * parts; index >= lowest; index -= parts) {
        if (fitsAt(scaleAt(index))) {
            fitting = index;
            break;
        }
        tooLarge = index;
    }
    if (fitting < lowest) {
        // A window too small for the screen at any scale gets it at the player's.
        fitsAt(own);
        return own;
    }
    while (tooLarge - fitting > 1) {
        const int middle = fitting + (tooLarge - fitting) / 2;
        if (fitsAt(scaleAt(middle))) {
            fitting = middle;
        } else {
            tooLarge = middle;
        }
    }
    const float scale = scaleAt(fitting);
    if (built != scale) {
        fitsAt(scale);
    }
    return scale;
}
