// The GUI building layer as widget trees: what each builder adds, where, and
// with which layout texts and colours, for the unit u = 31 and text size t = 12.
#include "MenuTestSupport.hpp"

#include "app/SettingsFile.hpp"
#include "screens/builders/ButtonListBuilder.hpp"
#include "screens/builders/FormBuilder.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/BoxLayout.hpp"
#include "ui/Group.hpp"
#include "ui/Slider.hpp"

#include <fmt/format.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace menu_test;
using testing::ElementsAre;

// Joins the two size layout expressions with " x ", so tests compare the layout formulas a builder
// wrote, such as "100% x 93", rather than the pixels they compute to.
std::string sizeText(const ui::Widget& widget)
{
    return widget.getSizeLayout().x.toString() + " x " + widget.getSizeLayout().y.toString();
}

// Joins the two position layout expressions with " , ", as sizeText does for sizes.
std::string positionText(const ui::Widget& widget)
{
    return widget.getPositionLayout().x.toString() + " , " + widget.getPositionLayout().y.toString();
}

// The cast truncates toward zero, so 75.9 gives "75"; the slider test passes this as its value
// text.
std::string formatInteger(float value)
{
    return std::to_string(static_cast<int>(value));
}

using Builders = MenuTest;

// At u = 31 the screen has four parts: a heading band three units high, a centred column, and two
// corner buttons inset by half a unit.
TEST_F(Builders, ScreenSkeletonPlacesHeadingContentAndCornerButtonsInCallOrder)
{
    auto content = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent);
    const auto layout = LayoutBuilder::create(texture("background-forest.png"))
                            .withHeading("select level", false)
                            .withContent(content)
                            .withBottomLeftButton(WidgetBuilder::createButton("back", [] {}))
                            .withBottomRightButton(WidgetBuilder::createButton("", [] {}));
    EXPECT_EQ(layout.unit(), 31u);
    EXPECT_EQ(layout.doubleUnit(), 62u);
    // 31 / 2 truncates to 15, so the half-unit margins below are 15 and not 15.5.
    EXPECT_EQ(layout.halfUnit(), 15u);
    EXPECT_EQ(layout.tripleUnit(), 93u);
    // Sizes and positions are checked after installing the root, because layout formulas like
    // percentages need a parent to compute.
    setRootContainer(gui, layout.getRoot());

    const auto root = layout.getRoot();
    EXPECT_EQ(root->getSize(), sf::Vector2f(windowWidth, windowHeight));
    EXPECT_TRUE(root->getRenderer()->getTextureBackground());
    // Children follow the builder calls: heading, content column, bottom-left corner, bottom-right
    // corner.
    ASSERT_EQ(root->getWidgets().size(), 4u);

    const auto heading = childAt<ui::Group>(*root, 0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(sizeText(*heading), "100% x 93");
    const auto title = childAt<ui::Label>(*heading, 0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "select level");
    // 48 is four times the text size of 12.
    EXPECT_EQ(title->getTextSize(), 48u);
    EXPECT_EQ(title->getHorizontalAlignment(), ui::Label::HorizontalAlignment::Center);

    const auto column = childAt<ui::Group>(*root, 1);
    ASSERT_NE(column, nullptr);
    // The column height is the window height less the 93-pixel heading band, two units (62) for
    // the corner row and a half unit (15) of margin.
    EXPECT_EQ(sizeText(*column), "70% x 100% - 93 - 62 - 15");
    EXPECT_EQ(positionText(*column), "parent.width / 2 - width / 2 , 93");
    EXPECT_EQ(column->getPosition().y, 93.f);
    EXPECT_EQ(column->getSize().y, windowHeight - 93.f - 62.f - 15.f);
    // The content is looked up by name inside the column, so the builder must have given it that
    // name when wrapping it.
    EXPECT_EQ(column->get("DefaultLayoutContentPanel"), content);

    const auto left = childAt<ui::Panel>(*root, 2);
    const auto right = childAt<ui::Panel>(*root, 3);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(positionText(*left), "15 , parent.height - height - 15");
    EXPECT_EQ(positionText(*right), "parent.width - width - 15 , parent.height - height - 15");
    // 124 is four units of 31, and 37.2 is 1.2 units.
    EXPECT_EQ(left->getSize().x, 124.f);
    EXPECT_FLOAT_EQ(left->getSize().y, 37.2f);
    EXPECT_EQ(right->getSize(), sf::Vector2f(31.f, 31.f)) << "a button without a caption gets a square unit";
    EXPECT_EQ(left->getRenderer()->getBackgroundColor(), ui::Color::Transparent);
    const auto back = childAt<ui::Button>(*left, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getSize(), left->getSize()) << "the button fills its corner";

    // Installing another root leaves exactly one top-level widget.
    setRootContainer(gui, LayoutBuilder::create(texture("background-city.png")).getRoot());
    // The window GUI holds one top-level widget, named "RootContainer", after a second root
    // replaces the first.
    ASSERT_EQ(gui.gui.getWidgets().size(), 1u);
    EXPECT_EQ(gui.gui.getWidgets()[0]->getWidgetName(), "RootContainer");
}

// A logo panel is three units (93) high, and its width keeps the texture's aspect ratio.
TEST_F(Builders, LogoKeepsItsAspectRatioInTheTopBand)
{
    const sf::Texture& logo = texture("title.png");
    const auto root = LayoutBuilder::create(texture("background-trees.png")).withLogo(logo).getRoot();
    setRootContainer(gui, root);
    ASSERT_EQ(root->getWidgets().size(), 1u);
    const auto panel = childAt<ui::Panel>(*root, 0);
    // Integer arithmetic truncates, as the builder is expected to: width = 93 × texture width /
    // texture height.
    const unsigned expectedWidth = 93u * logo.getSize().x / logo.getSize().y;
    EXPECT_EQ(panel->getSize(), sf::Vector2f(static_cast<float>(expectedWidth), 93.f));
    EXPECT_EQ(positionText(*panel), "parent.width / 2 - width / 2 , 0%");
    EXPECT_TRUE(panel->getRenderer()->getTextureBackground());

    // A 4 × 1 texture gives a known ratio: 93 × 4 / 1 = 372.
    sf::Texture flat;
    ASSERT_TRUE(flat.create(4, 1));
    // Here the logo texture serves only as background, and the flat texture is the logo.
    const auto same = LayoutBuilder::create(logo).withLogo(flat);
    EXPECT_EQ(same.getRoot()->getWidgets().size(), 1u) << "4 x 1 keeps its ratio: 372 x 93";
    EXPECT_EQ(childAt<ui::Panel>(*same.getRoot(), 0)->getSize(), sf::Vector2f(372.f, 93.f));
}

// A centred list is half the panel wide at a quarter in. It is pinned to the panel's bottom edge
// and its gaps equal the text size.
TEST_F(Builders, ButtonListIsACentredColumnStandingOnThePanelBottom)
{
    std::vector<std::string> clicks;
    ButtonListBuilder list;
    list.addButton(
            "play", [&] { clicks.push_back("play"); }, "")
        .addButton(
            "options", [&] { clicks.push_back("options"); }, "")
        .addButton(
            "exit", [&] { clicks.push_back("exit"); }, "MainMenu_Button_Exit");
    const auto panel = list.build(ButtonListAlignment::Center);
    const auto root = LayoutBuilder::create(texture("background-trees.png")).withContent(panel).getRoot();
    setRootContainer(gui, root);

    EXPECT_EQ(panel->getRenderer()->getBackgroundColor(), ui::Color::Transparent);
    const auto column = childAt<ui::GrowVerticalLayout>(*panel, 0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getSizeLayout().x.toString(), "50%");
    // max(0, ...) stands the column on the panel bottom but never lets its top rise above the
    // panel.
    EXPECT_EQ(positionText(*column), "25% , max(0, parent.height - height)");
    // The column's bottom edge meets the panel's bottom edge exactly.
    EXPECT_FLOAT_EQ(column->getPosition().y + column->getSize().y, panel->getSize().y);
    EXPECT_FLOAT_EQ(column->getRenderer()->getSpaceBetweenWidgets(), 12.f);

    const auto buttons = childrenOfType<ui::Button>(*column);
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<std::string> captions;
    for (const auto& button : buttons) {
        captions.push_back(button->getText());
        // 46.5 is 1.5 units of 31, and the text size 18 is 1.5 × 12.
        EXPECT_FLOAT_EQ(button->getSize().y, 46.5f);
        EXPECT_EQ(button->getTextSize(), 18u);
    }
    EXPECT_THAT(captions, ElementsAre("play", "options", "exit"));
    // An empty name leaves the widget unnamed, while a non-empty name makes it findable through
    // the GUI.
    EXPECT_EQ(buttons[0]->getWidgetName(), "");
    EXPECT_EQ(gui.gui.get("MainMenu_Button_Exit"), buttons[2]);
    // Button pitch is one button height plus one gap: 46.5 + 12 = 58.5.
    EXPECT_FLOAT_EQ(buttons[1]->getPosition().y - buttons[0]->getPosition().y, 46.5f + 12.f);

    // Left puts the column at 0% and Right at 50%. The out-of-range value 7 gets the same "50%" as
    // Right.
    for (const auto& [alignment, x] : {std::pair{ButtonListAlignment::Left, "0%"},
                                       {ButtonListAlignment::Right, "50%"},
                                       {static_cast<ButtonListAlignment>(7), "50%"}}) {
        const auto other = ButtonListBuilder{}
                               .addButton(
                                   "a", [] {}, "")
                               .build(alignment);
        EXPECT_EQ(childAt<ui::Widget>(*other, 0)->getPositionLayout().x.toString(), x);
    }
}

// A list taller than its panel has its top clamped to zero and becomes reachable by scrolling.
TEST_F(Builders, ButtonListTallerThanItsPanelStartsAtTheTopAndScrolls)
{
    // Five buttons in a small window at a large UI scale: none may sit above
    // the panel where nothing can reach it.
    ButtonListBuilder list;
    for (const char* caption : {"resume game", "restart level", "level selection", "options", "exit"}) {
        list.addButton(
            caption, [] {}, "");
    }
    const auto panel = list.build(ButtonListAlignment::Center);
    const auto root = LayoutBuilder::create(texture("background-trees.png")).withContent(panel).getRoot();
    setRootContainer(gui, root);
    // At u = 31, five buttons of 46.5 with four gaps of 12 take 280.5 pixels, more than this
    // 200-pixel panel.
    panel->setSize("100%", "200");

    const auto column = childAt<ui::GrowVerticalLayout>(*panel, 0);
    ASSERT_NE(column, nullptr);
    ASSERT_GT(column->getSize().y, panel->getSize().y);
    // Here parent.height - height is negative, so max(0, ...) puts the column at the top.
    EXPECT_FLOAT_EQ(column->getPosition().y, 0.f);
    EXPECT_TRUE(panel->isVerticalScrollbarShown());
    // A huge value clamps to the largest scroll, which is the overflow: column height minus panel
    // height.
    panel->setVerticalScrollbarValue(1e6f);
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), column->getSize().y - panel->getSize().y)
        << "scrolling reaches the last button";
}

TEST_F(Builders, AScreenThatDoesNotFitIsBuiltWholeAsAtTheLargestSmallerScaleAtWhichItFits)
{
    // The pause screen in this 1024x768 window: at 2.0 its five buttons need
    // 5 x 93 + 4 x 48 = 657 pixels of a column of 427; at 1.0 they fit as they are.
    ButtonListBuilder list;
    for (const char* caption : {"resume game", "restart level", "level selection", "options", "exit"}) {
        list.addButton(
            caption, [] {}, "");
    }
    // Each attempt of buildFittedScreen calls build, so scales records every scale tried, in
    // order.
    std::vector<float> scales;
    const auto build = [&] {
        scales.push_back(getEffectiveUiScale());
        const auto layout = LayoutBuilder::create(texture("background-trees.png"))
                                .withHeading("game paused", false)
                                .withContent(list.build(ButtonListAlignment::Center))
                                .withBottomLeftButton(WidgetBuilder::createButton("back", [] {}));
        setRootContainer(gui, layout.getRoot());
    };
    for (const auto& [scale, shrinks] : {std::pair{1.f, false}, {2.f, true}}) {
        SCOPED_TRACE(scale);
        setUiScale(scale);
        // Taken before fitting, to prove afterwards that any reduced scale lasted only during the
        // build.
        const unsigned ownUnit = getTitleBarHeight();
        scales.clear();
        // Returns the scale at which the screen finally left in the GUI was built.
        const float built = buildFittedScreen(gui, build);
        ASSERT_FALSE(scales.empty());
        EXPECT_EQ(scales.front(), scale) << "tried at the player's scale first";
        EXPECT_EQ(built < scale, shrinks);
        EXPECT_EQ(scales.back(), built) << "the GUI holds the screen built at that scale";
        EXPECT_TRUE(screenFits(gui));
        EXPECT_EQ(getTitleBarHeight(), ownUnit) << "the smaller scale ends with the build";

        // Heading, buttons and the corner button alike have the sizes of that scale.
        unsigned unit = 0;
        unsigned text = 0;
        {
            // Unit and text size are read while a ScaleLimit at the built scale is alive. The
            // braces end it before the checks below.
            const ScaleLimit limit(built);
            unit = getTitleBarHeight();
            text = getDefaultTextSize();
        }
        const auto root = gui.gui.get<ui::Panel>(LayoutBuilder::rootName);
        ASSERT_NE(root, nullptr);
        // The heading is four text sizes, as at the default scale (48 = 4 × 12).
        EXPECT_EQ(findFirst<ui::Label>(*root)->getTextSize(), 4 * text) << "the heading";
        const auto buttons = findAll<ui::Button>(*root);
        // Five list buttons plus the corner "back" button, in tree order.
        ASSERT_EQ(buttons.size(), 6u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(buttons[i]->getSize().y, 1.5f * static_cast<float>(unit));
            // The list text size is 1.5 × text, truncated by the cast.
            EXPECT_EQ(buttons[i]->getTextSize(), static_cast<unsigned>(1.5f * static_cast<float>(text)));
        }
        EXPECT_EQ(buttons[5]->getText(), "back");
        EXPECT_EQ(buttons[5]->getTextSize(), text);
        if (shrinks) {
            // A limit just above the built scale, followed by a fresh build, must overflow. That
            // shows no larger scale would have fitted.
            const ScaleLimit larger(built + 0.01f);
            build();
            EXPECT_FALSE(screenFits(gui)) << built << " is not the largest scale that fits";
        }
    }
}

// A fake fit test accepts only scales inside each run. For every player scale across the slider,
// the scale found is compared with the expected one.
TEST_F(Builders, AScreenThatFitsOverARunOfScalesIsBuiltAtTheLargestOfItNotAboveThePlayersScale)
{
    // Below the run, fixed borders take the room: the screen does not fit there either, as
    // a menu on a display of 144 DPI in an 800x600 window fits from 0.47 to 0.87 only.
    struct Run {
        // Lowest scale at which the screen fits.
        float lowest;
        // Highest scale at which the screen fits.
        float highest;
    };
    for (const Run run : {Run{0.47f, 0.87f}, Run{0.2f, 1.45f}, Run{1.3f, 1.6f}, Run{0.36f, 0.66f}}) {
        float previous = 0.f;
        for (int step = 0; step <= 10; ++step) {
            // Player scales start at the slider's lowest value and rise by one slider step, eleven
            // in all.
            const float own = uiScaleRange.lowest + static_cast<float>(step) * uiScaleStep;
            SCOPED_TRACE(fmt::format("run {:.2f} to {:.2f}, scale {:.1f}", run.lowest, run.highest, own));
            setUiScale(own);
            std::vector<float> tried;
            // The build only records the effective scale. The predicate then judges that last
            // scale, with 0.005 of tolerance on each side of the run.
            const float built = buildFittedScreen(
                gui, [&] { tried.push_back(getEffectiveUiScale()); },
                [&] { return tried.back() > run.lowest - 0.005f && tried.back() < run.highest + 0.005f; });
            // Where no scale up to the player's fits, the screen is built at the player's.
            const float expected = own < run.lowest - 0.005f ? own : std::min(own, run.highest);
            EXPECT_NEAR(built, expected, 1e-4f);
            ASSERT_FALSE(tried.empty());
            EXPECT_EQ(tried.back(), built) << "the GUI holds the screen built at that scale";
            EXPECT_LE(*std::max_element(tried.begin(), tried.end()), own) << "never built above the player's scale";
            // Bounds the search cost: at most 26 builds per player scale.
            EXPECT_LE(tried.size(), 26u) << "a step of the slider at a time, then halving one step";
            // Results are monotone in the player's scale across each run.
            EXPECT_GE(built, previous) << "a larger scale never ends smaller";
            previous = built;
        }
    }
}

TEST_F(Builders, AScreenDoesNotFitWhereSomethingScrollsOverflowsItsColumnOrDrawsATextSmaller)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ui::Widget>()> content;
        bool fits;
    };
    // The label has relative size 1 inside a box of the given height. At "6" the box is lower than
    // the 12-pixel text, so the label is drawn smaller.
    const auto labelIn = [](const char* height) {
        auto box = WidgetBuilder::createPanel({"100%", height}, ui::Color::Transparent);
        box->add(WidgetBuilder::createLabel("select level", 1, true));
        return box;
    };
    const std::vector<Case> cases{
        {"a label with room", [&] { return labelIn("31"); }, true},
        {"a label drawn smaller in a low box", [&] { return labelIn("6"); }, false},
        {"content taller than the column",
         [] {
             return WidgetBuilder::createPanel({"100%", "2000"}, ui::Color::Transparent);
         },
         false},
        {"a panel that must be scrolled",
         [] {
             auto panel = WidgetBuilder::createScrollablePanel({"100%", "100%"}, ui::Color::Transparent);
             panel->add(WidgetBuilder::createPanel({"10", "2000"}, ui::Color::Transparent));
             return panel;
         },
         false},
    };
    // Each case installs its own root before screenFits judges it, so no case sees another's
    // widgets.
    for (const Case& c : cases) {
        setRootContainer(gui,
                         LayoutBuilder::create(texture("background-trees.png")).withContent(c.content()).getRoot());
        EXPECT_EQ(screenFits(gui), c.fits) << c.what;
    }
}

TEST_F(Builders, TheHeadingBandGrowsToHoldItsHeadingWhereTheTextOutgrowsThreeUnits)
{
    // At this scale the unit is 62, and the heading text below comes out at 192 pixels, taller
    // than a band of three units (186).
    setUiScale(2.f);
    const auto root = LayoutBuilder::create(texture("background-forest.png"))
                          .withHeading("select level", false)
                          .withContent(WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent))
                          .getRoot();
    setRootContainer(gui, root);
    const auto band = childAt<ui::Group>(*root, 0);
    const auto title = childAt<ui::Label>(*band, 0);
    ASSERT_TRUE(band && title);
    EXPECT_EQ(title->getTextSize(), 192u);
    EXPECT_GT(band->getSize().y, 186.f) << "more than three units of 62";
    // A share of 1 means the label shows its text at full size and is not scaled down to fit.
    EXPECT_EQ(title->getShownTextShare(), 1.f) << "the heading is drawn at its size";
    // The column follows the grown band rather than a fixed three units.
    EXPECT_EQ(childAt<ui::Group>(*root, 1)->getPosition().y, band->getSize().y) << "the column starts below the band";
}
TEST_F(Builders, FactoriesSetLookAndStateWithoutCallingTheirHandlers)
{
    int calls = 0;
    const auto label = WidgetBuilder::createLabel("hello", 1.5f, false);
    // Relative size 1.5 on text size 12 gives 18.
    EXPECT_EQ(label->getTextSize(), 18u);
    EXPECT_EQ(label->getRenderer()->getTextColor(), ui::Color::White);
    EXPECT_EQ(label->getRenderer()->getTextOutlineColor(), ui::Color::Black);
    EXPECT_EQ(label->getRenderer()->getTextOutlineThickness(), 1.f);
    EXPECT_EQ(label->getHorizontalAlignment(), ui::Label::HorizontalAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), ui::Label::VerticalAlignment::Center);

    const auto box = WidgetBuilder::createCheckbox(true, [&](bool) { ++calls; });
    EXPECT_TRUE(box->isChecked());
    // The checkbox is square, with its width taken from its own height, which is the parent's
    // height.
    EXPECT_EQ(sizeText(*box), "height x parent.height");

    const auto tabs = WidgetBuilder::createTabs({"A", "B", "C"}, [&](const ui::String&) { ++calls; });
    EXPECT_EQ(tabs->getSelected(), "A");
    EXPECT_EQ(tabs->getTabsCount(), 3u);

    // 99 is a sentinel: if it survives construction, building the combo box did not call the
    // handler.
    std::size_t chosen = 99;
    const auto combo =
        WidgetBuilder::createComboBox({"800x600", "1024x768"}, "1024x768", [&](std::size_t index) { chosen = index; });
    EXPECT_EQ(combo->getSelectedItem(), "1024x768");
    EXPECT_EQ(chosen, 99u);
    EXPECT_EQ(calls, 0);
    // Selecting by index afterwards does reach the handler, with index 0.
    combo->setSelectedItemByIndex(0);
    EXPECT_EQ(chosen, 0u);
    // An empty item list with a selection that is not in it must still build.
    EXPECT_NO_THROW(WidgetBuilder::createComboBox({}, "1024x768", [](std::size_t) {}))
        << "a system without fullscreen modes still gets a box";

    const auto row = WidgetBuilder::createRowPanel(ui::Color::Transparent);
    // A row panel is one unit (31) high.
    EXPECT_EQ(sizeText(*row), "100% x 31");
    const auto line = WidgetBuilder::createSeparator();
    // The separator sits just above the middle of its holder, at 49%.
    EXPECT_EQ(positionText(*line), "0% , 49%");
    const auto tip = WidgetBuilder::createTooltip("tip");
    EXPECT_EQ(tip->getRenderer()->getBackgroundColor(), ui::Color::White);
    EXPECT_EQ(tip->getRenderer()->getBorderColor(), ui::Color::Black);
    EXPECT_EQ(tip->getRenderer()->getBorders(), ui::Outline(1));
    // A tooltip uses the plain text size of 12.
    EXPECT_EQ(tip->getTextSize(), 12u);

    // The options set the widget's name and disable it at creation.
    const auto disabled = WidgetBuilder::createButton("x", [] {}, {.name = "Named", .enabled = false});
    EXPECT_FALSE(disabled->isEnabled());
    const auto holder = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent);
    holder->add(disabled);
    setRootContainer(gui, holder);
    EXPECT_EQ(gui.gui.get("Named"), disabled);
    const auto menuButton = WidgetBuilder::createMenuButton("m", [] {});
    // A menu button fills the width and is 1.5 units (46.5) high.
    EXPECT_EQ(sizeText(*menuButton), "100% x 46.5");
}

TEST_F(Builders, TabbedPanelStacksTheStripOverTheContent)
{
    auto content = WidgetBuilder::createPanel({"100%", "100%"}, ui::Color::Transparent);
    const WidgetOptions contentOptions{.name = "Content", .enabled = true};
    const auto tabbed = WidgetBuilder::createTabbedPanel(
        {WidgetBuilder::createTabs({"A", "B"}, [](const ui::String&) {}), content, contentOptions});
    ASSERT_EQ(tabbed->getWidgets().size(), 2u);
    const auto holder = childAt<ui::Panel>(*tabbed, 1);
    // The holder takes the height left below the one-unit strip.
    EXPECT_EQ(holder->getSizeLayout().y.toString(), "100% - 31.000000");
    EXPECT_EQ(positionText(*holder), "0% , 31");
    EXPECT_EQ(content->getWidgetName(), "Content");
    EXPECT_EQ(childAt<ui::Widget>(*holder, 0), content);
}

TEST_F(Builders, SliderShowsItsValueInALabelFoundByAGeneratedName)
{
    std::vector<std::string> seen;
    SliderProperties volume{formatInteger, 0.f, 100.f, 1.f};
    const auto root = WidgetBuilder::createPanel({"400", "31"}, ui::Color::Transparent);
    setRootContainer(gui, root);
    // Captured by reference and assigned after createSlider returns. The handler reads it only
    // when called, which the test checks happens only after setValue.
    std::shared_ptr<ui::Label> valueLabel;
    const auto panel = WidgetBuilder::createSlider(
        50.f, [&](float value) { seen.push_back(valueLabel->getText() + "@" + formatInteger(value)); }, gui, volume);
    root->add(panel);

    // After building, no widget named "DummyLabel" is left in the GUI.
    EXPECT_EQ(gui.gui.get("DummyLabel"), nullptr);
    ASSERT_EQ(panel->getWidgets().size(), 2u);
    valueLabel = childAt<ui::Label>(*panel, 0);
    const auto slider = childAt<ui::Slider>(*panel, 1);
    ASSERT_TRUE(valueLabel && slider);
    const std::string name = valueLabel->getWidgetName();
    // Each value label gets a generated name of 16 alphanumeric characters, so several sliders on
    // one screen do not clash.
    EXPECT_EQ(name.size(), 16u);
    EXPECT_TRUE(
        std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_EQ(valueLabel->getText(), "50");
    EXPECT_TRUE(seen.empty());

    // An auto-sized label showing "100" gives the reference width for the value label.
    const auto measure = WidgetBuilder::createLabel("100", 1, true);
    measure->setAutoSize(true);
    gui.gui.add(measure);
    EXPECT_FLOAT_EQ(valueLabel->getSize().x, measure->getSize().x) << "as wide as the widest value";
    // The value label ends at the panel's right edge (400). The slider starts 8 in and leaves 8
    // more before the label, hence the 16.
    EXPECT_FLOAT_EQ(valueLabel->getPosition().x + valueLabel->getSize().x, 400.f);
    EXPECT_FLOAT_EQ(slider->getPosition().x, 8.f);
    EXPECT_FLOAT_EQ(slider->getSize().x, 400.f - 16.f - valueLabel->getSize().x);
    gui.gui.remove(measure);

    slider->setValue(75.f);
    // When the handler runs, the label already shows the new value, so "75@75" and not "50@75".
    EXPECT_THAT(seen, ElementsAre("75@75")) << "the label changes before the caller hears of the value";

    // Two more sliders shown beside it get names of their own.
    std::set<std::string> names{name};
    for (int i = 0; i < 2; ++i) {
        const auto other =
            WidgetBuilder::createSlider(1.f, [](float) {}, gui, volume, {.name = std::nullopt, .enabled = false});
        names.insert(other->getWidgets()[0]->getWidgetName());
        EXPECT_FALSE(other->getWidgets()[1]->isEnabled()) << "options apply to the slider";
    }
    EXPECT_EQ(names.size(), 3u);

    // A slider whose label has gone still reports its value.
    root->remove(panel);
    slider->setValue(10.f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Builders, FormRowsAreOneUnitHighWithTheControlOnTheRight)
{
    const auto a = WidgetBuilder::createCheckbox(false, [](bool) {});
    const auto b = WidgetBuilder::createCheckbox(false, [](bool) {});
    const auto c = WidgetBuilder::createCheckbox(false, [](bool) {});
    const auto d = WidgetBuilder::createCheckbox(false, [](bool) {});
    d->setEnabled(false);
    const auto e = WidgetBuilder::createCheckbox(false, [](bool) {});
    const auto apply = WidgetBuilder::createButton("apply", [] {});
    // Five control rows with a separator between the third and fourth; the fourth row also carries
    // a button.
    const auto form = FormBuilder{}
                          .addRow("first", a)
                          .addRow("second", b, {.disabled = true, .centredLabel = false, .tooltip = std::nullopt})
                          .addRow("third", c, {.disabled = false, .centredLabel = true, .tooltip = "explains"})
                          .addSeparator()
                          .addRowWithButton("fourth", d, apply)
                          .addRow("fifth", e)
                          .build();
    const auto holder = WidgetBuilder::createPanel({"600", "400"}, ui::Color::Transparent);
    holder->add(form);
    setRootContainer(gui, holder);

    // The form has 10 pixels of padding whether or not it has rows, as the empty form below also
    // shows.
    EXPECT_EQ(form->getRenderer()->getPadding(), ui::Outline(10));
    // Six children: five control rows plus the separator row.
    ASSERT_EQ(form->getWidgets().size(), 6u);
    for (const auto& row : form->getWidgets()) {
        EXPECT_EQ(row->getSize().y, 31.f);
    }
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(d->isEnabled()) << "a row with a button leaves the control as it was";

    const auto first = childAt<ui::Panel>(*form, 0);
    EXPECT_EQ(childAt<ui::Label>(*first, 0)->getHorizontalAlignment(), ui::Label::HorizontalAlignment::Left);
    EXPECT_EQ(first->getToolTip(), nullptr);
    const auto controlHolder = childAt<ui::Panel>(*first, 1);
    // By default the control takes the right 40% of its row, starting at 60%.
    EXPECT_EQ(sizeText(*controlHolder) + " at " + positionText(*controlHolder), "40% x 100% at 60% , 0%");

    const auto third = childAt<ui::Panel>(*form, 2);
    EXPECT_EQ(childAt<ui::Label>(*third, 0)->getHorizontalAlignment(), ui::Label::HorizontalAlignment::Center);
    const auto tip = std::dynamic_pointer_cast<ui::Label>(third->getToolTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getText(), "explains");

    const auto separator = childAt<ui::Panel>(*form, 3);
    const auto line = childAt<ui::SeparatorLine>(*separator, 0);
    ASSERT_NE(line, nullptr);
    // The separator line sits at 49% of a 31-pixel row.
    EXPECT_FLOAT_EQ(line->getPosition().y, 31.f * 0.49f);

    const auto withButton = childAt<ui::Panel>(*form, 4);
    ASSERT_EQ(withButton->getWidgets().size(), 3u);
    const auto narrow = childAt<ui::Panel>(*withButton, 1);
    const auto buttonHolder = childAt<ui::Panel>(*withButton, 2);
    // With a button, the control narrows to 25%. The button holder takes 11% at 87%, 90% high and
    // 5% down, which leaves it centred vertically.
    EXPECT_EQ(sizeText(*narrow) + " at " + positionText(*narrow), "25% x 100% at 60% , 0%");
    EXPECT_EQ(sizeText(*buttonHolder) + " at " + positionText(*buttonHolder), "11% x 90% at 87% , 5%");
    EXPECT_EQ(childAt<ui::Widget>(*buttonHolder, 0), apply);

    const auto empty = FormBuilder{}.build();
    EXPECT_TRUE(empty->getWidgets().empty());
    EXPECT_EQ(empty->getRenderer()->getPadding(), ui::Outline(10));
}

// A screen that only takes menu input, to drive handleMenuInput.
struct MenuInputTest : MenuTest {
    // Counts the button's handler calls.
    int clicks = 0;
    ui::Button::Ptr button;

    // A 200 × 60 holder at (300, 300) containing one button becomes the only root.
    void SetUp() override
    {
        MenuTest::SetUp();
        button = WidgetBuilder::createButton("press", [this] { ++clicks; });
        const auto holder = WidgetBuilder::createPanel({"200", "60"}, ui::Color::Transparent);
        holder->setPosition("300", "300");
        holder->add(button);
        setRootContainer(gui, holder);
    }

    // One pass of menu input. disableBack tells handleMenuInput to ignore Back during that pass.
    void step(bool disableBack) { handleMenuInput(*app, gui, settings.input, disableBack); }
};

TEST_F(MenuInputTest, ConfirmClicksOnceAtTheCursor)
{
    pointAt(*button);
    step(false);
    // (400, 330) is the centre of the 200 × 60 holder at (300, 300).
    EXPECT_EQ(gui.cursor.getPosition(), sf::Vector2f(400.f, 330.f));

    // Joystick button 0 acts as Confirm here. Held across three passes, it must click only on the
    // press.
    pad.joystickButtons.insert(0);
    step(false);
    step(false);
    step(false);
    EXPECT_EQ(clicks, 1) << "held down, Confirm does not fire again";
    // A pass with the button released, so the next tap counts as a new press.
    pad.joystickButtons.clear();
    step(false);
    tapButton(0, [&] { step(false); });
    EXPECT_EQ(clicks, 2);

    // Away from the button Confirm clicks nothing.
    sf::Mouse::setPosition({20, 20}, window.getRenderWindow());
    tapButton(0, [&] { step(false); });
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuInputTest, WidgetsThatAppearUnderARestingPointerAreHovered)
{
    pointAt(*button);
    step(false);
    step(false);
    ASSERT_TRUE(button->isMouseHovering());

    // A new screen (or tab) put where the pointer rests, which does not move.
    const auto other = WidgetBuilder::createButton("other", [] {});
    const auto holder = WidgetBuilder::createPanel({"200", "60"}, ui::Color::Transparent);
    holder->setPosition("300", "300");
    holder->add(other);
    // The replacement root lies under the resting pointer. One pass must hover it without any
    // mouse movement.
    setRootContainer(gui, holder);
    step(false);
    EXPECT_TRUE(other->isMouseHovering());
}

TEST_F(MenuInputTest, BackLeavesOnlyWhereItIsEnabled)
{
    app->pushState<testing_support::BottomState>();
    app->pushState<testing_support::BottomState>();

    // With Back disabled, Escape pops nothing and both states remain.
    tapKey(sf::Keyboard::Escape, [&] { step(true); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u);

    // Escape held over two passes pops a single state.
    pad.keys.insert(sf::Keyboard::Escape);
    step(false);
    step(false);
    endFrame();
    EXPECT_EQ(app->stateCount(), 1u) << "once per press";

    // Confirm and Back in one frame: only the click.
    pad.keys.clear();
    step(false);
    pointAt(*button);
    pad.keys.insert(sf::Keyboard::Escape);
    pad.joystickButtons.insert(0);
    // Confirm and Back pressed in the same pass: Confirm wins and the stack keeps its one state.
    step(false);
    endFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app->stateCount(), 1u);
    // Escape is still held, so this pass takes it as Back and pops the last state.
    step(false);
    endFrame();
    EXPECT_EQ(app->stateCount(), 0u) << "the Back still held is seen in the next frame";
}

} // namespace
