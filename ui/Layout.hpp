#pragma once

#include <SFML/System/Vector2.hpp>

#include <concepts>
#include <memory>
#include <string>

namespace ui {

class Widget;

// The four layouts of a widget: its position on each axis, its width and its
// height.
enum class LayoutSlot { X, Y, Width, Height };

// A position or size along one axis: a number, or an expression such as
// "parent.width / 2 - width / 2" that refers to other widgets. A widget
// re-evaluates the layouts that refer to it whenever it moves or resizes.
class Layout {
public:
    enum class Axis { X, Y };

    Layout() = default;
    template <typename T>
    requires std::is_arithmetic_v<T> Layout(T value) : value_(static_cast<float>(value)) {}
    Layout(const char* expression);
    Layout(const std::string& expression);

    Layout(const Layout& other);
    Layout& operator=(const Layout& other);
    Layout(Layout&& other) noexcept;
    Layout& operator=(Layout&& other) noexcept;
    ~Layout();

    // The current number; 0 for references that are not resolved.
    float getValue() const { return value_; }
    bool isConstant() const { return root_ == nullptr; }
    std::string toString() const;

    friend Layout operator+(const Layout& left, const Layout& right);
    friend Layout operator-(const Layout& left, const Layout& right);
    friend Layout operator*(const Layout& left, const Layout& right);
    friend Layout operator/(const Layout& left, const Layout& right);

    // For widgets: resolve the references as seen from the owner, register
    // with the widgets referred to, and forget them again.
    void connect(Widget& owner, Axis axis, LayoutSlot slot);
    void disconnect();
    float recalculate();
    void forgetWidget(const Widget* widget);

    struct Node;
    struct NodeDeleter {
        void operator()(Node* node) const;
    };
    using NodePtr = std::unique_ptr<Node, NodeDeleter>;

private:
    Layout(NodePtr root, std::string text);

    NodePtr root_; // null: a plain number
    float value_ = 0;
    std::string text_;
    Widget* owner_ = nullptr;
    Axis axis_ = Axis::X;
    LayoutSlot slot_ = LayoutSlot::X;
};

// A layout per axis. A single expression applies to both axes.
class Layout2d {
public:
    Layout x;
    Layout y;

    Layout2d() = default;
    Layout2d(Layout layoutX, Layout layoutY) : x(std::move(layoutX)), y(std::move(layoutY)) {}
    Layout2d(const char* both) : x(both), y(both) {}
    Layout2d(const std::string& both) : x(both), y(both) {}
    Layout2d(sf::Vector2f value) : x(value.x), y(value.y) {}

    sf::Vector2f getValue() const { return {x.getValue(), y.getValue()}; }
};

} // namespace ui
