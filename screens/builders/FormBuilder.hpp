#pragma once

#include "ui/BoxLayout.hpp"
#include "ui/Panel.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FormRow {
    bool separator = false;
    bool centredLabel = false;
    std::string label;
    std::shared_ptr<ui::Widget> widget;
    std::optional<std::shared_ptr<ui::Widget>> button;
    std::optional<std::string> tooltip;
};

struct RowOptions {
    bool disabled = false;
    bool centredLabel = false;
    std::optional<std::string> tooltip;
};

// A settings form: rows one unit high with a label on the left and a control
// on the right (optionally a small button after it), and separator lines
// between groups. Each control belongs to one form only.
class FormBuilder {
public:
    // Enables or disables the control at once.
    FormBuilder& addRow(const std::string& label, std::shared_ptr<ui::Widget> control, RowOptions options = {});
    // Leaves the control's enabled state as it is.
    FormBuilder& addRowWithButton(const std::string& label, std::shared_ptr<ui::Widget> control,
                                  std::shared_ptr<ui::Widget> button);
    FormBuilder& addSeparator();
    std::shared_ptr<ui::GrowVerticalLayout> build() const;

    std::vector<FormRow> rows;
};

std::shared_ptr<ui::Panel> createFormRow(const std::string& label, std::shared_ptr<ui::Widget> control,
                                         bool centredLabel);
std::shared_ptr<ui::Panel> createFormRowWithButton(const std::string& label, std::shared_ptr<ui::Widget> control,
                                                   std::shared_ptr<ui::Widget> button);
