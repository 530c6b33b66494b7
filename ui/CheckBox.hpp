#pragma once

#include "ui/ClickableWidget.hpp"
#include "ui/TextBlock.hpp"

namespace ui {

// A square box with an optional caption to its right; a click toggles it.
// onChange fires with the new state only when the state changes.
class CheckBox : public ClickableWidget {
public:
    using Ptr = std::shared_ptr<CheckBox>;

    static Ptr create(const String& text = "");

    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    void setText(const String& text);
    const String& getText() const { return text_.getString(); }
    CheckBoxRenderer* getRenderer() const { return static_cast<CheckBoxRenderer*>(Widget::getRenderer()); }

    Signal<bool> onChange;

    bool isMouseOnWidget(sf::Vector2f pos) const override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    void fontChanged() override;
    void rendererChanged() override { updateLook(); }

protected:
    CheckBox();
    void clicked() override { setChecked(!checked_); }
    void stateChanged() override { updateLook(); }

private:
    void updateLook();

    TextBlock text_;
    bool checked_ = false;
    Outline borders_;
    Color background_;
    Color borderColor_;
    Color checkColor_;
    Color textColor_;
    Texture texture_;
};

} // namespace ui
