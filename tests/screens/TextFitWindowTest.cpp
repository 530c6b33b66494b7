// Every screen at the UI scales the options offer: no text is drawn outside its widget
// or outside a container that holds it. The screenshots land in test-screenshots/ under the build folder.
#include "MenuTestSupport.hpp"

#include "screens/AppStateHint.hpp"
#include "screens/AppStateLevelEnd.hpp"
#include "screens/AppStateLevelSelect.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/AppStatePause.hpp"
#include "screens/builders/MenuInput.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/Tabs.hpp"

#include <fmt/format.h>

#include <functional>
#include <limits>

namespace {

using namespace menu_test;

bool contains(const sf::FloatRect& outer, const sf::FloatRect& inner)
{
    // Widgets are drawn at whole pixels, their layouts may not be.
    constexpr float slack = 1.f;
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.left + inner.width <= outer.left + outer.width + slack &&
           inner.top + inner.height <= outer.top + outer.height + slack;
}

sf::FloatRect screenRect(const ui::Widget& widget)
{
    return {widget.getAbsolutePosition(), widget.getSize()};
}

// A panel showing its scrollbar may hold text below its bottom edge: the
// scrollbar reaches it. Text above the top or beside the panel stays lost.
bool reachableByScrolling(const ui::Widget& holder, const sf::FloatRect& text)
{
    const auto* panel = dynamic_cast<const ui::ScrollablePanel*>(&holder);
    if (panel == nullptr || !panel->isVerticalScrollbarShown()) {
        return false;
    }
    sf::FloatRect reach = screenRect(*panel);
    reach.top -= panel->getVerticalScrollbarValue();
    reach.height = std::numeric_limits<float>::max();
    return contains(reach, text);
}

std::string describe(const sf::FloatRect& r)
{
    return fmt::format("({}, {}, {} x {})", r.left, r.top, r.width, r.height);
}

class TextFit : public MenuTest {
protected:
    void resize(sf::Vector2u size)
    {
        window.changeResolution(size);
        gui.gui.setWindow(window.getRenderWindow());
    }

    void TearDown() override
    {
        resize({windowWidth, windowHeight});
        MenuTest::TearDown();
    }

    // Each text of the visible widgets lies inside its widget and inside every container above it.
    void expectTextInsideWidgets(const ui::Container& container, const std::string& screen)
    {
        for (const auto& widget : container.getWidgets()) {
            if (!widget->isVisible()) {
                continue;
            }
            for (const sf::FloatRect& text : widget->getDrawnTextBounds()) {
                if (text.width <= 0) {
                    continue;
                }
                checked++;
                for (const ui::Widget* holder = widget.get(); holder && holder->getParent();
                     holder = holder->getParent()) {
                    if (reachableByScrolling(*holder, text)) {
                        break; // the panel clips it; what holds the panel sees only the panel
                    }
                    EXPECT_TRUE(contains(screenRect(*holder), text))
                        << screen << ": the text of a " << widget->getWidgetType() << " at " << describe(text)
                        << " leaves the " << holder->getWidgetType() << " at " << describe(screenRect(*holder));
                }
            }
            if (const auto inner = std::dynamic_pointer_cast<ui::Container>(widget)) {
                expectTextInsideWidgets(*inner, screen);
            }
        }
    }

    void checkScreen(const std::string& name, float scale)
    {
        const sf::Vector2u size = window.getRenderWindow().getSize();
        const std::string screen = fmt::format("{}-ui-{:.1f}-{}x{}", name, scale, size.x, size.y);
        checked = 0;
        screenshot(screen + ".png", [&] { drawMenu(gui); });
        expectTextInsideWidgets(*gui.gui.getContainer(), screen);
        EXPECT_GT(checked, 0) << screen << " shows no text at all";
    }

    void freshStack()
    {
        gui.gui.removeAllWidgets();
        app = std::make_unique<zup::App>(window);
        app->pushState<testing_support::BottomState>();
    }

    int checked = 0;
};

TEST_F(TextFit, EveryScreenKeepsItsTextsInsideTheirWidgetsAtEveryUiScale)
{
    settings.save.times = {61.5f, 7.25f, 0.f, 0.f, 0.f, 3599.99f};
    const std::vector<std::pair<std::string, std::function<void()>>> screens{
        {"main-menu", [&] { app->pushState<AppStateMainMenu>(gui, settings); }},
        {"level-select", [&] { app->pushState<AppStateLevelSelect>(gui, settings); }},
        {"options", [&] { app->pushState<AppStateOptions>(gui, settings); }},
        {"pause", [&] { app->pushState<AppStatePause>(gui, settings); }},
        {"hint",
         [&] {
             app->pushState<AppStateHint>(gui, settings,
                                          std::string(gui.strings.get(53)) + "\n\n" + gui.strings.get(50) + "\n\n" +
                                              gui.strings.get(54));
         }},
        {"level-end", [&] { app->pushState<AppStateLevelEnd>(gui, settings, 1, 5.5f); }},
    };
    // The size the game starts with on this display, and a small window.
    for (const sf::Vector2u size : {sf::Vector2u(1280, 1024), sf::Vector2u(1024, 768)}) {
        resize(size);
        for (const float scale : {1.f, 1.5f, 2.f}) {
            for (const auto& [name, open] : screens) {
                SCOPED_TRACE(fmt::format("{} at {} in {}x{}", name, scale, size.x, size.y));
                setUiScale(scale);
                freshStack();
                open();
                checkScreen(name, scale);
                if (const auto tabs = find<ui::Tabs>("LevelSelectTabs")) {
                    for (std::size_t pack = 1; pack < tabs->getTabsCount(); ++pack) {
                        tabs->select(pack);
                        checkScreen(fmt::format("{}-pack-{}", name, pack + 1), scale);
                    }
                }
            }
        }
    }
}

} // namespace
