#pragma once

#include "ui/Signal.hpp"
#include "ui/Widget.hpp"

namespace ui {

// A horizontal track with a thumb. Values are rounded to the step (counted
// from the minimum) and kept inside the range; onValueChange fires only when
// the value changes. A press on the track jumps there; dragging follows the
// mouse, also outside the widget.
class Slider : public Widget {
public:
    using Ptr = std::shared_ptr<Slider>;

    static Ptr create(float minimum = 0, float maximum = 10);

    void setMinimum(float minimum);
    float getMinimum() const { return minimum_; }
    void setMaximum(float maximum);
    float getMaximum() const { return maximum_; }
    void setStep(float step);
    float getStep() const { return step_; }
    void setValue(float value);
    float getValue() const { return value_; }
    SliderRenderer* getRenderer() const { return static_cast<SliderRenderer*>(Widget::getRenderer()); }

    Signal<float> onValueChange;

    bool isMouseOnWidget(sf::Vector2f pos) const override;
    bool leftMousePressed(sf::Vector2f pos) override;
    void leftMouseButtonNoLongerDown() override;
    void mouseMoved(sf::Vector2f pos) override;
    bool isDragging() const override { return dragging_; }
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    void rendererChanged() override { updateLook(); }

protected:
    Slider();
    void stateChanged() override { updateLook(); }

private:
    void updateLook();
    sf::FloatRect thumbRect() const;
    void valueFromMouse(float x);

    float minimum_ = 0;
    float maximum_ = 10;
    float step_ = 1;
    float value_ = 0;
    bool dragging_ = false;
    Outline borders_;
    Color track_;
    Color thumb_;
    Color borderColor_;
    Texture trackTexture_;
    Texture thumbTexture_;
};

} // namespace ui
