/*
 * Collects form rows as plain FormRow records and, in build(), turns each into a row panel inside
 * a full-width vertical layout padded by 10. A row is a separator, a label with one control, or a
 * label with a control and a trailing button. The two free functions lay out the last two kinds by
 * percentages of the row's width.
 */
#include "screens/builders/FormBuilder.hpp"

#include "screens/builders/WidgetBuilder.hpp"

FormBuilder& FormBuilder::addRow(const std::string& label, std::shared_ptr<ui::Widget> control, RowOptions options)
{
    // The disabled option is applied here, when the row is added, not in build().
    control->setEnabled(!options.disabled);
    // The fields go in FormRow's order: separator, centredLabel, label, widget, button, tooltip.
    rows.push_back({false, options.centredLabel, label, std::move(control), std::nullopt, std::move(options.tooltip)});
    return *this;
}

FormBuilder& FormBuilder::addRowWithButton(const std::string& label, std::shared_ptr<ui::Widget> control,
                                           std::shared_ptr<ui::Widget> button)
{
    rows.push_back({false, false, label, std::move(control), std::move(button), std::nullopt});
    return *this;
}

FormBuilder& FormBuilder::addSeparator()
{
    rows.push_back({true, false, {}, nullptr, std::nullopt, std::nullopt});
    return *this;
}

std::shared_ptr<ui::GrowVerticalLayout> FormBuilder::build() const
{
    auto layout = ui::GrowVerticalLayout::create("100%");
    layout->getRenderer()->setPadding(10);
    for (const auto& row : rows) {
        std::shared_ptr<ui::Panel> panel;
        if (row.separator) {
            panel = WidgetBuilder::createRowPanel(ui::Color::Transparent);
            panel->add(WidgetBuilder::createSeparator());
        } else if (row.button) {
            panel = createFormRowWithButton(row.label, row.widget, *row.button);
        } else {
            panel = createFormRow(row.label, row.widget, row.centredLabel);
        }
        // Separators never get a tooltip, and rows from addRowWithButton never carry one.
        if (!row.separator && row.tooltip) {
            panel->setToolTip(WidgetBuilder::createTooltip(*row.tooltip));
        }
        layout->add(panel);
    }
    return layout;
}

std::shared_ptr<ui::Panel> createFormRow(const std::string& label, std::shared_ptr<ui::Widget> control,
                                         bool centredLabel)
{
    auto row = WidgetBuilder::createRowPanel(ui::Color::Transparent);
    row->add(WidgetBuilder::createLabel(label, 1, centredLabel));
    // The label takes the left of the row; the control sits in a holder covering the right 40%,
    // starting at 60%.
    auto holder = WidgetBuilder::createPanel({"40%", "100%"}, ui::Color::Transparent);
    holder->setPosition("60%", "0%");
    row->add(holder);
    holder->add(control);
    return row;
}

std::shared_ptr<ui::Panel> createFormRowWithButton(const std::string& label, std::shared_ptr<ui::Widget> control,
                                                   std::shared_ptr<ui::Widget> button)
{
    auto row = WidgetBuilder::createRowPanel(ui::Color::Transparent);
    row->add(WidgetBuilder::createLabel(label, 1, false));

    // Here the control gets only 25% (60% to 85%), which leaves room for the button.
    auto controlHolder = WidgetBuilder::createPanel({"25%", "100%"}, ui::Color::Transparent);
    controlHolder->setPosition("60%", "0%");
    controlHolder->add(control);
    row->add(controlHolder);

    // The button is 11% wide at 87%, so there is a 2% gap on each side; at 90% high and 5% down,
    // it sits centred vertically (5 + 90 + 5 = 100).
    auto buttonHolder = WidgetBuilder::createPanel({"11%", "90%"}, ui::Color::Transparent);
    buttonHolder->setPosition("87%", "5%");
    buttonHolder->add(button);
    row->add(buttonHolder);
    return row;
}
