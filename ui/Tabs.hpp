#pragma once

#include "ui/Signal.hpp"
#include "ui/TextBlock.hpp"
#include "ui/Widget.hpp"

namespace ui {

// A strip of tabs; a press selects one. onTabSelect fires with the caption
// when the selection changes. With a size of its own the tabs share the
// width equally; otherwise each is as wide as its caption.
class Tabs : public Widget {
public:
    using Ptr = std::shared_ptr<Tabs>;

    static Ptr create();

    // Appends a tab and returns its index; selects it when asked (firing onTabSelect).
    std::size_t add(const String& text, bool select = true);
    bool select(const String& text);
    bool select(std::size_t index);
    void deselect();
    String getSelected() const;
    int getSelectedIndex() const { return selected_; }
    std::size_t getTabsCount() const { return tabs_.size(); }
    String getText(std::size_t index) const;
    void removeAll();
    TabsRenderer* getRenderer() const { return static_cast<TabsRenderer*>(Widget::getRenderer()); }

    Signal<const String&> onTabSelect;

    bool leftMousePressed(sf::Vector2f pos) override;
    void mouseMoved(sf::Vector2f pos) override;
    void mouseNoLongerOnWidget() override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    std::vector<sf::FloatRect> getDrawnTextBounds() const override;
    float getShownTextShare() const override;
    void fontChanged() override;
    void rendererChanged() override;

protected:
    Tabs();
    void sizeSetByUser() override { autoSize_ = false; }
    void sizeChanged() override { placeTabs(); }

private:
    struct Tab {
        TextBlock text;
        float left = 0;
        float width = 0;
    };

    void placeTabs();
    int tabAt(float x) const;

    std::vector<Tab> tabs_;
    int selected_ = -1;
    int hovered_ = -1;
    bool autoSize_ = true;
    Outline borders_;
};

} // namespace ui
