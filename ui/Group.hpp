#pragma once

#include "ui/Container.hpp"

namespace ui {

// A container that draws nothing itself; its padding offsets and clips the
// children. The mouse passes through where no child is.
class Group : public Container {
public:
    using Ptr = std::shared_ptr<Group>;

    static Ptr create(const Layout2d& size = {"100%", "100%"});

    GroupRenderer* getRenderer() const { return static_cast<GroupRenderer*>(Widget::getRenderer()); }

    Outline getContentInsets() const override { return padding_; }
    bool isMouseOnWidget(sf::Vector2f pos) const override;
    bool canGainFocus() const override { return false; }
    void rendererChanged() override;

protected:
    Group(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer);

    Outline padding_;
};

} // namespace ui
