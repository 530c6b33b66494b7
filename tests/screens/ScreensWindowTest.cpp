// The main menu, the level select and the options screen on the real assets:
// what they show, what their controls change, and how they leave.
#include "MenuTestSupport.hpp"

#include "game/AppMessage.hpp"
#include "game/LevelCatalogue.hpp"
#include "game/LevelConfig.hpp"
#include "game/tiled/FiniteMapModel.hpp"
#include "screens/AppStateLevelSelect.hpp"
#include "screens/AppStateMainMenu.hpp"
#include "screens/builders/MenuInput.hpp"
#include "ui/BoxLayout.hpp"
#include "ui/Button.hpp"
#include "ui/Grid.hpp"
#include "ui/Group.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/Tabs.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace menu_test;
using testing::ElementsAre;

// Level files named so that their sorted order is their number.
std::string levelName(std::size_t position)
{
    return fmt::format("level{:02}.json", position);
}

// A level card as the player sees it.
struct Card {
    ui::Panel::Ptr panel;
    std::string number;
    std::string time;
    ui::Button::Ptr play; // null on a card that is not open
};

class ScreensTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The asset folder holds no levels yet: 48 empty models stand in.
        for (std::size_t position = 1; position <= 48; ++position) {
            if (!gui.resources.has<tiled::FiniteMapModel>(levelName(position))) {
                ASSERT_TRUE(gui.resources.insert(levelName(position), tiled::FiniteMapModel{}));
            }
        }
        app->pushState<testing_support::BottomState>();
    }

    std::shared_ptr<ui::Panel> root() { return find<ui::Panel>("RootContainer"); }

    std::vector<Card> shownCards()
    {
        std::vector<Card> cards;
        const auto grid = findFirst<ui::Grid>(*root());
        for (const auto& widget : grid->getWidgets()) {
            Card card;
            card.panel = std::dynamic_pointer_cast<ui::Panel>(widget);
            const auto labels = findAll<ui::Label>(*card.panel);
            card.number = labels.at(0)->getText();
            card.time = labels.at(1)->getText();
            card.play = findFirst<ui::Button>(*card.panel);
            cards.push_back(card);
        }
        return cards;
    }

    void showPack(int text) { find<ui::Tabs>("LevelSelectTabs")->select(std::string(gui.strings.get(text))); }

    std::set<std::size_t> openCards()
    {
        std::set<std::size_t> open;
        for (int pack = 0; pack < 3; ++pack) {
            showPack(11 + pack);
            const auto cards = shownCards();
            EXPECT_EQ(cards.size(), 15u);
            for (std::size_t k = 0; k < cards.size(); ++k) {
                const bool yellow = cards[k].panel->getRenderer()->getBorderColor() == ui::Color(255, 236, 39);
                EXPECT_EQ(yellow, cards[k].play != nullptr) << "card " << cards[k].number;
                if (cards[k].play) {
                    open.insert(static_cast<std::size_t>(pack) * 15 + k);
                }
            }
        }
        return open;
    }

    std::string savedSettingsText()
    {
        std::ifstream in(dir.path() / "Tarnwick" / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// ---- Main menu ----

TEST_F(ScreensTest, MainMenuShowsLogoAndThreeButtonsAndIgnoresBack)
{
    app->pushState<AppStateMainMenu>(gui, settings);
    ASSERT_EQ(gui.gui.getWidgets().size(), 1u);
    const auto menuRoot = root();
    ASSERT_NE(menuRoot, nullptr);
    ASSERT_EQ(menuRoot->getWidgets().size(), 2u) << "logo and button column, no heading";
    EXPECT_EQ(childAt<ui::Panel>(*menuRoot, 0)->getSize().y, 93.f);
    std::vector<std::string> captions;
    for (const auto& button : findAll<ui::Button>(*menuRoot)) {
        captions.push_back(button->getText());
    }
    EXPECT_THAT(captions, ElementsAre("play", "options", "exit"));
    EXPECT_NE(find<ui::Button>("MainMenu_Button_Exit"), nullptr);
    EXPECT_EQ(gui.jukebox.music.getStatus(), sf::Music::Playing);

    tapKey(sf::Keyboard::Escape, [&] { handleMenuInput(*app, gui, settings.input, true); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u);

    screenshot("main-menu.png", [&] { drawMenu(gui); });
}

TEST_F(ScreensTest, MainMenuButtonsOpenTheScreensAndItRebuildsOnReturn)
{
    app->pushState<AppStateMainMenu>(gui, settings);
    const auto buttons = findAll<ui::Button>(*root());
    click(gui.gui, centreOf(*buttons[0]));
    EXPECT_EQ(app->stateCount(), 3u);
    EXPECT_NE(find<ui::Tabs>("LevelSelectTabs"), nullptr) << "the level select replaced the widgets";
    app->popState("");
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u);
    EXPECT_NE(find<ui::Button>("MainMenu_Button_Exit"), nullptr) << "rebuilt on return";

    // Options, a larger UI scale, back: the menu comes back with the new unit.
    click(gui.gui, centreOf(*findAll<ui::Button>(*root())[1]));
    EXPECT_EQ(app->stateCount(), 3u);
    setUiScale(1.5f);
    app->popState("");
    endFrame();
    EXPECT_EQ(childAt<ui::Panel>(*root(), 0)->getSize().y, 3.f * 46.f);

    click(gui.gui, centreOf(*find<ui::Button>("MainMenu_Button_Exit")));
    EXPECT_EQ(app->stateCount(), 2u) << "exit takes effect after the frame";
    endFrame();
    EXPECT_EQ(app->stateCount(), 0u);
}

// ---- Level select ----

TEST_F(ScreensTest, LevelsOpenAfterTheCardBeforeOrAboveHasATime)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, float>> times;
        std::set<std::size_t> open;
    };
    const std::vector<Case> cases{
        {"fresh settings", {}, {0, 15, 30}},
        {"time on card 0", {{0, 12.f}}, {0, 1, 5, 15, 30}},
        {"time on the end of row one", {{4, 12.f}}, {0, 5, 9, 15, 30}}, // 5 follows it, 9 is below it
        {"times on two cards of a row", {{0, 1.f}, {1, 2.f}}, {0, 1, 2, 5, 6, 15, 30}},
        {"other packs finished", {{14, 1.f}, {29, 1.f}, {44, 1.f}}, {0, 15, 30}},
        {"second pack opened", {{15, 3.f}, {20, 4.f}}, {0, 15, 16, 20, 21, 25, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.save.times.clear();
        for (const auto& [index, time] : c.times) {
            settings.save.times.resize(std::max(settings.save.times.size(), index + 1), 0.f);
            settings.save.times[index] = time;
        }
        app->pushState<AppStateLevelSelect>(gui, settings);
        EXPECT_EQ(openCards(), c.open);
        EXPECT_GE(settings.save.times.size(), 45u) << "showing a pack grows the table to its last card";
        app->popState("");
        endFrame();
    }
}

TEST_F(ScreensTest, CardsShowNumberTimeAndLockedState)
{
    settings.save.times = {61.5f, 0.f, 0.f, 0.f, 7.f}; // card 4 holds a time without being open
    app->pushState<AppStateLevelSelect>(gui, settings);
    const auto cards = shownCards();
    ASSERT_EQ(cards.size(), 15u);

    EXPECT_EQ(cards[0].number, "1");
    EXPECT_EQ(cards[0].time, "01:01.50");
    EXPECT_EQ(cards[0].panel->getRenderer()->getBackgroundColor(), ui::Color(255, 163, 0));
    EXPECT_EQ(cards[0].panel->getRenderer()->getBorders(), ui::Outline(2));
    EXPECT_EQ(cards[0].play->getText(), "play");

    EXPECT_EQ(cards[1].time, "--:--");
    EXPECT_EQ(cards[1].panel->getRenderer()->getBackgroundColor(), ui::Color(95, 87, 79));

    EXPECT_EQ(cards[4].time, "locked");
    EXPECT_EQ(cards[4].panel->getRenderer()->getBackgroundColor(), ui::Color(255, 163, 0));
    EXPECT_EQ(cards[4].panel->getRenderer()->getBorderColor(), ui::Color::Black);
    EXPECT_EQ(cards[4].play, nullptr);
    EXPECT_EQ(cards[2].time, "locked");

    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-forest.png"));
    showPack(12);
    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-city.png"));
    EXPECT_EQ(shownCards()[0].number, "16");
    showPack(13);
    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-forest.png"));
    EXPECT_EQ(shownCards()[14].number, "45");
}

TEST_F(ScreensTest, OneClickOnAnOpenCardStartsExactlyOneLevel)
{
    settings.save.times = {5.f};
    app->pushState<AppStateLevelSelect>(gui, settings);
    const std::size_t before = app->stateCount();
    auto cards = shownCards();

    click(gui.gui, cards[0].panel->getAbsolutePosition() + sf::Vector2f(10.f, 10.f)); // on the number
    EXPECT_EQ(app->stateCount(), before + 1);
    EXPECT_EQ(gui.jukebox.music.getStatus(), sf::Music::Playing);

    click(gui.gui, centreOf(*cards[1].play));
    EXPECT_EQ(app->stateCount(), before + 2) << "the button starts the level once, not the card as well";

    click(gui.gui, centreOf(*cards[2].panel));
    EXPECT_EQ(app->stateCount(), before + 2) << "a locked card starts nothing";
}

TEST_F(ScreensTest, LevelConfigFollowsTheCardsPack)
{
    std::vector<std::string> ids;
    for (std::size_t position = 1; position <= 48; ++position) {
        ids.push_back(levelName(position));
    }
    struct Case {
        std::size_t card;
        std::size_t position;
        const char* tileset;
        const char* background;
    };
    for (const auto& c : {Case{0, 11, "grass_tileset.png", "background-forest.png"},
                          Case{14, 18, "grass_tileset.png", "background-forest.png"},
                          Case{21, 33, "metal_tileset.png", "background-city.png"},
                          Case{30, 34, "grass_tileset.png", "background-forest.png"},
                          Case{31, 35, "metal_tileset.png", "background-city.png"},
                          Case{32, 36, "grass_tileset.png", "background-forest.png"}}) {
        const LevelConfig config = makeLevelConfig(ids, c.card);
        EXPECT_EQ(config.levelIndex, c.card);
        EXPECT_EQ(config.levelId, levelName(c.position)) << "card " << c.card;
        EXPECT_EQ(config.tileset, c.tileset) << "card " << c.card;
        EXPECT_EQ(config.background, c.background) << "card " << c.card;
        EXPECT_TRUE(config.showHint);
        EXPECT_THAT((std::vector<std::string_view>(ballSkins.begin(), ballSkins.end())),
                    testing::Contains(std::string_view(config.skin)));
    }
    std::set<std::uint64_t> offered(levelOrder.begin(), levelOrder.end());
    EXPECT_EQ(offered.size(), 45u);
    EXPECT_FALSE(offered.contains(4) || offered.contains(6) || offered.contains(7));
}

TEST_F(ScreensTest, MissingLevelFilesLeaveTheirCardsLocked)
{
    settings.save.times.assign(45, 10.f);
    std::vector<std::string> ids = gui.resources.getResourceIds<tiled::FiniteMapModel>().value();
    std::sort(ids.begin(), ids.end());
    ids.resize(10); // only the first ten positions are there
    AppStateLevelSelect screen(*app, gui, settings, ids);
    screen.buildLevelGrid(0, 5, 3);
    const auto cards = shownCards();
    ASSERT_EQ(cards.size(), 15u);
    EXPECT_NE(cards[1].play, nullptr) << "card 1 is position 1";
    EXPECT_EQ(cards[0].play, nullptr) << "card 0 is position 11";
    EXPECT_EQ(cards[0].time, "locked");
    EXPECT_EQ(cards[0].panel->getRenderer()->getBorderColor(), ui::Color::Black);
}

TEST_F(ScreensTest, ReturningToTheLevelSelectSavesAndRebuildsOrPassesTheMessageOn)
{
    app->pushState<AppStateLevelSelect>(gui, settings);
    showPack(12);
    app->pushState<testing_support::BottomState>(); // stands for the level
    settings.save.times[15] = 42.f;
    app->popState(messageText<PopIfNotLevelSelection>());
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u) << "consumed";
    EXPECT_THAT(savedSettingsText(), testing::HasSubstr("42.0"));
    EXPECT_EQ(find<ui::Tabs>("LevelSelectTabs")->getSelected(), "factory") << "the same pack comes back";
    EXPECT_EQ(shownCards()[0].time, "00:42.00");
    EXPECT_NE(shownCards()[1].play, nullptr);

    for (const std::string& message : {std::string(), messageText<RestartLevel>(), std::string("unknown")}) {
        std::filesystem::remove(dir.path() / "Tarnwick" / "settings.json");
        app->pushState<testing_support::BottomState>();
        app->popState(message);
        endFrame();
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "Tarnwick" / "settings.json"));
        EXPECT_EQ(app->stateCount(), 1u) << "the level select popped itself with '" << message << "'";
        app->pushState<AppStateLevelSelect>(gui, settings);
    }
}

TEST_F(ScreensTest, LevelSelectIsLeftWithBackOrTheBackButtonAtTheCursor)
{
    app->pushState<AppStateLevelSelect>(gui, settings);
    tapKey(sf::Keyboard::Escape, [&] { handleMenuInput(*app, gui, settings.input, false); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 1u);

    app->pushState<AppStateLevelSelect>(gui, settings);
    const auto back = findAll<ui::Button>(*root()).back();
    ASSERT_EQ(back->getText(), "back");
    pointAt(*back);
    tapButton(0, [&] { handleMenuInput(*app, gui, settings.input, false); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 1u);
}

TEST_F(ScreensTest, LevelSelectScreenshots)
{
    settings.save.times = {31.25f, 48.9f, 0.f, 0.f, 0.f, 75.02f};
    settings.save.times.resize(45, 0.f);
    settings.save.times[15] = 64.5f;
    app->pushState<AppStateLevelSelect>(gui, settings);
    const auto cards = shownCards();
    sf::Mouse::setPosition(sf::Vector2i(centreOf(*cards[6].play)), window.getRenderWindow());
    handleMenuInput(*app, gui, settings.input, false);
    screenshot("level-select-grasslands.png", [&] { drawMenu(gui); });
    showPack(12);
    screenshot("level-select-factory.png", [&] { drawMenu(gui); });
    showPack(13);
    screenshot("level-select-lost-levels.png", [&] { drawMenu(gui); });
}

} // namespace
