#pragma once

#include "ui/ClickableWidget.hpp"
#include "ui/TextBlock.hpp"

namespace ui {

// Text in a box. It sizes itself to its text until it is given a size; then
// the text wraps at the width. A label catches clicks (what lies behind it
// does not get them) but takes none of its own.
class Label : public ClickableWidget {
public:
    using Ptr = std::shared_ptr<Label>;
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Center, Bottom };

    static Ptr create(const String& text = "");

    void setText(const String& text);
    const String& getText() const { return text_.getString(); }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    HorizontalAlignment getHorizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment getVerticalAlignment() const { return vertical_; }
    void setAutoSize(bool autoSize);
    bool getAutoSize() const { return autoSize_; }
    LabelRenderer* getRenderer() const { return static_cast<LabelRenderer*>(Widget::getRenderer()); }

    bool canGainFocus() const override { return false; }
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    std::vector<sf::FloatRect> getDrawnTextBounds() const override { return {text_.getDrawnBounds()}; }
    float getShownTextShare() const override { return text_.getShownShare(); }
    void fontChanged() override;
    void rendererChanged() override;

protected:
    Label();
    void sizeSetByUser() override { autoSize_ = false; }
    void sizeChanged() override;

private:
    void update();
    float margin() const;

    TextBlock text_;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    bool autoSize_ = true;
    Outline borders_;
    Outline padding_;
    Color textColor_;
    Color outlineColor_;
    Color background_;
    Color borderColor_;
    Texture texture_;
};

} // namespace ui
