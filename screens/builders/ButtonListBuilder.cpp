#include "screens/builders/ButtonListBuilder.hpp"

#include "app/GuiSize.hpp"
#include "screens/builders/WidgetBuilder.hpp"
#include "ui/BoxLayout.hpp"

ButtonListBuilder& ButtonListBuilder::addButton(const std::string& label, std::function<void()> onClick,
                                                const std::string& id)
{
    entries.push_back({label, std::move(onClick), id});
    return *this;
}

std::shared_ptr<ui::ScrollablePanel> ButtonListBuilder::build(ButtonListAlignment alignment) const
{
    auto panel = WidgetBuilder::createScrollablePanel({"100%", "100%"}, ui::Color::Transparent);
    auto column = ui::GrowVerticalLayout::create();
    column->setWidth("50%");
    const char* x = "50%";
    if (alignment == ButtonListAlignment::Left) {
        x = "0%";
    } else if (alignment == ButtonListAlignment::Center) {
        x = "25%";
    }
    // The column stands on the panel's floor; a column taller than the panel
    // (a small window at a large UI scale) starts at its top and scrolls.
    column->setPosition(x, "max(0, parent.height - height)");
    panel->add(column);

    for (const auto& entry : entries) {
        column->add(WidgetBuilder::createMenuButton(entry.label, entry.onClick, {}), entry.id);
    }
    column->getRenderer()->setSpaceBetweenWidgets(static_cast<float>(getDefaultTextSize()));
    return panel;
}
