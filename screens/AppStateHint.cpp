/*
 * Shows a modal hint card over the running level, built once in the constructor. buildFittedScreen
 * calls buildScreen for each scale it tries, and buildScreen replaces the whole widget tree with a
 * centred half-size panel that holds the card. Input and drawing go through the shared menu
 * helpers, the checkbox writes the hint setting as soon as it is toggled, and continue pops the
 * state with an empty message.
 */
#include "screens/AppStateHint.hpp"

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "app/Settings.hpp"
#include "framework/App.hpp"
#include "screens/builders/LayoutBuilder.hpp"
#include "screens/builders/MenuInput.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/BoxLayout.hpp"
#include "ui/Group.hpp"

namespace {

const ui::Color cardBackground(95, 87, 79, 255);
const ui::Color cardBorder(255, 241, 232, 255);

} // namespace

AppStateHint::AppStateHint(zup::App& owner, Gui& bundle, Settings& gameSettings, std::string hintText)
    : zup::AppState(owner), gui_(bundle), settings_(gameSettings), text_(std::move(hintText))
{
    // The level waits underneath, drawn but not updated.
    drawUnderlying_ = true;
    buildLayout();
}

void AppStateHint::input()
{
    handleMenuInput(app_, gui_, settings_.input, true);
}

void AppStateHint::draw()
{
    drawMenu(gui_);
}

void AppStateHint::restoreFocus(const std::string& message)
{
    passOnMessage(app_, message);
}

void AppStateHint::buildLayout()
{
    buildFittedScreen(gui_, [this] { buildScreen(); });
}

void AppStateHint::buildScreen()
{
    auto holder = ui::Group::create({"50%", "50%"});
    holder->setPosition("50% - width / 2", "50% - height / 2");
    auto panel = WidgetBuilder::createPanel({"100%", "100%"}, cardBackground);
    panel->getRenderer()->setBorderColor(cardBorder);
    panel->getRenderer()->setBorders(2);
    holder->add(panel);
    panel->add(buildHintCard());

    // Clearing first keeps each fitting attempt from stacking on top of the previous one.
    gui_.gui.removeAllWidgets();
    gui_.gui.add(holder, LayoutBuilder::rootName);
}

std::shared_ptr<ui::Container> AppStateHint::buildHintCard()
{
    auto card = ui::Group::create({"100%", "100%"});

    const float headingHeight =
        headingBandHeight("hint", 2.f, static_cast<float>(1.5 * static_cast<double>(getTitleBarHeight())));
    auto heading = ui::Group::create({ui::Layout("100%"), ui::Layout(headingHeight)});
    heading->add(WidgetBuilder::createLabel("hint", 2.f, true));
    card->add(heading, "HintHeading");

    // The bottom bands are stacked from the bottom using the names passed to card->add, so
    // renaming HintSubmit or HintCheckbox breaks the position and size expressions that refer to
    // them.
    auto submit = ui::Group::create({ui::Layout("100%"), ui::Layout(getTitleBarHeight())});
    submit->setPosition("0%", "parent.height - height");
    submit->add(WidgetBuilder::createButton(gui_.strings.get(string_id::continueGame), [this] { app_.popState(""); }));
    card->add(submit, "HintSubmit");

    auto checkboxRow = ui::HorizontalLayout::create({ui::Layout("100%"), ui::Layout(getTitleBarHeight())});
    checkboxRow->setPosition("0%", "parent.height - height - HintSubmit.height");
    checkboxRow->add(WidgetBuilder::createLabel(gui_.strings.get(string_id::showHints), 1.f, true));
    auto cell = ui::Group::create({"100%", "100%"});
    auto checkbox = WidgetBuilder::createCheckbox(settings_.features.showHints,
                                                  [this](bool checked) { settings_.features.showHints = checked; });
    const auto unit = static_cast<float>(getTitleBarHeight());
    // A square one title bar high, centred horizontally in the cell that takes the rest of the row
    // after the label.
    checkbox->setSize(ui::Layout(unit), ui::Layout(unit));
    checkbox->setPosition("parent.width / 2 - width / 2", "0%");
    cell->add(checkbox);
    checkboxRow->add(cell);
    card->add(checkboxRow, "HintCheckbox");

    // The text gets whatever height the heading and the two bottom bands leave, at 90% of the
    // width, inset 5% from the left.
    auto body =
        ui::Group::create({ui::Layout("90%"),
                           ui::Layout("parent.height - HintHeading.height - HintSubmit.height - HintCheckbox.height")});
    body->setPosition("5%", "HintHeading.height");
    body->add(WidgetBuilder::createLabel(text_, 1.f, true));
    card->add(body);
    return card;
}
