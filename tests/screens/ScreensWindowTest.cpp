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
    // Positions are zero-padded to two digits, so position 3 gives "level03.json" and a plain
    // string sort keeps numeric order up to 99.
    return fmt::format("level{:02}.json", position);
}

// The last position a card offers.
const std::size_t lastOfferedPosition = *std::max_element(levelOrder.begin(), levelOrder.end());

// A level card as the player sees it.
struct Card {
    // The card's panel, with its two labels read as the shown number and time.
    ui::Panel::Ptr panel;
    std::string number;
    std::string time;
    ui::Button::Ptr play; // null on a card that is not open
};

// Every screen is pushed over a bottom state, so counts read 1 for the bottom state alone, 2 with
// one screen and 3 with a screen on top of it.
class ScreensTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        app->pushState<testing_support::BottomState>();
    }

    std::shared_ptr<ui::Panel> root() { return find<ui::Panel>("RootContainer"); }

    // Reads the cards of the pack on show from the grid's children in order: label 0 is the
    // number, label 1 the time, and the play button is null when the card has none.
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

    void showPack(const LevelPack& pack)
    {
        // Tabs are selected by their caption, the pack's string id looked up in the loaded
        // strings.
        find<ui::Tabs>("LevelSelectTabs")->select(std::string(gui.strings.get(pack.caption)));
    }

    // Shows every pack in turn and collects the global index (the pack's first card plus its place
    // in the grid) of each open card.
    std::set<std::size_t> openCards()
    {
        std::set<std::size_t> open;
        for (const LevelPack& pack : levelPacks) {
            showPack(pack);
            const auto cards = shownCards();
            EXPECT_EQ(cards.size(), packSize);
            for (std::size_t k = 0; k < cards.size(); ++k) {
                // Only an open card has a yellow border, and each open card also has a play
                // button; the two must agree.
                const bool yellow = cards[k].panel->getRenderer()->getBorderColor() == ui::Color(255, 236, 39);
                EXPECT_EQ(yellow, cards[k].play != nullptr) << "card " << cards[k].number;
                if (cards[k].play) {
                    open.insert(pack.firstCard + k);
                }
            }
        }
        return open;
    }

    std::string savedSettingsText()
    {
        // SetUp points XDG_CONFIG_HOME at the temporary folder, so the settings file is looked for
        // there.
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
    // The logo panel is three units of 31 px high at scale 1.
    EXPECT_EQ(childAt<ui::Panel>(*menuRoot, 0)->getSize().y, 93.f);
    std::vector<std::string> captions;
    for (const auto& button : findAll<ui::Button>(*menuRoot)) {
        captions.push_back(button->getText());
    }
    EXPECT_THAT(captions, ElementsAre("play", "options", "exit"));
    EXPECT_NE(find<ui::Button>("MainMenu_Button_Exit"), nullptr);
    EXPECT_EQ(gui.jukebox.music.getStatus(), sf::Music::Playing);

    // With true as the last argument Back does nothing, so the bottom state and the menu, two
    // states, remain.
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
    // "play" pushes the level select at once, making three states.
    EXPECT_EQ(app->stateCount(), 3u);
    EXPECT_NE(find<ui::Tabs>("LevelSelectTabs"), nullptr) << "the level select replaced the widgets";
    // An empty message pops the level select; the menu under it is rebuilt when the pop takes
    // effect at the end of the frame.
    app->popState("");
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u);
    EXPECT_NE(find<ui::Button>("MainMenu_Button_Exit"), nullptr) << "rebuilt on return";

    // Options, a larger UI scale, back: the menu comes back with the new unit.
    click(gui.gui, centreOf(*findAll<ui::Button>(*root())[1]));
    EXPECT_EQ(app->stateCount(), 3u);
    // The scale changes while the options are on top, so the rebuilt menu must pick up the new
    // unit: the logo becomes 3 × 46 high.
    setUiScale(1.5f);
    app->popState("");
    endFrame();
    EXPECT_EQ(childAt<ui::Panel>(*root(), 0)->getSize().y, 3.f * 46.f);

    click(gui.gui, centreOf(*find<ui::Button>("MainMenu_Button_Exit")));
    // "exit" asks for the states to go, but nothing changes until the frame ends; then even the
    // bottom state is gone.
    EXPECT_EQ(app->stateCount(), 2u) << "exit takes effect after the frame";
    endFrame();
    EXPECT_EQ(app->stateCount(), 0u);
}

// ---- Level select ----

TEST_F(ScreensTest, LevelsOpenAfterTheCardBeforeOrAboveHasATime)
{
    // The first card of every pack is always open; a time on each pack's last
    // card opens nothing in the next.
    std::set<std::size_t> firstCards;
    // A time of 1.0 on the last card of each pack, used to show that finishing a pack opens
    // nothing in the next one.
    std::vector<std::pair<std::size_t, float>> lastCards;
    for (const LevelPack& pack : levelPacks) {
        firstCards.insert(pack.firstCard);
        lastCards.emplace_back(pack.firstCard + packSize - 1, 1.f);
    }
    const std::size_t second = levelPacks[1].firstCard;
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, float>> times;
        std::set<std::size_t> open; // besides the first cards
    };
    const std::vector<Case> cases{
        {"fresh settings", {}, {}},
        {"time on card 0", {{0, 12.f}}, {1, 5}},
        {"time on the end of row one", {{4, 12.f}}, {5, 9}}, // 5 follows it, 9 is below it
        {"times on two cards of a row", {{0, 1.f}, {1, 2.f}}, {1, 2, 5, 6}},
        {"other packs finished", lastCards, {}},
        {"second pack opened", {{second, 3.f}, {second + 5, 4.f}}, {second + 1, second + 5, second + 6, second + 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.save.times.clear();
        for (const auto& [index, time] : c.times) {
            // Grows the table to hold the index, filling earlier cards with 0, which counts as no
            // time.
            settings.save.times.resize(std::max(settings.save.times.size(), index + 1), 0.f);
            settings.save.times[index] = time;
        }
        app->pushState<AppStateLevelSelect>(gui, settings);
        std::set<std::size_t> open = c.open;
        open.insert(firstCards.begin(), firstCards.end());
        EXPECT_EQ(openCards(), open);
        // Showing a pack grows the times table to reach that pack's last card, so after every pack
        // it covers all cards.
        EXPECT_GE(settings.save.times.size(), cardCount) << "showing a pack grows the table to its last card";
        // Each case opens a fresh level select and pops it again, so the next case builds its
        // cards from its own times.
        app->popState("");
        endFrame();
    }
}

TEST_F(ScreensTest, CardsShowNumberTimeAndLockedState)
{
    // Card 4 has a time, but card 3 has none and nothing above it, so card 4 stays locked; card
    // 0's time opens card 1.
    settings.save.times = {61.5f, 0.f, 0.f, 0.f, 7.f}; // card 4 holds a time without being open
    app->pushState<AppStateLevelSelect>(gui, settings);
    const auto cards = shownCards();
    ASSERT_EQ(cards.size(), packSize);

    EXPECT_EQ(cards[0].number, "1");
    // 61.5 seconds shows as minutes, seconds and hundredths: "01:01.50".
    EXPECT_EQ(cards[0].time, "01:01.50");
    EXPECT_EQ(cards[0].panel->getRenderer()->getBackgroundColor(), ui::Color(255, 163, 0));
    EXPECT_EQ(cards[0].panel->getRenderer()->getBorders(), ui::Outline(2));
    EXPECT_EQ(cards[0].play->getText(), "play");

    // An open card with no time shows dashes on grey; a locked card that holds a time keeps the
    // orange background but has a black border and no button.
    EXPECT_EQ(cards[1].time, "--:--");
    EXPECT_EQ(cards[1].panel->getRenderer()->getBackgroundColor(), ui::Color(95, 87, 79));

    EXPECT_EQ(cards[4].time, "locked");
    EXPECT_EQ(cards[4].panel->getRenderer()->getBackgroundColor(), ui::Color(255, 163, 0));
    EXPECT_EQ(cards[4].panel->getRenderer()->getBorderColor(), ui::Color::Black);
    EXPECT_EQ(cards[4].play, nullptr);
    EXPECT_EQ(cards[2].time, "locked");

    // The background follows the pack: forest for the first and third packs, city for the second.
    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-forest.png"));
    showPack(levelPacks[1]);
    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-city.png"));
    // Card numbers count from 1, so a pack's first card shows its first index plus one.
    EXPECT_EQ(shownCards()[0].number, std::to_string(levelPacks[1].firstCard + 1));
    showPack(levelPacks[2]);
    EXPECT_EQ(root()->getRenderer()->getTextureBackground(), gui.resources.get<ui::Texture>("background-forest.png"));
    EXPECT_EQ(shownCards().back().number, std::to_string(levelPacks[2].firstCard + packSize));
}

TEST_F(ScreensTest, OneClickOnAnOpenCardStartsExactlyOneLevel)
{
    settings.save.times = {5.f};
    app->pushState<AppStateLevelSelect>(gui, settings);
    const std::size_t before = app->stateCount();
    auto cards = shownCards();

    // A click on the card's panel, away from its button, also starts the level, and the music
    // keeps playing.
    click(gui.gui, cards[0].panel->getAbsolutePosition() + sf::Vector2f(10.f, 10.f)); // on the number
    EXPECT_EQ(app->stateCount(), before + 1);
    EXPECT_EQ(gui.jukebox.music.getStatus(), sf::Music::Playing);

    click(gui.gui, centreOf(*cards[1].play));
    // The button lies on the card, so one click on it must push exactly one state and not a second
    // for the card under it.
    EXPECT_EQ(app->stateCount(), before + 2) << "the button starts the level once, not the card as well";

    click(gui.gui, centreOf(*cards[2].panel));
    EXPECT_EQ(app->stateCount(), before + 2) << "a locked card starts nothing";
}

TEST_F(ScreensTest, LevelConfigFollowsTheCardsPack)
{
    std::vector<std::string> ids;
    // Ids are listed in position order, so a card's level id is the name of the position that
    // levelOrder gives for that card.
    for (std::size_t position = 1; position <= lastOfferedPosition; ++position) {
        ids.push_back(levelName(position));
    }
    struct Case {
        std::size_t card;
        const char* tileset;
        const char* background;
    };
    const std::size_t grasslands = levelPacks[0].firstCard;
    const std::size_t factory = levelPacks[1].firstCard;
    const std::size_t lostLevels = levelPacks[2].firstCard;
    // Cases cover each pack's first card, the first pack's last card, and three cards of the third
    // pack, whose tileset and background change from one card to the next.
    for (const auto& c : {Case{grasslands, "grass_tileset.png", "background-forest.png"},
                          Case{grasslands + packSize - 1, "grass_tileset.png", "background-forest.png"},
                          Case{factory + 6, "metal_tileset.png", "background-city.png"},
                          Case{lostLevels, "grass_tileset.png", "background-forest.png"},
                          Case{lostLevels + 1, "metal_tileset.png", "background-city.png"},
                          Case{lostLevels + 2, "grass_tileset.png", "background-forest.png"}}) {
        const LevelConfig config = makeLevelConfig(ids, c.card);
        EXPECT_EQ(config.levelIndex, c.card);
        EXPECT_EQ(config.levelId, levelName(levelOrder[c.card])) << "card " << c.card;
        EXPECT_EQ(config.tileset, c.tileset) << "card " << c.card;
        EXPECT_EQ(config.background, c.background) << "card " << c.card;
        EXPECT_TRUE(config.showHint);
        EXPECT_THAT((std::vector<std::string_view>(ballSkins.begin(), ballSkins.end())),
                    testing::Contains(std::string_view(config.skin)));
    }
    // No two cards offer the same position, and positions 4, 6 and 7 are offered by none.
    std::set<std::uint64_t> offered(levelOrder.begin(), levelOrder.end());
    EXPECT_EQ(offered.size(), cardCount);
    EXPECT_FALSE(offered.contains(4) || offered.contains(6) || offered.contains(7));
}

TEST_F(ScreensTest, MissingLevelFilesLeaveTheirCardsLocked)
{
    settings.save.times.assign(cardCount, 10.f);
    // The level maps the resources loaded, sorted into position order and cut to ten, so every
    // position above 10 has no file.
    std::vector<std::string> ids = gui.resources.getResourceIds<tiled::FiniteMapModel>().value();
    std::sort(ids.begin(), ids.end());
    ids.resize(10); // only the first ten positions are there
    // The screen is built by hand with the cut id list, and only the first pack's grid is built.
    AppStateLevelSelect screen(*app, gui, settings, ids);
    screen.buildLevelGrid(levelPacks[0].firstCard, packColumns, packRows);
    const auto cards = shownCards();
    ASSERT_EQ(cards.size(), packSize);
    std::size_t locked = 0;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const std::uint64_t position = levelOrder[levelPacks[0].firstCard + k];
        SCOPED_TRACE(fmt::format("card {} is position {}", k, position));
        // A position whose file is among the first ten ids keeps its play button, since every card
        // here has a time.
        if (position <= ids.size()) {
            EXPECT_NE(cards[k].play, nullptr);
            continue;
        }
        ++locked;
        EXPECT_EQ(cards[k].play, nullptr);
        EXPECT_EQ(cards[k].time, "locked");
        EXPECT_EQ(cards[k].panel->getRenderer()->getBorderColor(), ui::Color::Black);
    }
    // The pack offers positions on both sides of the cut.
    EXPECT_GT(locked, 0u);
    EXPECT_LT(locked, cards.size());
}

TEST_F(ScreensTest, ReturningToTheLevelSelectSavesAndRebuildsOrPassesTheMessageOn)
{
    app->pushState<AppStateLevelSelect>(gui, settings);
    // Opening the level select writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Tarnwick" / "settings.json"))
        << "the file is written when a level is left, not when the level select opens";
    const LevelPack& factory = levelPacks[1];
    showPack(factory);
    // The bottom state pushed on top stands for the level being played.
    app->pushState<testing_support::BottomState>(); // stands for the level
    settings.save.times[factory.firstCard] = 42.f;
    // The level select takes this message for itself: it saves the settings, rebuilds on the pack
    // that was shown and stays.
    app->popState(messageText<PopIfNotLevelSelection>());
    endFrame();
    EXPECT_EQ(app->stateCount(), 2u) << "consumed";
    EXPECT_THAT(savedSettingsText(), testing::HasSubstr("42.0"));
    EXPECT_EQ(find<ui::Tabs>("LevelSelectTabs")->getSelected(), gui.strings.get(factory.caption))
        << "the same pack comes back";
    // The new time of 42 seconds shows on the card and opens the card after it.
    EXPECT_EQ(shownCards()[0].time, "00:42.00");
    EXPECT_NE(shownCards()[1].play, nullptr);

    // With any other message, including an empty or an unknown one, the level select still saves
    // and then pops itself; it is pushed again for the next message.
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
    // "back" is the last button under the root.
    const auto back = findAll<ui::Button>(*root()).back();
    ASSERT_EQ(back->getText(), "back");
    // With the real pointer on "back", Confirm (gamepad button 0) activates the widget under the
    // cursor.
    pointAt(*back);
    tapButton(0, [&] { handleMenuInput(*app, gui, settings.input, false); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 1u);
}

} // namespace
