// The screens over a level: the pause menu, the hint card and the level-end
// screen, with what their buttons send down the stack and what they pass on.
#include "MenuTestSupport.hpp"

#include "game/AppMessage.hpp"
#include "screens/AppStateHint.hpp"
#include "screens/AppStateLevelEnd.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/AppStatePause.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace menu_test;
using testing::ElementsAre;
using testing::IsEmpty;

// Each test starts with a BottomState that records, into received, the message of every pop that
// returns to it.
class LevelScreens : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        app->pushState<testing_support::BottomState>(received); // notes what reaches it
    }

    // Every button under the GUI root, in tree order, so an index picks a caption from the pause
    // list.
    std::vector<std::shared_ptr<ui::Button>> buttons() { return findAll<ui::Button>(*gui.gui.getContainer()); }
    std::vector<std::string> labelTexts()
    {
        std::vector<std::string> texts;
        for (const auto& label : findAll<ui::Label>(*gui.gui.getContainer())) {
            texts.push_back(label->getText());
        }
        return texts;
    }
    void click(const ui::Widget& widget) { testing_support::click(gui.gui, widget); }

    std::vector<std::string> received;
};

// Each pause button pops back to the bottom state with its own message: resume sends an empty one,
// restart sends RestartLevel, level selection sends PopIfNotLevelSelection.
TEST_F(LevelScreens, PauseButtonsSendTheirMessages)
{
    const std::vector<std::pair<std::size_t, std::string>> cases{
        {0, ""}, {1, messageText<RestartLevel>()}, {2, messageText<PopIfNotLevelSelection>()}};
    for (const auto& [index, message] : cases) {
        app->pushState<AppStatePause>(gui, settings);
        const auto list = buttons();
        ASSERT_EQ(list.size(), 5u);
        click(*list[index]);
        endFrame();
        // After each click only the bottom state is left, so every case starts again from one
        // state.
        EXPECT_EQ(app->stateCount(), 1u);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), message) << list[index]->getText();
    }

    app->pushState<AppStatePause>(gui, settings);
    const auto list = buttons();
    std::vector<std::string> captions;
    for (const auto& button : list) {
        captions.push_back(button->getText());
    }
    EXPECT_THAT(captions, ElementsAre("resume game", "restart level", "level selection", "options", "exit"));
    EXPECT_THAT(labelTexts(), testing::Contains("game paused"));

    click(*list[3]); // options, and back again: the pause screen is built anew
    // Options is pushed on top of the pause screen, making three states.
    EXPECT_EQ(app->stateCount(), 3u);
    app->popState("");
    endFrame();
    EXPECT_EQ(buttons().size(), 5u);
    // A rebuilt pause screen has new button objects, so the old pointer no longer matches.
    EXPECT_NE(buttons()[3], list[3]) << "rebuilt";

    click(*buttons()[4]); // exit
    endFrame();
    // Exit empties the whole stack, the bottom state included.
    EXPECT_EQ(app->stateCount(), 0u);
}

TEST_F(LevelScreens, BackResumesFromThePauseButNotFromTheCardOrTheLevelEnd)
{
    app->pushState<AppStatePause>(gui, settings);
    tapKey(sf::Keyboard::Escape, [&] { app->runFrame(); });
    // Escape on the pause screen pops it with an empty message.
    EXPECT_THAT(received, ElementsAre(""));

    app->pushState<AppStateHint>(gui, settings, "a hint");
    tapKey(sf::Keyboard::Escape, [&] { app->runFrame(); });
    // Escape leaves the hint card on the stack.
    EXPECT_EQ(app->stateCount(), 2u);

    app->pushState<AppStateLevelEnd>(gui, settings, 0, 5.f);
    tapKey(sf::Keyboard::Escape, [&] { app->runFrame(); });
    // Escape leaves the level-end screen on the stack as well.
    EXPECT_EQ(app->stateCount(), 3u);
}

// Each screen under a state that pops: the plain return keeps it, a request
// meant for a state further down goes on down, byte for byte.
TEST_F(LevelScreens, ScreensPassOnWhatIsMeantForTheStatesBelow)
{
    const std::vector<std::pair<const char*, std::function<void()>>> screens{
        {"pause", [&] { app->pushState<AppStatePause>(gui, settings); }},
        {"options", [&] { app->pushState<AppStateOptions>(gui, settings); }},
        {"hint", [&] { app->pushState<AppStateHint>(gui, settings, "a hint"); }},
        {"level end", [&] { app->pushState<AppStateLevelEnd>(gui, settings, 0, 3.f); }},
    };
    for (const auto& [name, push] : screens) {
        for (const std::string& message : {std::string(), messageText<RestartLevel>()}) {
            SCOPED_TRACE(std::string(name) + " receives '" + message + "'");
            // Every case starts from a cleared stack and a fresh recording bottom state.
            app->clearStack();
            received.clear();
            app->pushState<testing_support::BottomState>(received);
            push();
            // An unnamed BottomState above the screen is popped with the message, as if it had
            // just finished.
            app->pushState<testing_support::BottomState>();
            app->popState(message);
            endFrame();
            if (message.empty()) {
                EXPECT_EQ(app->stateCount(), 2u);
                EXPECT_THAT(received, IsEmpty());
            } else {
                EXPECT_EQ(app->stateCount(), 1u);
                EXPECT_THAT(received, ElementsAre(message));
            }
        }
    }
}

// The hint card shows the given text and a checkbox that switches hints off. Its continue button
// pops with an empty message.
TEST_F(LevelScreens, HintCardShowsTheTextAndSwitchesHintsOff)
{
    app->pushState<AppStateHint>(gui, settings, "first line\n\nsecond part");
    EXPECT_THAT(labelTexts(), ElementsAre("hint", "show hints", "first line\n\nsecond part"));
    const auto card = find<ui::Container>("HintHeading");
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->getSize().y, 46.5f); // 1.5 units at 96 DPI
    const auto checkboxRow = find<ui::Container>("HintCheckbox");
    const auto submit = find<ui::Container>("HintSubmit");
    ASSERT_NE(checkboxRow, nullptr);
    ASSERT_NE(submit, nullptr);
    // From the bottom: the button, the checkbox row above it, the text above that.
    EXPECT_FLOAT_EQ(submit->getPosition().y + submit->getSize().y, card->getParent()->getSize().y);
    EXPECT_FLOAT_EQ(checkboxRow->getPosition().y + checkboxRow->getSize().y, submit->getPosition().y);

    const auto box = findFirst<ui::CheckBox>(*gui.gui.getContainer());
    ASSERT_TRUE(box->isChecked());
    // Unchecking changes the setting at once and sends nothing down the stack.
    click(*box);
    EXPECT_FALSE(settings.features.showHints);
    EXPECT_THAT(received, IsEmpty());

    click(*buttons().at(0)); // continue
    endFrame();
    EXPECT_THAT(received, ElementsAre(""));
}

// The time is recorded at index 2 of the stored list, which grows with zeros if shorter. Only a
// strictly smaller time replaces it and shows "new best".
TEST_F(LevelScreens, LevelEndRecordsOnlyABetterTime)
{
    struct Case {
        std::vector<float> stored;
        float time;
        bool newBest;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{}, 12.5f, true, {0.f, 0.f, 12.5f}},
        {{0.f, 0.f, 12.5f}, 12.5f, false, {0.f, 0.f, 12.5f}},
        {{0.f, 0.f, 12.5f}, 12.4f, true, {0.f, 0.f, 12.4f}},
        {{0.f, 0.f, 12.5f}, 13.f, false, {0.f, 0.f, 12.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        settings.save.times = c.stored;
        app->pushState<AppStateLevelEnd>(gui, settings, 2, c.time);
        EXPECT_EQ(settings.save.times, c.after);
        const auto newBest = findLabel(gui, "NewBestLabel");
        ASSERT_NE(newBest, nullptr);
        EXPECT_EQ(newBest->getText(), c.newBest ? "new best" : "");
        app->popState("");
        endFrame();
    }

    app->pushState<AppStateLevelEnd>(gui, settings, 0, 61.5f);
    // 61.5 seconds formats as minutes, seconds and hundredths: "01:01.50".
    EXPECT_EQ(findLabel(gui, "TimeLabel")->getText(), "01:01.50");
    EXPECT_THAT(labelTexts(), testing::Contains("level finished"));
    // The panel is the time text's width plus 15% of the column.
    const auto panel = find<ui::Container>("DefaultLayoutContentPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_THAT(panel->getSizeLayout().x.toString(), testing::StartsWith("15% + "));
    // The panel is 13 text sizes high: 13 × 12 = 156.
    EXPECT_EQ(panel->getSize().y, 13.f * 12.f);
}

// Retry sends RestartLevel down the stack, and continue sends PopIfNotLevelSelection.
TEST_F(LevelScreens, LevelEndButtonsRetryOrContinue)
{
    for (const auto& [caption, message] : {std::pair<std::string, std::string>{"retry", messageText<RestartLevel>()},
                                           {"continue", messageText<PopIfNotLevelSelection>()}}) {
        app->pushState<AppStateLevelEnd>(gui, settings, 0, 3.f);
        const auto button = testing_support::findButton(*gui.gui.getContainer(), caption);
        ASSERT_NE(button, nullptr) << caption;
        click(*button);
        endFrame();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), message);
    }
}

TEST_F(LevelScreens, NewBestMarkBlinksEveryHalfSecond)
{
    app->pushState<AppStateLevelEnd>(gui, settings, 0, 3.f);
    const auto label = findLabel(gui, "NewBestLabel");
    const ui::Color light(255, 241, 232, 255);
    const ui::Color dark(126, 37, 83, 255);
    // Sets the frame's elapsed time, runs one frame, and returns the label colour afterwards.
    const auto step = [&](sf::Int64 microseconds) {
        app->time.elapsed = sf::microseconds(microseconds);
        app->runFrame();
        return label->getRenderer()->getTextColor();
    };
    EXPECT_EQ(step(1000), light) << "the first update swaps at once";
    EXPECT_EQ(step(499999), light);
    EXPECT_EQ(step(1000), dark);
    EXPECT_EQ(step(3000000), light) << "a long frame swaps once";
    EXPECT_EQ(step(499999), light) << "and the next swap is half a second later";
    EXPECT_EQ(step(1), dark);
}

} // namespace
