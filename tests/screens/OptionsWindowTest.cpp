// The options screen: its form, what its controls change and apply, and leaving it.
#include "MenuTestSupport.hpp"

#include "app/InputDevices.hpp"
#include "screens/AppStateOptions.hpp"
#include "screens/builders/MenuInput.hpp"
#include "ui/BoxLayout.hpp"
#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Group.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/SeparatorLine.hpp"
#include "ui/Slider.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <algorithm>

namespace {

using namespace menu_test;

class OptionsTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The bottom state sits under the options screen, so leaving the options leaves a state
        // count of one, which the tests below check after Back or the "back" button.
        app->pushState<testing_support::BottomState>();
        app->pushState<AppStateOptions>(gui, settings);
    }

    void TearDown() override
    {
        // The window is shared by every test in the program, so a test that changed the resolution
        // or fullscreen must give it back at 1024x768 before the next test builds its screens on
        // it.
        if (window.getRenderWindow().getSize() != sf::Vector2u(windowWidth, windowHeight)) {
            window.changeResolution({windowWidth, windowHeight});
            // After the window is recreated, the GUI is pointed at the new render window; without
            // this the widgets keep laying out and hit-testing against the old one.
            gui.gui.setWindow(window.getRenderWindow());
        }
        MenuTest::TearDown();
    }

    std::shared_ptr<ui::Panel> root() { return find<ui::Panel>("RootContainer"); }

    // The rows of the options are the children of the first vertical layout under the root panel;
    // a row's index counts the separator rows too.
    std::shared_ptr<ui::GrowVerticalLayout> form() { return findFirst<ui::GrowVerticalLayout>(*root()); }

    // Finds the first widget of type T inside the row at that index, so a row holding a label and
    // a control yields its control.
    template <typename T> std::shared_ptr<T> control(std::size_t row)
    {
        return findFirst<T>(*childAt<ui::Container>(*form(), row));
    }

    std::string label(std::size_t row)
    {
        return findFirst<ui::Label>(*childAt<ui::Container>(*form(), row))->getText();
    }
};

TEST_F(OptionsTest, FormHasSevenRowsAndTwoSeparators)
{
    // Nine children: seven setting rows and separators at indexes 4 and 7, which is why the music
    // row is 5 and not 4.
    ASSERT_EQ(form()->getWidgets().size(), 9u);
    EXPECT_EQ(label(0), "show hints");
    EXPECT_EQ(label(1), "fullscreen");
    EXPECT_EQ(label(2), "resolution");
    EXPECT_EQ(label(3), "set ui scale");
    EXPECT_NE(findFirst<ui::SeparatorLine>(*childAt<ui::Container>(*form(), 4)), nullptr);
    EXPECT_EQ(label(5), "music volume");
    EXPECT_EQ(label(6), "sound volume");
    EXPECT_NE(findFirst<ui::SeparatorLine>(*childAt<ui::Container>(*form(), 7)), nullptr);
    EXPECT_EQ(label(8), "same color attracts");
    // Row 3 holds both the UI scale slider and the "apply" button.
    EXPECT_EQ(control<ui::Button>(3)->getText(), "apply");

    // In rows with a slider, label [0] is the caption and label [1] is the value shown beside the
    // slider.
    EXPECT_EQ(findAll<ui::Label>(*childAt<ui::Container>(*form(), 3))[1]->getText(), "1.0");
    EXPECT_EQ(findAll<ui::Label>(*childAt<ui::Container>(*form(), 5))[1]->getText(), "50");
    EXPECT_EQ(control<ui::ComboBox>(2)->getItemCount(), sf::VideoMode::getFullscreenModes().size());
    // The value is cut down, not rounded: 37.9 shows as "37".
    EXPECT_EQ(formatIntegerValue(37.9f), "37");
    EXPECT_EQ(resolutionToString({1920, 1080}), "1920x1080");

    screenshot("options.png", [&] { drawMenu(gui); });
}

TEST_F(OptionsTest, ControlsChangeAndApplyTheSettingsAtOnce)
{
    // A click on a check box changes the stored setting at once; there is no confirm step.
    click(gui.gui, centreOf(*control<ui::CheckBox>(0)));
    EXPECT_FALSE(settings.features.showHints);
    click(gui.gui, centreOf(*control<ui::CheckBox>(8)));
    EXPECT_TRUE(settings.input.sameColorAttracts);

    // Setting the slider's value runs its change handler, which stores the volume and sets the
    // playing music to it.
    control<ui::Slider>(5)->setValue(80.f);
    EXPECT_EQ(settings.audio.musicVolume, 80.f);
    EXPECT_FLOAT_EQ(gui.jukebox.music.getVolume(), 80.f);
    EXPECT_EQ(findAll<ui::Label>(*childAt<ui::Container>(*form(), 5))[1]->getText(), "80");
    // The sound volume is stored as a whole number: 20.4 becomes 20.
    control<ui::Slider>(6)->setValue(20.4f);
    EXPECT_EQ(settings.audio.soundVolume, 20.f);

    const auto scale = control<ui::Slider>(3);
    // 1.54 lands on the step 1.5, which is stored and made the global scale at once, while the
    // layout keeps its old size until "apply".
    scale->setValue(1.54f);
    EXPECT_FLOAT_EQ(settings.video.uiScale, 1.5f);
    EXPECT_FLOAT_EQ(globalUiScale, 1.5f);
    EXPECT_EQ(findAll<ui::Label>(*childAt<ui::Container>(*form(), 3))[1]->getText(), "1.5");
    // The top group is three units high; with the unit of 31 px at scale 1 that is 93 px, and
    // after apply at 1.5 it is 3 × 46.
    EXPECT_EQ(childAt<ui::Group>(*root(), 0)->getSize().y, 93.f) << "not rebuilt before apply";

    // "apply" rebuilds the form, so every control below is looked up afresh and shows the values
    // in the settings.
    click(gui.gui, centreOf(*control<ui::Button>(3)));
    EXPECT_EQ(childAt<ui::Group>(*root(), 0)->getSize().y, 3.f * 46.f);
    EXPECT_FALSE(control<ui::CheckBox>(0)->isChecked()) << "the rebuilt form shows the stored values";
    EXPECT_FLOAT_EQ(control<ui::Slider>(5)->getValue(), 80.f);
}

TEST_F(OptionsTest, ResolutionAndFullscreenRecreateTheWindow)
{
    const auto& modes = sf::VideoMode::getFullscreenModes();
    ASSERT_FALSE(modes.empty());
    const auto box = control<ui::ComboBox>(2);
    // The combo box lists one item per fullscreen mode in the same order, so the last index is the
    // last mode.
    box->setSelectedItemByIndex(modes.size() - 1);
    const sf::Vector2u chosen{modes.back().width, modes.back().height};
    EXPECT_EQ(settings.video.resolution, chosen);
    EXPECT_EQ(window.getRenderWindow().getSize(), chosen);
    EXPECT_EQ(root()->getSize(), sf::Vector2f(chosen)) << "the GUI follows the new window";
    // Changing the resolution rebuilds the screen, so the same row now holds a new combo box
    // object.
    EXPECT_NE(control<ui::ComboBox>(2), box) << "rebuilt";

    // The window is put back at the known size so the fullscreen check box is clicked where it is
    // drawn.
    window.changeResolution({windowWidth, windowHeight});
    gui.gui.setWindow(window.getRenderWindow());
    click(gui.gui, centreOf(*control<ui::CheckBox>(1)));
    EXPECT_TRUE(settings.video.fullscreen);
    click(gui.gui, centreOf(*control<ui::CheckBox>(1)));
    EXPECT_FALSE(settings.video.fullscreen);
    EXPECT_TRUE(window.getRenderWindow().isOpen());
}

TEST_F(OptionsTest, FullscreenAtASizeTheDisplayLacksFollowsTheWindowItGets)
{
    // The virtual display's only fullscreen mode is larger than this window:
    // the window takes that mode instead of the size it had.
    const sf::Vector2u asked{windowWidth, windowHeight};
    const auto& modes = sf::VideoMode::getFullscreenModes();
    // The test needs a display that offers no 1024x768 fullscreen mode; otherwise the window would
    // keep the asked size and nothing here would differ.
    ASSERT_TRUE(std::none_of(modes.begin(), modes.end(),
                             [&](const sf::VideoMode& m) { return sf::Vector2u(m.width, m.height) == asked; }));

    // The first click turns fullscreen on and the second turns it off, checked in that order; each
    // time the window ends at a size other than the one asked.
    for (const bool fullscreen : {true, false}) {
        click(gui.gui, centreOf(*control<ui::CheckBox>(1)));
        ASSERT_EQ(settings.video.fullscreen, fullscreen);
        const sf::Vector2u real = window.getRenderWindow().getSize();
        EXPECT_NE(real, asked);
        EXPECT_EQ(root()->getSize(), sf::Vector2f(real)) << "the menus fill the window, fullscreen " << fullscreen;
        EXPECT_EQ(settings.video.resolution, real) << "the next start opens as this one looks";
    }

    // Clicks land on what is drawn: "back" at its place on the real window.
    const auto back = testing_support::findButton(*root(), "back");
    ASSERT_NE(back, nullptr);
    // "back" lies below y = 768, so the click lands only if the GUI uses the real, larger window.
    EXPECT_GT(back->getAbsolutePosition().y, static_cast<float>(windowHeight)) << "at the bottom of the larger window";
    click(gui.gui, centreOf(*back));
    endFrame();
    // "back" pops the options after the frame, leaving the bottom state alone.
    EXPECT_EQ(app->stateCount(), 1u);
}

TEST_F(OptionsTest, BackLeavesTheOptions)
{
    // Escape is Back in the default bindings; the last argument is false here, whereas the main
    // menu passes true and ignores Back.
    tapKey(sf::Keyboard::Escape, [&] { handleMenuInput(*app, gui, settings.input, false); });
    endFrame();
    EXPECT_EQ(app->stateCount(), 1u);
}

TEST(OptionsCapture, IdleCaptureCapturesNothing)
{
    // A capture that was never started stays idle on an update with no keys and does not call its
    // cancel handler.
    BindingCapture capture;
    int calls = 0;
    capture.onCancel = [&] { ++calls; };
    zup::Time time;
    capture.update(time, ScriptedKeys{});
    EXPECT_EQ(capture.mode, BindingCaptureMode::Idle);
    EXPECT_EQ(calls, 0);
}

} // namespace
