/*
 * Implements a transparent container whose padding, read from the renderer's look, offsets and
 * clips its children, and whose hit test succeeds only over a child.
 */
#include "ui/Group.hpp"

namespace ui {

Group::Group(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer)
    : Container(std::move(type), themeSection, std::move(renderer))
{
}

Group::Ptr Group::create(const Layout2d& size)
{
    auto group = Ptr(new Group("Group", "Group", std::make_unique<GroupRenderer>()));
    group->rendererChanged();
    group->setSize(size);
    return group;
}

bool Group::isMouseOnWidget(sf::Vector2f pos) const
{
    if (!Widget::isMouseOnWidget(pos)) {
        return false;
    }
    // pos is in the parent's coordinates; subtracting the group's position gives the point childAt
    // expects.
    return childAt(pos - getPosition()) != nullptr;
}

void Group::rendererChanged()
{
    const Outline padding = look().getOutline("Padding");
    if (!(padding == padding_)) {
        padding_ = padding;
        notifyLayoutDependents();
        childrenChanged();
    }
}

} // namespace ui
