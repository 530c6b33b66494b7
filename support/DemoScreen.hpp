/*
 * Builds a complete test screen and records in its own fields what the player does on it. The
 * handlers capture `this`, so the DemoScreen must stay in place and outlive the widgets once build
 * has run. build() creates the whole widget tree, then replaces everything in the Gui with it
 * under the root's name. The Ptr fields keep handles to the widgets a test drives or checks
 * directly.
 */
#pragma once

// A menu screen put together the way the game's screens are: a root panel
// with a background picture, a heading, a tab strip over a grid of 45 level
// cards, a scrollable form of sliders, a combo box and check boxes, and a
// corner button. Used by the window test and the benchmark.

#include "support/Widgets.hpp"
#include "ui/BoxLayout.hpp"
#include "ui/Button.hpp"
#include "ui/CheckBox.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Grid.hpp"
#include "ui/Group.hpp"
#include "ui/Gui.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/ScrollablePanel.hpp"
#include "ui/SeparatorLine.hpp"
#include "ui/Slider.hpp"
#include "ui/Tabs.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ui_test {

struct DemoScreen {
    // Counts presses of a card's play button and clicks on an open card. Both handlers increment
    // it.
    int starts = 0;
    std::string lastTab;
    float volume = 0;
    // Remains -1 until the player selects an item, because the starting selection is set before
    // the handler is connected.
    int resolution = -1;
    bool hints = true;
    ui::Slider::Ptr volumeSlider;
    ui::ComboBox::Ptr resolutionBox;
    ui::CheckBox::Ptr hintsBox;
    ui::ScrollablePanel::Ptr form;
    ui::Tabs::Ptr tabs;

    static ui::Label::Ptr label(const std::string& text, float factor, bool centred)
    {
        auto l = ui::Label::create(text);
        l->getRenderer()->setTextColor(ui::Color::White);
        l->getRenderer()->setTextOutlineColor(ui::Color::Black);
        l->getRenderer()->setTextOutlineThickness(1);
        l->setVerticalAlignment(ui::Label::VerticalAlignment::Center);
        l->setHorizontalAlignment(centred ? ui::Label::HorizontalAlignment::Center
                                          : ui::Label::HorizontalAlignment::Left);
        // The text size is 13 times the factor, truncated: the heading's factor of 4 gives 52.
        l->setTextSize(static_cast<unsigned>(13 * factor));
        l->setSize("100%", "100%");
        return l;
    }

    static ui::Panel::Ptr panel(const ui::Layout2d& size, ui::Color background)
    {
        auto p = ui::Panel::create(size);
        p->setPosition("0%", "0%");
        p->getRenderer()->setBackgroundColor(background);
        return p;
    }

    static ui::Texture background(unsigned width, unsigned height)
    {
        // A sky-to-grass gradient in place of a picture.
        std::vector<std::uint8_t> pixels(4u * width * height);
        for (unsigned y = 0; y < height; ++y) {
            for (unsigned x = 0; x < width; ++x) {
                std::uint8_t* p = &pixels[4u * (y * width + x)];
                // The bottom quarter of the picture is grass. With a height of 180 that is every
                // row with y above 135.
                const bool grass = y > height * 3 / 4;
                p[0] = static_cast<std::uint8_t>(grass ? 0 : 41);
                // In the sky, green rises and blue falls as y grows. At y = 90 of 180, green is
                // 120 + 30 = 150 and blue is 255 - 40 = 215.
                p[1] = static_cast<std::uint8_t>(grass ? 135 : 120 + y * 60 / height);
                p[2] = static_cast<std::uint8_t>(grass ? 81 : 255 - y * 80 / height);
                p[3] = 255;
            }
        }
        ui::Texture texture;
        texture.loadFromPixelData({width, height}, pixels.data());
        return texture;
    }

    ui::Widget::Ptr card(std::size_t index)
    {
        // Every seventh card counts as best, and every card whose index leaves 2 when divided by 3
        // is locked. Index 14 is both best and locked, so it shows "locked" and has no button.
        const bool best = index % 7 == 0;
        const bool open = index % 3 != 2;
        auto c = panel({"10%", "18%"}, best ? ui::Color(255, 163, 0) : ui::Color(95, 87, 79));
        c->getRenderer()->setBorders(2);
        c->getRenderer()->setBorderColor(open ? ui::Color(255, 236, 39) : ui::Color::Black);
        auto number = panel({"100%", "40%"}, ui::Color::Transparent);
        number->add(label(std::to_string(index + 1), 1, true));
        auto time = panel({"100%", "30%"}, ui::Color::Transparent);
        time->setPosition("0%", "40%");
        time->add(label(open ? (best ? "01:01.50" : "--:--") : "locked", 1, true));
        c->add(number);
        c->add(time);
        // Only open cards get a play button and a click handler, so clicking a locked card changes
        // nothing.
        if (open) {
            auto buttonSection = panel({"100%", "30%"}, ui::Color::Transparent);
            buttonSection->setPosition("0%", "70%");
            auto play = ui::Button::create("play");
            play->setSize("100%", "100%");
            play->onClick([this] { ++starts; });
            buttonSection->add(play);
            c->add(buttonSection);
            c->onClick([this] { ++starts; });
        }
        return c;
    }

    ui::Widget::Ptr formRow(const std::string& text, const ui::Widget::Ptr& control)
    {
        // Each form row is 31 pixels high. The caption fills the row, and the control sits in the
        // right 40%.
        auto row = panel({"100%", 31}, ui::Color::Transparent);
        row->add(label(text, 1, false));
        auto holder = panel({"40%", "100%"}, ui::Color::Transparent);
        holder->setPosition("60%", "0%");
        holder->add(control);
        row->add(holder);
        return row;
    }

    ui::Widget::Ptr slider(ui::Gui& gui, float value, float* target)
    {
        auto p = panel({"100%", "100%"}, ui::Color::Transparent);
        // A plain label reading "100" sets the value label's width. It is in the GUI only while
        // its width is read.
        auto measure = ui::Label::create("100");
        gui.add(measure, "DummyLabel");
        const ui::Layout w = measure->getSizeLayout().x;
        gui.remove(measure);
        auto valueLabel = label(std::to_string(static_cast<int>(value)), 1, true);
        valueLabel->setSize(w, "100%");
        valueLabel->setPosition(ui::Layout("parent.width") - w, "0%");
        p->add(valueLabel);
        auto s = ui::Slider::create(0, 100);
        s->setPosition("2%", "25%");
        s->setSize(ui::Layout("parent.width - 4% - ") - w, "50%");
        s->setStep(1);
        s->setValue(value);
        // The label is held by shared_ptr in the handler, so it stays alive as long as the slider
        // does.
        s->onValueChange([valueLabel, target](float v) {
            valueLabel->setText(std::to_string(static_cast<int>(v)));
            if (target) {
                *target = v;
            }
        });
        p->add(s);
        // Only the slider given a target is kept as volumeSlider. In build, that is the music
        // slider.
        if (target) {
            volumeSlider = s;
        }
        return p;
    }

    ui::Widget::Ptr checkbox(bool checked, bool* target)
    {
        auto box = ui::CheckBox::create();
        box->setSize("height", "parent.height");
        box->setPosition("parent.width / 2 - width / 2", "0%");
        box->setChecked(checked);
        // Only a box with a target reports changes and is kept as hintsBox. In build, that is the
        // "show hints" box.
        if (target) {
            box->onChange([target](bool value) { *target = value; });
            hintsBox = box;
        }
        return box;
    }

    void build(ui::Gui& gui)
    {
        auto root = panel({"100%", "100%"}, ui::Color::Transparent);
        root->getRenderer()->setTextureBackground(background(320, 180));

        auto headingGroup = ui::Group::create({"100%", 93});
        headingGroup->add(label("select level", 4, true));
        root->add(headingGroup);

        // Left: the tab strip over the grid of cards.
        auto content = ui::Group::create({"62%", "100% - 93 - 62 - 15"});
        content->setPosition("2%", 93);
        auto tabRow = panel({"100%", 31}, ui::Color::Transparent);
        tabs = ui::Tabs::create();
        tabs->setSize("100%", "100%");
        for (const char* caption : {"grasslands", "factory", "lost levels"}) {
            tabs->add(caption);
        }
        tabs->select("grasslands");
        tabs->onTabSelect([this](const ui::String& caption) { lastTab = caption; });
        tabRow->add(tabs);
        auto holder = panel({"100%", "100% - " + std::to_string(31.0f)}, ui::Color(0, 0, 0, 96));
        holder->setPosition("0%", 31);
        auto grid = ui::Grid::create();
        grid->setSize("100%", "100%");
        for (std::size_t row = 0; row < 5; ++row) {
            for (std::size_t column = 0; column < 9; ++column) {
                // The index row * 9 + column numbers the cards 0 to 44 across the 5 by 9 grid, and
                // they are shown as 1 to 45.
                grid->addWidget(card(row * 9 + column), row, column);
            }
        }
        holder->add(grid);
        content->add(tabRow);
        content->add(holder);
        root->add(content);

        // Right: the options form in a scrollable panel.
        auto formGroup = ui::Group::create({"32%", "100% - 93 - 62 - 15"});
        formGroup->setPosition("66%", 93);
        form = ui::ScrollablePanel::create({"100%", "100%"});
        form->getRenderer()->setBackgroundColor(ui::Color(95, 87, 79, 192));
        auto rows = ui::GrowVerticalLayout::create("100%");
        rows->getRenderer()->setPadding(10);
        rows->add(formRow("show hints", checkbox(true, &hints)));
        rows->add(formRow("fullscreen", checkbox(false, nullptr)));
        resolutionBox = ui::ComboBox::create();
        resolutionBox->setSize("100%", "80%");
        resolutionBox->setPosition("0%", "10%");
        for (const char* mode : {"800x600", "1024x768", "1280x720", "1920x1080"}) {
            resolutionBox->addItem(mode, mode);
        }
        resolutionBox->setSelectedItem("1024x768");
        resolutionBox->onItemSelect([this](int index) { resolution = index; });
        rows->add(formRow("resolution", resolutionBox));
        auto separatorRow = panel({"100%", 31}, ui::Color::Transparent);
        auto line = ui::SeparatorLine::create();
        line->setPosition("0%", "49%");
        separatorRow->add(line);
        rows->add(separatorRow);
        rows->add(formRow("music volume", slider(gui, 60, &volume)));
        rows->add(formRow("sound volume", slider(gui, 80, nullptr)));
        // Odd i gives a check box, ticked for i = 1, 5 and 9. Even i gives a slider at 0, 20, ...,
        // 100.
        for (int i = 0; i < 12; ++i) {
            rows->add(formRow("option " + std::to_string(i + 1),
                              i % 2 ? checkbox(i % 4 == 1, nullptr) : slider(gui, 10.f * i, nullptr)));
        }
        auto tip = ui::Label::create("music plays in the menus");
        tip->getRenderer()->setBackgroundColor(ui::Color::White);
        tip->getRenderer()->setBorders(1);
        tip->getRenderer()->setBorderColor(ui::Color::Black);
        // The rows are, in order: hints, fullscreen, resolution, separator, music volume and sound
        // volume. Index 4 is therefore the music volume row.
        rows->getWidgets()[4]->setToolTip(tip);
        form->add(rows);
        formGroup->add(form);
        root->add(formGroup);

        auto corner = panel({124, 37.2f}, ui::Color::Transparent);
        // The corner panel sits 15 pixels in from the left and bottom edges. Its back button has
        // no handler.
        corner->setPosition(15, "parent.height - height - 15");
        auto back = ui::Button::create("back");
        back->setSize("100%", "100%");
        corner->add(back);
        root->add(corner);

        // Clearing first lets build run again on the same Gui; the Ptr fields are then overwritten
        // with the new widgets.
        gui.removeAllWidgets();
        gui.add(root, "RootContainer");
    }
};

// Widgets in a tree, the root container not counted.
inline std::size_t countWidgets(const ui::Container& container)
{
    return testing_support::findAll<ui::Widget>(container).size();
}

} // namespace ui_test
