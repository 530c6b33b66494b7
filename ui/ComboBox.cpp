/*
 * A drop-down selector. ComboBox holds the items as text/id pairs and the selected index, and
 * draws the chosen text beside an arrow square. A press opens a ComboBoxList in the Gui's pop-up
 * layer. The list copies the item texts when it is built, keeps a weak reference back to the box,
 * and reports a choice through setSelectedItemByIndex, which updates the shown text and emits
 * onItemSelect. openList decides whether the list drops down or up, how many rows fit, and which
 * item comes first so that the selection is visible.
 */
#include "ui/ComboBox.hpp"

#include "ui/Gui.hpp"
#include "ui/Look.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

// The open item list. It lives in the Gui's pop-up layer, above every widget.
class ComboBoxList : public Widget {
public:
    // box.shared_from_this requires the box to be owned by a shared_ptr, as create ensures.
    ComboBoxList(ComboBox& box, const RendererData& look, std::size_t first, std::size_t shown, float itemHeight)
        : Widget("ListBox", "ListBox", std::make_unique<WidgetRenderer>()),
          box_(std::static_pointer_cast<ComboBox>(box.shared_from_this())), first_(first), shown_(shown),
          itemHeight_(itemHeight)
    {
        getRenderer()->attach(this, look);
        // The texts are copied when the list opens, so items added while it is open do not appear
        // in it.
        for (const auto& item : box.items_) {
            TextBlock text;
            text.setFont(box.getFont());
            text.setCharacterSize(box.getTextSize());
            text.setString(item.first);
            texts_.push_back(std::move(text));
        }
        borders_ = look.getOutline("Borders");
        padding_ = look.getOutline("Padding");
        // As wide as the box and tall enough for the shown rows plus the top and bottom borders.
        setSizeDirectly(box.getSize().x, itemHeight * static_cast<float>(shown) + borders_.top + borders_.bottom);
    }

    bool leftMousePressed(sf::Vector2f pos) override
    {
        Widget::leftMousePressed(pos);
        const int index = itemAt(pos);
        // The box may be gone while the list is still open; then, or when no row is under the
        // pointer, the press selects nothing.
        if (const auto box = box_.lock(); box && index >= 0) {
            box->setSelectedItemByIndex(static_cast<std::size_t>(index));
        }
        // Always true, so a press on the list never reaches a widget underneath.
        return true;
    }

    void mouseMoved(sf::Vector2f pos) override
    {
        Widget::mouseMoved(pos);
        hovered_ = itemAt(pos);
    }

    void mouseNoLongerOnWidget() override
    {
        Widget::mouseNoLongerOnWidget();
        hovered_ = -1;
    }

    bool mouseWheelScrolled(float delta, sf::Vector2f pos) override
    {
        // last is the first index that still fills every row; shown_ never exceeds the item count.
        // A positive delta scrolls up. Example: 10 items and 4 shown clamp first_ to 0..6, so
        // first_ 5 with delta -3 gives 6. The hover is recomputed because other rows are now under
        // the pointer.
        const std::size_t last = texts_.size() - shown_;
        const long next = static_cast<long>(first_) - static_cast<long>(delta);
        first_ = static_cast<std::size_t>(std::clamp<long>(next, 0, static_cast<long>(last)));
        hovered_ = itemAt(pos);
        return true;
    }

    void draw(RenderBatch& batch, sf::Vector2f origin) override
    {
        const RendererData& data = look();
        const auto box = box_.lock();
        // With the box gone, -1 means no row is drawn as selected.
        const int boxSelected = box ? box->selected_ : -1;
        const sf::FloatRect rect(origin, getSize());
        drawBox(batch, rect, borders_, data.getColor("BorderColor"), data.getColor("BackgroundColor"),
                data.getTexture("TextureBackground"));
        const sf::FloatRect inside = shrink(rect, borders_);
        for (std::size_t row = 0; row < shown_ && first_ + row < texts_.size(); ++row) {
            const std::size_t index = first_ + row;
            const bool selected = static_cast<int>(index) == boxSelected;
            const bool hover = static_cast<int>(index) == hovered_;
            const sf::FloatRect item(inside.left, inside.top + itemHeight_ * static_cast<float>(row), inside.width,
                                     itemHeight_);
            // Hover colours replace the base ones only where the theme defines them, with a
            // "Selected" prefix for the selected row.
            Color background = data.getColor(selected ? "SelectedBackgroundColor" : "BackgroundColor");
            Color text = data.getColor(selected ? "SelectedTextColor" : "TextColor");
            if (hover) {
                const std::string prefix = selected ? "Selected" : "";
                if (data.find(prefix + "BackgroundColorHover")) {
                    background = data.getColor(prefix + "BackgroundColorHover");
                }
                if (data.find(prefix + "TextColorHover")) {
                    text = data.getColor(prefix + "TextColorHover");
                }
            }
            // A row that is neither selected nor hovered draws no background of its own, so the
            // list background shows through.
            if (selected || hover) {
                batch.addRect(item, background);
            }
            const float top = std::round(item.top + (item.height - texts_[index].getSize().y) / 2);
            texts_[index].draw(batch, {item.left + padding_.left, top}, item.width, text, sf::Color::Transparent);
        }
    }

private:
    int itemAt(sf::Vector2f pos) const
    {
        // Example: rows 20 high with a 1 px top border; a pointer at y 45 gives 44 / 20 = row 2,
        // which is item first_ + 2. Points above, to either side, past the shown rows or past the
        // last item give -1.
        const float y = pos.y - borders_.top;
        if (y < 0 || pos.x < 0 || pos.x > getSize().x) {
            return -1;
        }
        const std::size_t row = static_cast<std::size_t>(y / itemHeight_);
        return row < shown_ && first_ + row < texts_.size() ? static_cast<int>(first_ + row) : -1;
    }

    std::weak_ptr<ComboBox> box_;
    std::vector<TextBlock> texts_;
    std::size_t first_;
    std::size_t shown_;
    float itemHeight_;
    int hovered_ = -1;
    Outline borders_;
    Outline padding_;
};

ComboBox::ComboBox() : Widget("ComboBox", "ComboBox", std::make_unique<ComboBoxRenderer>())
{
    fontChanged();
    updateLook();
    // Default size: 150 wide and 1.8 times the text size high, so size 16 gives round(28.8) = 29.
    setSizeDirectly(150, std::round(static_cast<float>(getTextSize()) * 1.8f));
}

ComboBox::Ptr ComboBox::create()
{
    return Ptr(new ComboBox());
}

std::size_t ComboBox::addItem(const String& text, const String& id)
{
    items_.emplace_back(text, id);
    // Returns the new item's index. Duplicate texts are allowed, and setSelectedItem picks the
    // first match.
    return items_.size() - 1;
}

void ComboBox::removeAllItems()
{
    items_.clear();
    // Clears the selection and the shown text without emitting onItemSelect.
    selected_ = -1;
    shown_.setString("");
}

bool ComboBox::setSelectedItem(const String& text)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].first == text) {
            return setSelectedItemByIndex(i);
        }
    }
    return false;
}

bool ComboBox::setSelectedItemByIndex(std::size_t index)
{
    if (index >= items_.size()) {
        return false;
    }
    // Selecting the current index again returns true but emits nothing.
    if (selected_ != static_cast<int>(index)) {
        selected_ = static_cast<int>(index);
        shown_.setString(items_[index].first);
        onItemSelect.emit(selected_);
    }
    return true;
}

String ComboBox::getSelectedItem() const
{
    return selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].first : String();
}

bool ComboBox::isListOpen() const
{
    return !list_.expired();
}

void ComboBox::fontChanged()
{
    shown_.setFont(getFont());
    shown_.setCharacterSize(getTextSize());
}

void ComboBox::sizeChanged()
{
    // The shown item keeps clear of the arrow square at the right.
    const sf::FloatRect inside = shrink(sf::FloatRect({0, 0}, getSize()), borders_);
    // The shown text leaves out the arrow square, which is as wide as the inner height, and the
    // left padding. Example: 150x29 with 1 px borders gives an inside of 148x27, and padding 4
    // leaves 148 - 27 - 4 = 117.
    shown_.setFitBox({std::max(1.f, inside.width - inside.height - padding_.left), std::max(1.f, inside.height)});
}

void ComboBox::updateLook()
{
    const WidgetState state{!isEnabled(), false, isMouseHovering(), isFocused()};
    borders_ = look().getOutline("Borders");
    padding_ = look().getOutline("Padding");
    background_ = stateColor(look(), "BackgroundColor", state);
    borderColor_ = stateColor(look(), "BorderColor", state);
    textColor_ = stateColor(look(), "TextColor", state);
    arrowColor_ = stateColor(look(), "ArrowColor", state);
    arrowBackground_ = stateColor(look(), "ArrowBackgroundColor", state);
    texture_ = stateTexture(look(), "TextureBackground", state);
    sizeChanged();
}

bool ComboBox::leftMousePressed(sf::Vector2f pos)
{
    Widget::leftMousePressed(pos);
    if (!items_.empty()) {
        openList();
    }
    return true;
}

void ComboBox::openList()
{
    Gui* gui = getGui();
    if (!gui) {
        return;
    }
    // Each row is as tall as the box itself. Without a "ListBox" theme section, the list uses
    // empty renderer data.
    const float itemHeight = std::max(1.f, getSize().y);
    const auto listLook = look().getSection("ListBox");
    const RendererData data = listLook ? *listLook : RendererData();
    const Outline borders = data.getOutline("Borders");
    const sf::Vector2f position = getAbsolutePosition();
    const float screen = gui->getContainer()->getSize().y;
    const float below = screen - position.y - getSize().y;
    const float above = position.y;
    // Example: 10 rows of 30 px with 1 px borders want 302 px. With 200 below and 400 above, the
    // list opens upward. With 200 below and 250 above, neither side fits, so it drops down into
    // 200 and shows (200 - 2) / 30 = 6 rows.
    const float wanted = itemHeight * static_cast<float>(items_.size()) + borders.top + borders.bottom;
    // Downward unless only the room above is big enough.
    const bool downward = wanted <= below || wanted > above;
    // The room is at least one row, so the list always shows one item or more.
    const float room = std::max(downward ? below : above, itemHeight + borders.top + borders.bottom);
    const std::size_t fits =
        std::max<std::size_t>(1, static_cast<std::size_t>((room - borders.top - borders.bottom) / itemHeight));
    const std::size_t shown = std::min(items_.size(), fits);
    // A selection beyond the first page is scrolled to the top row, but never past the last full
    // page. Example: 10 items, 6 shown and selection 8 give first = min(8, 4) = 4, showing items
    // 4..9.
    const std::size_t first = selected_ >= static_cast<int>(shown)
                                  ? std::min<std::size_t>(static_cast<std::size_t>(selected_), items_.size() - shown)
                                  : 0;
    auto list = std::make_shared<ComboBoxList>(*this, data, first, shown, itemHeight);
    // An upward list sits with its bottom edge on the box's top edge.
    const float top = downward ? position.y + getSize().y : position.y - list->getSize().y;
    list->setPosition(position.x, top);
    // list_ is only a weak reference, so isListOpen turns false once nothing else holds the list.
    list_ = list;
    gui->openPopup(list, *this);
}

void ComboBox::draw(RenderBatch& batch, sf::Vector2f origin)
{
    const sf::FloatRect rect(origin, getSize());
    drawBox(batch, rect, borders_, borderColor_, background_, texture_);
    const sf::FloatRect inside = shrink(rect, borders_);
    // The arrow: a square at the right with a downward triangle of thin bars.
    const float side = inside.height;
    const sf::FloatRect arrowBox(inside.left + inside.width - side, inside.top, side, side);
    batch.addRect(arrowBox, arrowBackground_);
    // The triangle has floor(side / 4) rows, each 2 px narrower than the one above. Side 27 gives
    // 6 bars 12, 10, 8, 6, 4 and 2 px wide, centred on the square.
    const float half = std::floor(side / 4);
    const float centerX = std::round(arrowBox.left + side / 2);
    const float startY = std::round(arrowBox.top + side / 2 - half / 2);
    for (float row = 0; row < half; ++row) {
        const float w = (half - row) * 2;
        batch.addRect({centerX - w / 2, startY + row, w, 1}, arrowColor_);
    }
    const float top = std::round(inside.top + (inside.height - shown_.getSize().y) / 2);
    shown_.draw(batch, {inside.left + padding_.left, top}, inside.width - side, textColor_, sf::Color::Transparent);
}

} // namespace ui
