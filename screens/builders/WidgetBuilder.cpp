/*
 * Builds the menus' widgets in one look: text sizes come from the GUI's default text size times a
 * factor, fixed heights from the title bar height, and everything else is a percentage of the
 * parent. Each factory sets the widget's starting state first, then connects the caller's handler,
 * then applies WidgetOptions last, so a name or a disabled state given by the caller overrides
 * nothing the factory needs. Composite factories stack these pieces: a slider is a panel holding a
 * Slider and a value label, and a tabbed panel is a tab row over a holder for the content.
 */
#include "screens/builders/WidgetBuilder.hpp"

#include "app/Gui.hpp"
#include "app/GuiSize.hpp"
#include "ui/Slider.hpp"

#include <cstdlib>
#include <string_view>

namespace {

void applyOptions(const WidgetOptions& options, ui::Widget& widget)
{
    // Without a name the widget keeps whatever name it is added under later.
    if (options.name) {
        widget.setWidgetName(*options.name);
    }
    widget.setEnabled(options.enabled);
}

// The product is truncated, not rounded: a default size of 13 with a factor of 1.5 gives 19.5,
// which becomes 19.
unsigned scaledTextSize(float factor)
{
    return static_cast<unsigned>(static_cast<float>(getDefaultTextSize()) * factor);
}

// The value label is found again by name from the slider's handler, so the
// names only have to differ between the sliders shown at the same time.
std::string makeValueLabelName()
{
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name(16, ' ');
    for (char& c : name) {
        // Each of the 16 characters is picked by rand() modulo the alphabet's 62 letters.
        c = alphabet[static_cast<std::size_t>(std::rand()) % alphabet.size()];
    }
    return name;
}

} // namespace

ui::Button::Ptr WidgetBuilder::createButton(const std::string& label, std::function<void()> onPress,
                                            WidgetOptions options)
{
    auto button = ui::Button::create(label);
    // The handler is moved into the button's own callback, so the caller's std::function is empty
    // after the call.
    button->onClick([handler = std::move(onPress)] { handler(); });
    button->setTextSize(getDefaultTextSize());
    button->setSize("100%", "100%");
    applyOptions(options, *button);
    return button;
}

ui::Button::Ptr WidgetBuilder::createMenuButton(const std::string& label, std::function<void()> onPress,
                                                WidgetOptions options)
{
    auto button = createButton(label, std::move(onPress), std::move(options));
    // The height is 1.5 times the title bar height; the width still fills the parent.
    button->setSize("100%", 1.5f * static_cast<float>(getTitleBarHeight()));
    button->setTextSize(scaledTextSize(1.5f));
    return button;
}

ui::CheckBox::Ptr WidgetBuilder::createCheckbox(bool checked, std::function<void(bool)> onChange, WidgetOptions options)
{
    auto box = ui::CheckBox::create();
    // A width of "height" keeps the box square at the full height of its parent, and the position
    // centres it horizontally.
    box->setSize("height", "parent.height");
    box->setPosition("parent.width / 2 - width / 2", "0%");
    box->setChecked(checked);
    box->onChange([handler = std::move(onChange)](bool value) { handler(value); });
    applyOptions(options, *box);
    return box;
}

ui::ComboBox::Ptr WidgetBuilder::createComboBox(const std::vector<std::string>& items, const std::string& selected,
                                                std::function<void(std::size_t)> onSelect, WidgetOptions options)
{
    auto box = ui::ComboBox::create();
    box->setSize("100%", "80%");
    box->setPosition("0%", "10%");
    // The list is cleared before the items are added, so the box holds exactly `items`, in order,
    // with each text used as both the caption and the id.
    box->removeAllItems();
    for (const auto& item : items) {
        box->addItem(item, item);
    }
    if (!items.empty()) {
        // Selection happens before onItemSelect is connected, so these calls never reach the
        // caller's handler.
        box->setSelectedItem(items.front());
        box->setSelectedItem(selected);
    }
    box->onItemSelect([handler = std::move(onSelect)](int index) {
        // A negative index, as a deselection reports, is dropped, so the handler only ever gets a
        // valid position in `items`.
        if (index >= 0) {
            handler(static_cast<std::size_t>(index));
        }
    });
    applyOptions(options, *box);
    return box;
}

ui::Label::Ptr WidgetBuilder::createLabel(const std::string& text, float sizeFactor, bool centred)
{
    auto label = ui::Label::create(text);
    label->getRenderer()->setTextColor(ui::Color::White);
    label->getRenderer()->setTextOutlineColor(ui::Color::Black);
    label->getRenderer()->setTextOutlineThickness(1);
    label->setVerticalAlignment(ui::Label::VerticalAlignment::Center);
    label->setHorizontalAlignment(centred ? ui::Label::HorizontalAlignment::Center
                                          : ui::Label::HorizontalAlignment::Left);
    label->setTextSize(scaledTextSize(sizeFactor));
    label->setSize("100%", "100%");
    return label;
}

ui::Panel::Ptr WidgetBuilder::createPanel(const ui::Layout2d& size, const ui::Color& background)
{
    auto panel = ui::Panel::create(size);
    panel->setPosition("0%", "0%");
    panel->getRenderer()->setBackgroundColor(background);
    return panel;
}

ui::Panel::Ptr WidgetBuilder::createRowPanel(const ui::Color& background)
{
    auto panel = ui::Panel::create({"100%", "100%"});
    // The height is the title bar height as a layout string.
    panel->setSize("100%", std::to_string(getTitleBarHeight()));
    panel->getRenderer()->setBackgroundColor(background);
    return panel;
}

ui::ScrollablePanel::Ptr WidgetBuilder::createScrollablePanel(const ui::Layout2d& size, const ui::Color& background)
{
    auto panel = ui::ScrollablePanel::create(size);
    panel->setPosition("0%", "0%");
    panel->getRenderer()->setBackgroundColor(background);
    return panel;
}

ui::SeparatorLine::Ptr WidgetBuilder::createSeparator()
{
    auto line = ui::SeparatorLine::create({"100%", 1});
    line->setPosition("0%", "49%");
    return line;
}

ui::Panel::Ptr WidgetBuilder::createSlider(float value, std::function<void(float)> onChange, Gui& gui,
                                           const SliderProperties& properties, WidgetOptions options)
{
    auto panel = createPanel({"100%", "100%"}, ui::Color::Transparent);
    const std::string labelName = makeValueLabelName();

    // The value label is as wide as the widest value, measured in the GUI's
    // font by a label of the same look that sizes itself.
    auto dummy = createLabel(properties.formatValue(properties.maximum), 1, true);
    // Auto-size makes the label take the width of its own text. It must be in the GUI so that
    // width is measured with the GUI's font.
    dummy->setAutoSize(true);
    gui.gui.add(dummy, "DummyLabel");
    const ui::Layout width = dummy->getSizeLayout().x;

    auto valueLabel = createLabel(properties.formatValue(value), 1, true);
    valueLabel->setSize(width, "100%");
    // The label is placed against the right edge of the panel.
    valueLabel->setPosition(ui::Layout("parent.width") - width, "0%");
    panel->add(valueLabel, labelName);

    auto slider = ui::Slider::create(properties.minimum, properties.maximum);
    slider->setPosition("2%", "25%");
    // The slider starts at 2% and its width is the parent's width less 4% and the label's width,
    // so it ends before the label.
    slider->setSize(ui::Layout("parent.width - 4% - ") - width, "50%");
    slider->setStep(properties.step);
    slider->setValue(value);
    // Only the name is kept: the handler must not keep a removed label alive.
    slider->onValueChange(
        [&gui, labelName, handler = std::move(onChange), format = properties.formatValue](float newValue) {
            if (auto label = findLabel(gui, labelName)) {
                label->setText(format(newValue));
            }
            handler(newValue);
        });
    applyOptions(options, *slider);
    panel->add(slider);

    // The measuring label is looked up by name and removed only after its width has been read into
    // the layouts above.
    if (auto measured = findLabel(gui, "DummyLabel")) {
        gui.gui.remove(measured);
    }
    return panel;
}

ui::Tabs::Ptr WidgetBuilder::createTabs(const std::vector<std::string>& captions,
                                        std::function<void(const ui::String&)> onSelect, WidgetOptions options)
{
    auto tabs = ui::Tabs::create();
    tabs->setSize("100%", "100%");
    tabs->setTextSize(getDefaultTextSize());
    for (const auto& caption : captions) {
        // The first caption is selected only after every caption has been added.
        tabs->add(caption, true);
    }
    if (!captions.empty()) {
        tabs->select(captions.front());
    }
    tabs->onTabSelect([handler = std::move(onSelect)](const ui::String& caption) { handler(caption); });
    applyOptions(options, *tabs);
    return tabs;
}

ui::Panel::Ptr WidgetBuilder::createTabbedPanel(const TabbedPanelProperties& properties)
{
    auto tabRow = createRowPanel(ui::Color::Transparent);
    tabRow->add(properties.tabs);

    // The tab row's fixed height is read back as a number. For a height of 30, the holder's height
    // becomes "100% - 30.000000" and it sits at y 30.
    const float rowHeight = tabRow->getSizeLayout().y.getValue();
    auto holder = createPanel({"100%", "100% - " + std::to_string(rowHeight)}, ui::Color::Transparent);
    holder->setPosition("0%", rowHeight);
    if (properties.contentOptions.name) {
        // Only the name from contentOptions is applied; `enabled` is ignored here.
        properties.content->setWidgetName(*properties.contentOptions.name);
    }
    holder->add(properties.content);

    auto result = createPanel({"100%", "100%"}, ui::Color::Transparent);
    result->add(tabRow);
    result->add(holder);
    return result;
}

ui::Label::Ptr WidgetBuilder::createTooltip(const std::string& text)
{
    auto label = ui::Label::create(text);
    label->getRenderer()->setBackgroundColor(ui::Color::White);
    label->getRenderer()->setBorders(1);
    label->getRenderer()->setBorderColor(ui::Color::Black);
    label->setTextSize(getDefaultTextSize());
    return label;
}

std::shared_ptr<ui::Label> findLabel(Gui& gui, const std::string& name)
{
    return gui.gui.get<ui::Label>(name);
}
