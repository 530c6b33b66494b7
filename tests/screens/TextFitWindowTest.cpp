// Every screen at every UI scale the options offer, in windows from 800x600 up, on displays of
// 96 to 192 DPI: no text is drawn outside its widget or outside a container that holds it,
// every control lies wholly in the window and in everything that holds it, no control lies on
// another control, on a text it does not draw or on a panel that does not hold it, nothing has
// to be scrolled to, and in a given window no text is drawn smaller at a larger scale.
// The screenshots land in test-screenshots/ under the build folder.
#include "MenuTestSupport.hpp"

#include "app/SettingsFile.hpp"
#include "screens/AppStateHint.hpp"
#include "screens/AppStateLevelEnd.hpp"
#include "screens/AppStateLevelSelect.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/AppStatePause.hpp"
#include "screens/builders/MenuInput.hpp"
#include "texts/StringIds.hpp"
#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/Slider.hpp"
#include "ui/Tabs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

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

// Whether the rectangles share more than a pixel each way: widgets that touch, or meet
// within the pixel that rounding gives or takes, do not overlap.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b)
{
    constexpr float slack = 1.f;
    return a.left + slack < b.left + b.width && b.left + slack < a.left + a.width && a.top + slack < b.top + b.height &&
           b.top + slack < a.top + a.height;
}

// Whether the holder is the widget or a container above it.
bool holds(const ui::Widget& holder, const ui::Widget& widget)
{
    for (const ui::Widget* w = &widget; w != nullptr; w = w->getParent()) {
        if (w == &holder) {
            return true;
        }
    }
    return false;
}

// What the player can click or drag (a level card's own click is its button's too).
bool isControl(const ui::Widget& widget)
{
    return dynamic_cast<const ui::Button*>(&widget) || dynamic_cast<const ui::CheckBox*>(&widget) ||
           dynamic_cast<const ui::ComboBox*>(&widget) || dynamic_cast<const ui::Slider*>(&widget) ||
           dynamic_cast<const ui::Tabs*>(&widget);
}

// The widgets shown, at any depth, in drawing order; what a hidden container holds is not shown.
void collectShown(const ui::Container& container, std::vector<const ui::Widget*>& shown)
{
    for (const auto& widget : container.getWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        shown.push_back(widget.get());
        if (const auto inner = std::dynamic_pointer_cast<ui::Container>(widget)) {
            collectShown(*inner, shown);
        }
    }
}

std::string describe(const sf::FloatRect& r)
{
    return fmt::format("({}, {}, {} x {})", r.left, r.top, r.width, r.height);
}

// A text that a screen draws, by what shows it, and how high it was drawn.
struct DrawnText {
    std::string what;
    float height = 0;
};

std::string captionOf(const ui::Widget& widget, std::size_t index)
{
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        return label->getText();
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(&widget)) {
        return button->getText();
    }
    if (const auto* tabs = dynamic_cast<const ui::Tabs*>(&widget)) {
        return tabs->getText(index);
    }
    if (const auto* box = dynamic_cast<const ui::ComboBox*>(&widget)) {
        return box->getSelectedItem();
    }
    return {};
}

// Each drawn text of the visible widgets, in drawing order (the same order at every scale).
void collectDrawnTexts(const ui::Container& container, std::vector<DrawnText>& texts)
{
    for (const auto& widget : container.getWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        const auto bounds = widget->getDrawnTextBounds();
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            if (bounds[i].width > 0) {
                const std::string caption = captionOf(*widget, i).substr(0, 24);
                texts.push_back({fmt::format("{} \"{}\"", widget->getWidgetType(), caption), bounds[i].height});
            }
        }
        if (const auto inner = std::dynamic_pointer_cast<ui::Container>(widget)) {
            collectDrawnTexts(*inner, texts);
        }
    }
}

// Every step of the options' UI scale slider, as the slider computes it.
std::vector<float> uiScaleSteps()
{
    std::vector<float> steps;
    const auto count = static_cast<int>(std::lround((uiScaleRange.highest - uiScaleRange.lowest) / uiScaleStep));
    for (int step = 0; step <= count; ++step) {
        steps.push_back(uiScaleRange.lowest + static_cast<float>(step) * uiScaleStep);
    }
    return steps;
}

float smallest(const std::vector<DrawnText>& texts)
{
    float least = std::numeric_limits<float>::infinity();
    for (const DrawnText& text : texts) {
        least = std::min(least, text.height);
    }
    return least;
}

// The display's DPI that the screens are built for, as the X display reports it.
unsigned shownDpi = 96;
unsigned testDpi()
{
    return shownDpi;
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
        setDpiSource(&fixedDpi);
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

    // Every control the player can click or drag (a level card's own click is its button's
    // too) lies wholly inside the window and every
    // container above it, so no edge of it is cut off; and no panel shows a scrollbar.
    void expectControlsWhollyShown(const ui::Container& container, const std::string& screen)
    {
        for (const auto& widget : container.getWidgets()) {
            if (!widget->isVisible()) {
                continue;
            }
            if (const auto* panel = dynamic_cast<const ui::ScrollablePanel*>(widget.get())) {
                EXPECT_FALSE(panel->isVerticalScrollbarShown())
                    << screen << ": a panel at " << describe(screenRect(*panel)) << " must be scrolled, its content is "
                    << panel->getContentSize().y << " high";
            }
            const ui::Widget* control = widget.get();
            if (isControl(*control)) {
                controls++;
                const sf::FloatRect rect = screenRect(*control);
                for (const ui::Widget* holder = control->getParent(); holder; holder = holder->getParent()) {
                    EXPECT_TRUE(contains(screenRect(*holder), rect))
                        << screen << ": a " << control->getWidgetType() << " at " << describe(rect) << " is cut by the "
                        << holder->getWidgetType() << " at " << describe(screenRect(*holder));
                }
            }
            if (const auto inner = std::dynamic_pointer_cast<ui::Container>(widget)) {
                expectControlsWhollyShown(*inner, screen);
            }
        }
    }

    // No control lies on another control, on a text that another widget draws or on a panel
    // that does not hold it: the player sees and clicks each control whole ("back" drawn over
    // a row of the content, two rows of a form on top of each other).
    void expectNothingUnderAControl(const std::string& screen)
    {
        struct Shown {
            const ui::Widget* widget;
            sf::FloatRect rect;
            std::vector<sf::FloatRect> texts;
        };
        std::vector<const ui::Widget*> widgets;
        collectShown(*gui.gui.getContainer(), widgets);
        std::vector<Shown> shown;
        for (const ui::Widget* widget : widgets) {
            shown.push_back({widget, screenRect(*widget), widget->getDrawnTextBounds()});
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ui::Widget& control = *shown[i].widget;
            if (!isControl(control)) {
                continue;
            }
            const sf::FloatRect& rect = shown[i].rect;
            const auto where = [&] {
                return fmt::format("{}: a {} at {}", screen, control.getWidgetType(), describe(rect));
            };
            for (std::size_t j = 0; j < shown.size(); ++j) {
                const ui::Widget& other = *shown[j].widget;
                if (holds(other, control)) {
                    continue;
                }
                if (isControl(other)) {
                    EXPECT_FALSE(j > i && overlap(rect, shown[j].rect))
                        << where() << " lies on a " << other.getWidgetType() << " at " << describe(shown[j].rect);
                } else if (dynamic_cast<const ui::Panel*>(&other)) {
                    EXPECT_FALSE(overlap(rect, shown[j].rect))
                        << where() << " lies on a " << other.getWidgetType() << " at " << describe(shown[j].rect)
                        << " that does not hold it";
                }
                const auto& texts = shown[j].texts;
                for (std::size_t k = 0; k < texts.size(); ++k) {
                    EXPECT_FALSE(texts[k].width > 0 && overlap(rect, texts[k]))
                        << where() << " lies on the text \"" << captionOf(other, k) << "\" of a "
                        << other.getWidgetType() << " at " << describe(texts[k]);
                }
            }
        }
    }

    // A tab's caption keeps clear of the tab's sides by a good part of the strip's height.
    void expectTabCaptionsClearOfTheirBorders(const std::string& screen)
    {
        for (const auto& tabs : findAll<ui::Tabs>(*gui.gui.getContainer())) {
            const sf::FloatRect strip = screenRect(*tabs);
            const auto captions = tabs->getDrawnTextBounds();
            const float share = strip.width / static_cast<float>(captions.size());
            const float clearance = tabs->getRenderer()->getBorders().left + 0.2f * strip.height;
            for (std::size_t i = 0; i < captions.size(); ++i) {
                const float left = strip.left + share * static_cast<float>(i);
                EXPECT_GE(captions[i].left, left + clearance) << screen << ": tab " << i;
                EXPECT_LE(captions[i].left + captions[i].width, left + share - clearance) << screen << ": tab " << i;
            }
        }
    }

    // Checks the screen the GUI shows on a display of the DPI, sets whether it passed, and
    // returns its drawn texts.
    std::vector<DrawnText> checkScreen(const std::string& name, float scale, unsigned dpi, bool& passed)
    {
        const sf::Vector2u size = window.getRenderWindow().getSize();
        const std::string screen = fmt::format("{}-ui-{:.1f}-{}x{}-{}dpi", name, scale, size.x, size.y, dpi);
        checked = 0;
        controls = 0;
        auto& target = window.getRenderWindow();
        target.clear(sf::Color::Black);
        drawMenu(gui);
        const int failuresBefore = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        expectTextInsideWidgets(*gui.gui.getContainer(), screen);
        expectControlsWhollyShown(*gui.gui.getContainer(), screen);
        expectTabCaptionsClearOfTheirBorders(screen);
        expectNothingUnderAControl(screen);
        EXPECT_GT(checked, 0) << screen << " shows no text at all";
        EXPECT_GT(controls, 0) << screen << " shows no control at all";
        // Reading a frame back and writing it out takes most of the test's time: the pictures
        // are kept for the smallest window on the common display, where room is tightest, and
        // for every screen that fails.
        const bool failed =
            testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failuresBefore;
        passed = !failed;
        if (failed || (size == smallestWindow && dpi == 96)) {
            EXPECT_TRUE(testing_support::saveScreenshot(testing_support::capture(target), screen + ".png"));
        }
        target.display();
        std::vector<DrawnText> texts;
        collectDrawnTexts(*gui.gui.getContainer(), texts);
        return texts;
    }

    // In one window, a screen at a larger UI scale draws each of its texts at least as high
    // as at the smaller one, and so its smallest text too.
    static void expectNoTextSmaller(const std::string& screen, float lower, const std::vector<DrawnText>& before,
                                    float higher, const std::vector<DrawnText>& after)
    {
        const auto at = [](float height, float scale) {
            return fmt::format("{} px high at UI scale {:.1f}", height, scale);
        };
        EXPECT_GE(smallest(after), smallest(before)) << fmt::format(
            "{}: the smallest text is {}, {}", screen, at(smallest(after), higher), at(smallest(before), lower));
        ASSERT_EQ(after.size(), before.size())
            << fmt::format("{}: the texts shown differ between UI scales {:.1f} and {:.1f}", screen, lower, higher);
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_GE(after[i].height, before[i].height)
                << fmt::format("{}: the {} is {}, {}", screen, after[i].what, at(after[i].height, higher),
                               at(before[i].height, lower));
        }
    }

    // The smallest window the menus are made for, where room is tightest.
    inline static const sf::Vector2u smallestWindow{800, 600};

    void freshStack()
    {
        gui.gui.removeAllWidgets();
        // The old App gives the standard streams back before the new one takes them.
        app.reset();
        app = std::make_unique<zup::App>(window);
        app->pushState<testing_support::BottomState>();
    }

    int checked = 0;
    int controls = 0;
};

TEST_F(TextFit, EveryScreenFitsItsWindowAtEveryUiScaleOnEveryDisplayAndNoTextShrinksAsTheScaleRises)
{
    const std::vector<float> times{61.5f, 7.25f, 0.f, 0.f, 0.f, 3599.99f};
    const std::vector<std::pair<std::string, std::function<void()>>> screens{
        {"main-menu", [&] { app->pushState<AppStateMainMenu>(gui, settings); }},
        {"level-select", [&] { app->pushState<AppStateLevelSelect>(gui, settings); }},
        {"options", [&] { app->pushState<AppStateOptions>(gui, settings); }},
        {"pause", [&] { app->pushState<AppStatePause>(gui, settings); }},
        {"hint",
         [&] {
             app->pushState<AppStateHint>(gui, settings,
                                          std::string(gui.strings.get(string_id::tutorial4)) + "\n\n" +
                                              gui.strings.get(string_id::tutorial1) + "\n\n" +
                                              gui.strings.get(string_id::tutorial5));
         }},
        {"level-end", [&] { app->pushState<AppStateLevelEnd>(gui, settings, 1, 5.5f); }},
    };
    // The smallest window, an old common one and a wide one on the desktop's DPI and on the
    // DPIs laptops report; on the desktop's also the size the game starts with on this display
    // and a wide one. One window per size and DPI: the DPI is read each time a screen is
    // built, so it changes without a new window.
    const std::vector<sf::Vector2u> windows{smallestWindow, {1024, 768}, {1280, 720}};
    const std::vector<std::pair<unsigned, std::vector<sf::Vector2u>>> displays{
        {96, {smallestWindow, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}}},
        {120, windows},
        {144, windows},
        {192, windows},
    };
    // The screens that fit over the DPIs and the three windows they share, the level select
    // counted once, fitting where it does with every pack.
    std::map<std::string, bool> fitting;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [dpi, sizes] : displays) {
        shownDpi = dpi;
        setDpiSource(&testDpi);
        for (const sf::Vector2u size : sizes) {
            resize(size);
            ASSERT_EQ(window.getRenderWindow().getSize(), size);
            const bool counted = std::find(windows.begin(), windows.end(), size) != windows.end();
            // What each screen (and each pack of the level select) drew at the scale before.
            std::map<std::string, std::pair<float, std::vector<DrawnText>>> previous;
            for (const float scale : uiScaleSteps()) {
                for (const auto& [name, open] : screens) {
                    SCOPED_TRACE(fmt::format("{} at {} in {}x{} at {} DPI", name, scale, size.x, size.y, dpi));
                    const std::string key = fmt::format("{} {:.1f} {}x{} {}", name, scale, size.x, size.y, dpi);
                    const auto check = [&](const std::string& shown) {
                        bool passed = false;
                        auto texts = checkScreen(shown, scale, dpi, passed);
                        if (counted) {
                            bool& fits = fitting.try_emplace(key, true).first->second;
                            fits = fits && passed;
                        }
                        const auto before = previous.find(shown);
                        if (before != previous.end()) {
                            expectNoTextSmaller(fmt::format("{} in {}x{} at {} DPI", shown, size.x, size.y, dpi),
                                                before->second.first, before->second.second, scale, texts);
                        }
                        previous[shown] = {scale, std::move(texts)};
                    };
                    setUiScale(scale);
                    // The same best times each time: the level end shows "new best" at every scale.
                    settings.save.times = times;
                    freshStack();
                    open();
                    check(name);
                    if (const auto tabs = find<ui::Tabs>("LevelSelectTabs")) {
                        for (std::size_t pack = 1; pack < tabs->getTabsCount(); ++pack) {
                            tabs->select(pack);
                            check(fmt::format("{}-pack-{}", name, pack + 1));
                        }
                    }
                }
            }
        }
    }
    const auto fit = std::count_if(fitting.begin(), fitting.end(), [](const auto& entry) { return entry.second; });
    // The App has the C++ streams; C's are the test's own.
    std::printf("[ fitting  ] %lld of %zu screens fit their windows of 800x600, 1024x768 and 1280x720 at 96, 120, "
                "144 and 192 DPI (the level select once, with every pack)\n",
                static_cast<long long>(fit), fitting.size());
    std::printf(
        "[ timing   ] every screen on four displays in three to five windows at every scale step: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
}

} // namespace
