#pragma once

#include "ui/Signal.hpp"
#include "ui/TextBlock.hpp"
#include "ui/Widget.hpp"

namespace ui {

// A box showing the selected item; a press opens the item list on top of
// everything. onItemSelect fires with the index whenever the selection
// changes, also when it is changed from code.
class ComboBox : public Widget {
public:
    using Ptr = std::shared_ptr<ComboBox>;

    static Ptr create();

    std::size_t addItem(const String& text, const String& id = "");
    void removeAllItems();
    bool setSelectedItem(const String& text);
    bool setSelectedItemByIndex(std::size_t index);
    String getSelectedItem() const;
    int getSelectedItemIndex() const { return selected_; }
    std::size_t getItemCount() const { return items_.size(); }
    bool isListOpen() const;
    ComboBoxRenderer* getRenderer() const { return static_cast<ComboBoxRenderer*>(Widget::getRenderer()); }

    Signal<int> onItemSelect;

    bool leftMousePressed(sf::Vector2f pos) override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    std::vector<sf::FloatRect> getDrawnTextBounds() const override { return {shown_.getDrawnBounds()}; }
    float getShownTextShare() const override { return shown_.getShownShare(); }
    void fontChanged() override;
    void rendererChanged() override { updateLook(); }

protected:
    ComboBox();
    void stateChanged() override { updateLook(); }
    void sizeChanged() override;

private:
    friend class ComboBoxList;

    void updateLook();
    void openList();

    std::vector<std::pair<String, String>> items_; // text, id
    int selected_ = -1;
    TextBlock shown_;
    Outline borders_;
    Outline padding_;
    Color background_;
    Color borderColor_;
    Color textColor_;
    Color arrowColor_;
    Color arrowBackground_;
    Texture texture_;
    std::weak_ptr<Widget> list_;
};

} // namespace ui
