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

// The share of what is needed that the room holds: 1 where it all fits
// (within half a pixel, as a scrolling panel counts it).
float roomShare(float needed, float room)
{
    if (needed <= room + 0.5f) {
        return 1.f;
    }
    return std::max(room, 0.f) / needed;
}

// How much smaller the scale would have to be for the widget to fit, roughly:
// 1 where nothing shown below it has to be scrolled or has a text drawn
// smaller than its size. Text grows with the square of the scale, room about
// with the scale.
float fitShare(const ui::Widget& widget)
{
    if (!widget.isVisible()) {
        return 1.f;
    }
    float share = std::sqrt(widget.getShownTextShare());
    if (const auto* panel = dynamic_cast<const ui::ScrollablePanel*>(&widget)) {
        share = std::min(share, roomShare(panel->getContentSize().y, panel->getInnerSize().y));
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const auto& child : container->getWidgets()) {
            share = std::min(share, fitShare(*child));
        }
    }
    return share;
}

// The same for the screen in the GUI, whose content must also fit its column.
float screenFitShare(Gui& gui)
{
    float share = fitShare(*gui.gui.getContainer());
    if (const auto content = gui.gui.get(LayoutBuilder::contentName)) {
        if (const ui::Widget* column = content->getParent()) {
            share = std::min(share, roomShare(content->getSize().y, column->getSize().y));
        }
    }
    return share;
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
    return screenFitShare(gui) >= 1.f;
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
    // that holds the slider's steps exactly, so the scale a step ends at is a
    // candidate at every larger step too: a larger scale never ends smaller.
    // Everything grows with the scale, so what fits at one scale fits at the
    // smaller ones (until fixed borders take most of a box, far below what a
    // window of the menus needs): once one fits, halving what is left between
    // it and the smallest that does not finds the largest.
    constexpr int parts = 10;
    const auto scaleAt = [](int index) {
        const int step = index >= 0 ? index / parts : -((-index + parts - 1) / parts);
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
    int tooLarge = indexBelow(own) + 1;
    int fitting = lowest - 1; // none yet
    // Down from the player's scale, each time to where the overflow says the
    // screen would fit, and at least twice as far as the time before.
    for (int stride = 1; tooLarge > lowest; stride *= 2) {
        const int next = std::max(lowest, std::min(tooLarge - stride, indexBelow(built * screenFitShare(gui))));
        if (fitsAt(scaleAt(next))) {
            fitting = next;
            break;
        }
        tooLarge = next;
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
