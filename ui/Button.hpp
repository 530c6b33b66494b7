/*
 * Declares a push button whose caption either sizes the button or is fitted into a size set by the
 * user. Theme colours are picked per widget state, and onPress fires on every left press.
 */
#pragma once

#include "ui/ClickableWidget.hpp"
#include "ui/TextBlock.hpp"

namespace ui {

// A push button with a centred caption; onClick fires on a click.
class Button : public ClickableWidget {
public:
    using Ptr = std::shared_ptr<Button>;

    static Ptr create(const String& text = "");

    void setText(const String& text);
    const String& getText() const { return text_.getString(); }
    ButtonRenderer* getRenderer() const { return static_cast<ButtonRenderer*>(Widget::getRenderer()); }

    // Fires on every left press, before the release that would complete a click.
    Signal<> onPress;

    bool leftMousePressed(sf::Vector2f pos) override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    std::vector<sf::FloatRect> getDrawnTextBounds() const override { return {text_.getDrawnBounds()}; }
    float getShownTextShare() const override { return text_.getShownShare(); }
    void fontChanged() override;
    void rendererChanged() override;

protected:
    Button();
    // After this, setText and font changes no longer resize the button.
    void sizeSetByUser() override { autoSize_ = false; }
    void sizeChanged() override;
    void stateChanged() override { updateLook(); }

private:
    void updateLook();
    void updateSize();

    TextBlock text_;
    bool autoSize_ = true;
    Outline borders_;
    Color textColor_;
    Color background_;
    Color borderColor_;
    Color outlineColor_;
    Texture texture_;
};

} // namespace ui
