/*
 * Feeds a headless GUI synthetic mouse and timer events and checks the widget library's event
 * rules. A click fires only when press and release land on the same enabled, visible, topmost
 * widget. The tests also cover hover, focus and what handleEvent returns, and the callbacks of
 * sliders, tabs, combo boxes and check boxes, which fire only on a real change. Each test sends
 * its events in a fixed order through helpers from the shared test support, so state such as a
 * held press carries over from one call to the next. Tooltips wait on updateTime rather than on a
 * real clock.
 */
#include "support/UiTestSupport.hpp"

#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Group.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/Slider.hpp"
#include "ui/Tabs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ui_test;

// Two buttons side by side: A at (0, 0) and B at (200, 0), each 100 x 50.
struct TwoButtons : HeadlessGui {
    ui::Button::Ptr a = ui::Button::create("A");
    ui::Button::Ptr b = ui::Button::create("B");
    // Each click handler appends its button's letter in firing order, so "ABA" means A, then B,
    // then A.
    std::string fired;
    TwoButtons()
    {
        a->setSize(100, 50);
        b->setSize(100, 50);
        b->setPosition(200, 0);
        gui.add(a);
        gui.add(b);
        // The handlers capture this, so they write to the fired of the object that built them.
        a->onClick([this] { fired += "A"; });
        b->onClick([this] { fired += "B"; });
    }
};

TEST(Clicks, PressAndReleaseOnTheSameWidget)
{
    TwoButtons t;
    click(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "A");

    press(t.gui, 50, 25);
    release(t.gui, 250, 25); // released on another widget: neither clicks
    EXPECT_EQ(t.fired, "A");
    click(t.gui, 250, 25); // B received no press before, now it does
    EXPECT_EQ(t.fired, "AB");

    // Moving away and back while the press is held does not cancel the click: only where the
    // release lands counts.
    press(t.gui, 50, 25);
    t.gui.handleEvent(mouseMove(400, 400)); // leave and come back
    release(t.gui, 60, 30);
    EXPECT_EQ(t.fired, "ABA");

    press(t.gui, 500, 500); // nothing there
    // A is released on but never received the press, so nothing fires.
    release(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "ABA");
}

TEST(Clicks, DisabledAndHiddenWidgetsNeverFire)
{
    TwoButtons t;
    // While A is disabled, the plain click and the following press are both left unclaimed by A.
    t.a->setEnabled(false);
    click(t.gui, 50, 25);
    press(t.gui, 50, 25);
    t.a->setEnabled(true); // enabled during the press: the press was not its own
    release(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "");

    // A disabled widget on top still hides the button below it.
    auto cover = ui::Button::create("cover");
    cover->setSize(100, 50);
    cover->setEnabled(false);
    t.gui.add(cover);
    click(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "");
    // Once hidden, the cover no longer takes hits, so the same point reaches A again.
    cover->setVisible(false);
    click(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "A");

    // Hiding and showing B while a press is held drops that press, so the release on B does not
    // click.
    press(t.gui, 250, 25);
    t.b->setVisible(false);
    t.b->setVisible(true);
    release(t.gui, 250, 25);
    EXPECT_EQ(t.fired, "A");
}

TEST(Clicks, LabelOverAButtonTakesTheClick)
{
    TwoButtons t;
    auto label = ui::Label::create("over");
    label->setSize(100, 50);
    int labelClicks = 0;
    label->onClick([&] { ++labelClicks; });
    t.gui.add(label);
    // The label was added last, so it lies over A and takes the click with its own handler without
    // taking focus.
    click(t.gui, 50, 25);
    EXPECT_EQ(t.fired, "");
    EXPECT_EQ(labelClicks, 1);
    EXPECT_FALSE(label->isFocused());
}

// The level-select card: a clickable panel holding a number (a panel with a
// label) and a panel with a play button, both wired to one start handler.
TEST(Clicks, PanelAndItsButtonStartOnce)
{
    HeadlessGui headless;
    auto card = ui::Panel::create({200, 300});
    card->setPosition(100, 100);
    auto numberSection = ui::Panel::create({"100%", "40%"});
    auto number = ui::Label::create("1");
    number->setSize("100%", "100%");
    numberSection->add(number);
    auto buttonSection = ui::Panel::create({"100%", "30%"});
    buttonSection->setPosition("0%", "70%");
    auto play = ui::Button::create("play");
    play->setSize("100%", "100%");
    buttonSection->add(play);
    card->add(numberSection);
    card->add(buttonSection);
    headless.gui.add(card);

    int starts = 0;
    int buttonClicks = 0;
    card->onClick([&] { ++starts; });
    play->onClick([&] {
        ++starts;
        ++buttonClicks;
    });

    // The card covers y 100 to 400. The number section takes y 100 to 220 (40 % of 300) and the
    // button section y 310 to 400 (from 70 %). So y 380 hits the button, 150 the label and 300 the
    // gap between them. A click on the button counts one start, not two.
    click(headless.gui, 200, 380); // the button
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(buttonClicks, 1);
    click(headless.gui, 200, 150); // the label in the number section
    EXPECT_EQ(starts, 2);
    click(headless.gui, 200, 300); // the empty middle of the card
    EXPECT_EQ(starts, 3);
    click(headless.gui, 50, 50); // outside
    EXPECT_EQ(starts, 3);
    // The press lands on the card and the release on the button, so both handlers stay quiet.
    press(headless.gui, 200, 300);
    release(headless.gui, 200, 380); // pressed on the card, released on the button
    EXPECT_EQ(starts, 3);
}

TEST(Clicks, GroupsPassClicksThroughWhereTheyHaveNoChild)
{
    HeadlessGui headless;
    auto button = ui::Button::create("under");
    button->setSize(300, 300);
    headless.gui.add(button);
    auto group = ui::Group::create({300, 300});
    auto small = ui::Button::create("small");
    small->setSize(50, 50);
    group->add(small);
    headless.gui.add(group);
    std::string fired;
    button->onClick([&] { fired += "U"; });
    small->onClick([&] { fired += "S"; });
    // The 300 x 300 group lies on top. At (20, 20) its small button answers. At (200, 200) the
    // group has no child, so the click falls through to the button underneath, giving "SU".
    click(headless.gui, 20, 20);
    click(headless.gui, 200, 200);
    EXPECT_EQ(fired, "SU");
}

TEST(Clicks, HandlerMayRemoveEveryWidgetAndItself)
{
    HeadlessGui headless;
    auto panel = ui::Panel::create({200, 200});
    auto button = ui::Button::create("go");
    button->setSize(100, 100);
    panel->add(button);
    headless.gui.add(panel);
    int calls = 0;
    button->onClick([&] {
        ++calls;
        headless.gui.removeAllWidgets();
    });
    // The test drops its own pointers, so removeAllWidgets inside the handler can release the last
    // references to the panel and to the button whose handler is running. The test expects this to
    // finish without a crash.
    panel.reset();
    button.reset();
    click(headless.gui, 50, 50);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(headless.gui.getWidgets().empty());
    // The second click finds no widget and fires nothing.
    click(headless.gui, 50, 50);
    EXPECT_EQ(calls, 1);
}

TEST(Clicks, HoverFocusAndWhatHandleEventReports)
{
    TwoButtons t;
    // handleEvent reports true when a widget takes the move and false over empty space. x 150 lies
    // between A (0 to 100) and B (200 to 300).
    EXPECT_TRUE(t.gui.handleEvent(mouseMove(50, 25)));
    EXPECT_TRUE(t.a->isMouseHovering());
    EXPECT_FALSE(t.gui.handleEvent(mouseMove(150, 25)));
    EXPECT_FALSE(t.a->isMouseHovering());
    press(t.gui, 50, 25);
    EXPECT_TRUE(t.a->isFocused());
    EXPECT_TRUE(t.gui.handleEvent(mouseMove(600, 500))); // a press is held
    release(t.gui, 250, 25);
    // A press on B moves the focus from A to B.
    press(t.gui, 250, 25);
    EXPECT_FALSE(t.a->isFocused());
    EXPECT_TRUE(t.b->isFocused());
    t.gui.handleEvent(mouseMove(250, 25));
    // SFML's MouseLeft, the cursor leaving the window, clears the hover.
    sf::Event left{};
    left.type = sf::Event::MouseLeft;
    t.gui.handleEvent(left);
    EXPECT_FALSE(t.b->isMouseHovering());
}

TEST(Slider, RoundsToTheStepAndClamps)
{
    struct Case {
        float step;
        float input;
        float expected;
    };
    // Values round to the nearest multiple of the step and are held within 0 to 10. With step 2.5,
    // the value 7.4 is 2.96 steps, which rounds to 3 steps, or 7.5. The value 12 is held at 10.
    for (const Case c : {Case{1, 4.6f, 5}, Case{1, -3, 0}, Case{1, 12, 10}, Case{2.5f, 7.4f, 7.5f}, Case{1, 4.4f, 4}}) {
        auto slider = ui::Slider::create(0, 10);
        slider->setStep(c.step);
        slider->setValue(c.input);
        EXPECT_FLOAT_EQ(slider->getValue(), c.expected) << "step " << c.step << " value " << c.input;
    }
}

TEST(Slider, FiresOnlyOnChangeAndFollowsTheMouse)
{
    HeadlessGui headless;
    auto slider = ui::Slider::create(0, 100);
    slider->setPosition(100, 100);
    slider->setSize(220, 20); // a thumb of 20 leaves 200 pixels of travel
    headless.gui.add(slider);
    std::vector<float> values;
    slider->onValueChange([&](float v) { values.push_back(v); });
    // Setting 0 fires nothing because the slider already holds 0, and 50.2 rounds back to the
    // current 50, so only the move to 50 is reported.
    slider->setValue(0);
    slider->setValue(50);
    slider->setValue(50.2f);
    EXPECT_EQ(values, std::vector<float>({50}));

    // The travel begins at x 110, the left edge plus half the thumb. x 260 is 150 of the 200
    // pixels, which is 75 %.
    press(headless.gui, 110 + 150, 110); // the track at 75%
    EXPECT_FLOAT_EQ(slider->getValue(), 75);
    headless.gui.handleEvent(mouseMove(900, 500)); // dragged far outside
    EXPECT_FLOAT_EQ(slider->getValue(), 100);
    // While the press is held the value follows the mouse and is held at both ends.
    headless.gui.handleEvent(mouseMove(0, 0));
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    release(headless.gui, 0, 0);
    headless.gui.handleEvent(mouseMove(210, 110)); // no drag after the release
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
}

TEST(Tabs, SelectionAndDeselect)
{
    HeadlessGui headless;
    auto tabs = ui::Tabs::create();
    std::vector<std::string> selected;
    tabs->onTabSelect([&](const ui::String& text) { selected.push_back(text); });
    EXPECT_EQ(tabs->getSelectedIndex(), -1);
    tabs->add("grasslands");
    tabs->add("factory");
    // With false the tab is added without being selected, so only the first two adds fire the
    // callback.
    tabs->add("lost levels", false);
    EXPECT_EQ(selected, std::vector<std::string>({"grasslands", "factory"}));
    EXPECT_EQ(tabs->getSelectedIndex(), 1);
    EXPECT_TRUE(tabs->select("factory")); // already selected: nothing fires
    EXPECT_FALSE(tabs->select("desert"));
    // An index beyond the tab count reports false.
    EXPECT_FALSE(tabs->select(std::size_t{7}));
    tabs->deselect();
    EXPECT_EQ(tabs->getSelectedIndex(), -1);
    EXPECT_TRUE(tabs->select("factory"));
    EXPECT_EQ(selected.back(), "factory");
    EXPECT_EQ(selected.size(), 3u);

    tabs->setSize(300, 30);
    headless.gui.add(tabs);
    press(headless.gui, 250, 15); // the third tab, on press
    EXPECT_EQ(tabs->getSelected(), "lost levels");
    // The press and release on the third tab fire the callback once more. No tab is added.
    release(headless.gui, 250, 15);
    EXPECT_EQ(selected.size(), 4u);
    EXPECT_EQ(tabs->getTabsCount(), 3u);
}

// An empty combo box of 200 x 30 pixels at x = 100.
std::shared_ptr<ui::ComboBox> addComboBox(ui::Gui& gui, float y)
{
    auto box = ui::ComboBox::create();
    box->setSize(200, 30);
    box->setPosition(100, y);
    gui.add(box);
    return box;
}

TEST(ComboBox, SelectionFromCodeAndByMouse)
{
    HeadlessGui headless;
    const auto box = addComboBox(headless.gui, 100);
    for (const char* item : {"800x600", "1024x768", "1920x1080"}) {
        box->addItem(item, item);
    }
    std::vector<int> selected;
    box->onItemSelect([&](std::size_t index) { selected.push_back(static_cast<int>(index)); });
    // Selecting the item that is already selected returns true but fires nothing. An unknown item
    // returns false, so only index 1 is recorded.
    EXPECT_TRUE(box->setSelectedItem("1024x768"));
    EXPECT_TRUE(box->setSelectedItem("1024x768"));
    EXPECT_FALSE(box->setSelectedItem("640x480"));
    EXPECT_EQ(selected, std::vector<int>({1}));

    press(headless.gui, 150, 115);
    release(headless.gui, 150, 115);
    ASSERT_TRUE(box->isListOpen());
    // The list opens below the box with one 30-pixel row per item.
    press(headless.gui, 150, 130 + 2 * 30 + 15);
    // The box spans y 100 to 130, so the third 30-pixel row spans 190 to 220. The selection
    // changes on the press, and the list closes only on the release.
    EXPECT_EQ(box->getSelectedItem(), "1920x1080");
    EXPECT_TRUE(box->isListOpen());
    release(headless.gui, 150, 130 + 2 * 30 + 15);
    EXPECT_FALSE(box->isListOpen());
    EXPECT_EQ(selected, std::vector<int>({1, 2}));

    click(headless.gui, 150, 115);
    ASSERT_TRUE(box->isListOpen());
    click(headless.gui, 600, 500); // elsewhere: closes, keeps the selection
    EXPECT_FALSE(box->isListOpen());
    EXPECT_EQ(box->getSelectedItemIndex(), 2);
    // The first click opens the list and the second, on the box itself, closes it.
    click(headless.gui, 150, 115);
    click(headless.gui, 150, 115); // a press on the box itself closes it again
    EXPECT_FALSE(box->isListOpen());
}

TEST(ComboBox, ListOpensUpwardWhenOnlyThatFits)
{
    HeadlessGui headless;
    const auto box = addComboBox(headless.gui, 550);
    box->addItem("a");
    box->addItem("b");
    // A box at y 550 in a 600-high window has only 20 pixels below it, too few for two 30-pixel
    // rows, so the popup opens above the box.
    click(headless.gui, 150, 560);
    ASSERT_TRUE(box->isListOpen());
    EXPECT_LT(headless.gui.getPopup()->getPosition().y, 550);
}

TEST(CheckBox, FiresOnlyOnAChange)
{
    HeadlessGui headless;
    auto box = ui::CheckBox::create();
    box->setChecked(true); // before any handler, as the factories do
    std::vector<bool> changes;
    box->onChange([&](bool checked) { changes.push_back(checked); });
    box->setChecked(true);
    EXPECT_TRUE(changes.empty());
    box->setSize(20, 20);
    headless.gui.add(box);
    // The two clicks toggle off and then on. Setting true again afterwards fires nothing, which
    // leaves exactly false and then true.
    click(headless.gui, 10, 10);
    click(headless.gui, 10, 10);
    box->setChecked(true);
    EXPECT_EQ(changes, std::vector<bool>({false, true}));
    EXPECT_TRUE(box->isChecked());
}

TEST(ToolTip, ShowsAfterTheMouseRestsAndHidesWhenItMoves)
{
    HeadlessGui headless;
    auto row = ui::Panel::create({400, 40});
    auto tip = ui::Label::create("explains the row");
    row->setToolTip(tip);
    auto inner = ui::Label::create("row");
    row->add(inner);
    headless.gui.add(row);
    headless.gui.handleEvent(mouseMove(10, 10));
    // 300 ms of rest is not enough. After 550 ms in all the tooltip shows.
    headless.gui.updateTime(sf::milliseconds(300));
    EXPECT_EQ(headless.gui.getShownToolTip(), nullptr);
    headless.gui.updateTime(sf::milliseconds(250));
    EXPECT_EQ(headless.gui.getShownToolTip(), tip); // the label inside has none: the row's
    headless.gui.handleEvent(mouseMove(10, 10));    // reported again where it rests
    EXPECT_EQ(headless.gui.getShownToolTip(), tip);
    // A move of a single pixel hides the tooltip again.
    headless.gui.handleEvent(mouseMove(11, 10));
    EXPECT_EQ(headless.gui.getShownToolTip(), nullptr);
}

} // namespace
