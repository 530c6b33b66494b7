/*
 * Parses layout expressions into a tree of Node values, evaluates them along one axis, and ties
 * their references to the widgets they name. A Layout that holds only a number keeps no tree.
 * Otherwise connect resolves each Binding node's path from the owner and registers the owner as a
 * dependent of the widget found; disconnect undoes that, and recalculate reads the bound widgets
 * again. Copies clone the tree without the bound pointers, so each copy must be connected by its
 * own owner. The arithmetic operators fold two constants into a number and otherwise join clones
 * of both trees under a new node.
 */
#include "ui/Layout.hpp"

#include "ui/Container.hpp"
#include "ui/String.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

namespace ui {

namespace {

void warn(const std::string& message)
{
    std::cerr << "ui: " << message << '\n';
}

// Default stream formatting gives up to six significant digits, so 0.5 prints as "0.5" and 100 as
// "100".
std::string formatNumber(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// Its kinds are declared inside it: a member whose type came from this file's
// anonymous namespace would tie Node to this file alone, and the unity build
// compiles it together with its neighbours.
struct Layout::Node {
    enum class Kind { Value, Add, Subtract, Multiply, Divide, Minimum, Maximum, Binding };
    enum class Ref { Left, Top, Width, Height, InnerWidth, InnerHeight, Right, Bottom, Position, Size, InnerSize };

    Kind kind = Kind::Value;
    float value = 0;
    NodePtr left;
    NodePtr right;
    // A reference: the path of targets ("parent", "&" or a lower-case name;
    // empty for the widget itself) and the property read from it.
    std::vector<std::string> path;
    Ref property = Ref::Left;
    // The widget that the path resolved to in connect. It is null before connect, after disconnect
    // or forgetWidget, and when the path names no widget.
    Widget* bound = nullptr;

    static NodePtr number(float v)
    {
        auto node = NodePtr(new Node());
        node->value = v;
        return node;
    }
    static NodePtr operation(Kind kind, NodePtr a, NodePtr b)
    {
        auto node = NodePtr(new Node());
        node->kind = kind;
        node->left = std::move(a);
        node->right = std::move(b);
        return node;
    }

    // Copies leave references unresolved; the new owner resolves them again.
    NodePtr clone() const
    {
        auto node = NodePtr(new Node());
        node->kind = kind;
        node->value = value;
        node->path = path;
        node->property = property;
        if (left) {
            node->left = left->clone();
        }
        if (right) {
            node->right = right->clone();
        }
        return node;
    }

    // Recurses down the tree; the axis matters only to Position, Size and InnerSize bindings.
    float evaluate(Axis axis)
    {
        switch (kind) {
        case Kind::Value:
            return value;
        case Kind::Add:
            return left->evaluate(axis) + right->evaluate(axis);
        case Kind::Subtract:
            return left->evaluate(axis) - right->evaluate(axis);
        case Kind::Multiply:
            return left->evaluate(axis) * right->evaluate(axis);
        case Kind::Divide: {
            const float divisor = right->evaluate(axis);
            const float dividend = left->evaluate(axis);
            // Dividing by zero gives 0, so "width / 0" evaluates to 0 instead of infinity.
            return divisor == 0 ? 0.f : dividend / divisor;
        }
        case Kind::Minimum:
            return std::min(left->evaluate(axis), right->evaluate(axis));
        case Kind::Maximum:
            return std::max(left->evaluate(axis), right->evaluate(axis));
        case Kind::Binding:
            // A binding keeps its last reading in value; a reference that was never resolved reads
            // 0.
            value = bound ? read(*bound, axis) : 0.f;
            return value;
        }
        return 0;
    }

    // Right and Bottom give the far edge: a widget at x 10 with width 30 has right 40. The first
    // eight properties ignore the axis; the last three pick the component from it.
    float read(const Widget& widget, Axis axis) const
    {
        const bool x = axis == Axis::X;
        switch (property) {
        case Ref::Left:
            return widget.getPosition().x;
        case Ref::Top:
            return widget.getPosition().y;
        case Ref::Width:
            return widget.getSize().x;
        case Ref::Height:
            return widget.getSize().y;
        case Ref::InnerWidth:
            return widget.getInnerSize().x;
        case Ref::InnerHeight:
            return widget.getInnerSize().y;
        case Ref::Right:
            return widget.getPosition().x + widget.getSize().x;
        case Ref::Bottom:
            return widget.getPosition().y + widget.getSize().y;
        case Ref::Position:
            return x ? widget.getPosition().x : widget.getPosition().y;
        case Ref::Size:
            return x ? widget.getSize().x : widget.getSize().y;
        case Ref::InnerSize:
            return x ? widget.getInnerSize().x : widget.getInnerSize().y;
        }
        return 0;
    }

    // Visits the binding nodes in pre-order, each one once, and lets the callback change them.
    template <typename F> void forEachBinding(F&& f)
    {
        if (kind == Kind::Binding) {
            f(*this);
        }
        if (left) {
            left->forEachBinding(f);
        }
        if (right) {
            right->forEachBinding(f);
        }
    }

    // The operands of * and /, and the right side of -, are put in brackets when they are a sum or
    // difference, so Multiply(Add(a, b), c) prints as "(a + b) * c".
    std::string toString() const
    {
        auto wrapped = [](const Node& n) {
            const bool low = n.kind == Kind::Add || n.kind == Kind::Subtract;
            return low ? "(" + n.toString() + ")" : n.toString();
        };
        switch (kind) {
        case Kind::Value:
            return formatNumber(value);
        case Kind::Add:
            return left->toString() + " + " + right->toString();
        case Kind::Subtract:
            return left->toString() + " - " + wrapped(*right);
        case Kind::Multiply:
            return wrapped(*left) + " * " + wrapped(*right);
        case Kind::Divide:
            return wrapped(*left) + " / " + wrapped(*right);
        case Kind::Minimum:
            return "min(" + left->toString() + ", " + right->toString() + ")";
        case Kind::Maximum:
            return "max(" + left->toString() + ", " + right->toString() + ")";
        case Kind::Binding: {
            std::string text;
            for (const auto& part : path) {
                text += part + ".";
            }
            static const char* names[] = {"left",  "top",    "width",    "height", "innerwidth", "innerheight",
                                          "right", "bottom", "position", "size",   "innersize"};
            // The names follow the order of Ref, so the cast indexes them; path {"parent"} with
            // Width prints "parent.width", and "50%" prints "parent.innersize * 0.5".
            return text + names[static_cast<int>(property)];
        }
        }
        return {};
    }
};

namespace {

// The caller passes a lower-cased name. Short and long spellings map to the same property, and an
// unknown name gives nullopt.
std::optional<Layout::Node::Ref> propertyFromName(const std::string& name)
{
    using Ref = Layout::Node::Ref;
    static const std::pair<const char*, Layout::Node::Ref> names[] = {
        {"x", Ref::Left},         {"left", Ref::Left},
        {"y", Ref::Top},          {"top", Ref::Top},
        {"w", Ref::Width},        {"width", Ref::Width},
        {"h", Ref::Height},       {"height", Ref::Height},
        {"iw", Ref::InnerWidth},  {"innerwidth", Ref::InnerWidth},
        {"ih", Ref::InnerHeight}, {"innerheight", Ref::InnerHeight},
        {"right", Ref::Right},    {"bottom", Ref::Bottom},
        {"pos", Ref::Position},   {"position", Ref::Position},
        {"size", Ref::Size},      {"innersize", Ref::InnerSize},
    };
    for (const auto& [text, property] : names) {
        if (name == text) {
            return property;
        }
    }
    return std::nullopt;
}

// Recursive descent over the expression text; an operand that is missing
// counts as 0, and one that cannot be read counts as 0 with a warning.
class Parser {
    using Kind = Layout::Node::Kind;
    using Ref = Layout::Node::Ref;

public:
    // The parser holds only a reference, so the text must outlive it.
    explicit Parser(const std::string& text) : text_(text) {}

    // Text left after a complete expression is ignored with a warning: "10 20" gives 10 and warns
    // from position 3.
    Layout::NodePtr parse()
    {
        auto node = expression();
        skipSpaces();
        if (pos_ < text_.size()) {
            warn("ignoring the rest of layout '" + text_ + "' from position " + std::to_string(pos_));
        }
        return node;
    }

private:
    using NodePtr = Layout::NodePtr;

    void skipSpaces()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }

    // Leading spaces are skipped even when c does not match, so pos_ can move past whitespace.
    bool accept(char c)
    {
        skipSpaces();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The loop makes + and - left-associative: "a - b - c" becomes Subtract(Subtract(a, b), c).
    // Because each operand is a term, * and / bind tighter.
    NodePtr expression()
    {
        NodePtr node = term();
        for (;;) {
            if (accept('+')) {
                node = Layout::Node::operation(Kind::Add, std::move(node), term());
            } else if (accept('-')) {
                node = Layout::Node::operation(Kind::Subtract, std::move(node), term());
            } else {
                return node;
            }
        }
    }

    NodePtr term()
    {
        NodePtr node = factor();
        for (;;) {
            if (accept('*')) {
                node = Layout::Node::operation(Kind::Multiply, std::move(node), factor());
            } else if (accept('/')) {
                node = Layout::Node::operation(Kind::Divide, std::move(node), factor());
            } else {
                return node;
            }
        }
    }

    NodePtr factor()
    {
        skipSpaces();
        // A missing operand reads as 0 without consuming anything, so "-5" parses as 0 - 5 and an
        // empty text gives 0.
        if (pos_ >= text_.size() || std::string_view("+-*/),").find(text_[pos_]) != std::string_view::npos) {
            return Layout::Node::number(0);
        }
        if (accept('(')) {
            NodePtr inner = expression();
            if (!accept(')')) {
                warn("missing ')' in layout '" + text_ + "'");
            }
            return inner;
        }
        // Only the four characters "min(" or "max(" match, in any case. "min (" with a space is
        // read as a word and gives a warning.
        const std::string lower = toLower(text_.substr(pos_, 4));
        if (lower == "min(" || lower == "max(") {
            pos_ += 4;
            NodePtr a = expression();
            if (!accept(',')) {
                warn("missing ',' in layout '" + text_ + "'");
            }
            NodePtr b = expression();
            if (!accept(')')) {
                warn("missing ')' in layout '" + text_ + "'");
            }
            return Layout::Node::operation(lower == "min(" ? Kind::Minimum : Kind::Maximum, std::move(a), std::move(b));
        }
        const std::size_t start = pos_;
        // A token runs up to a space, an operator, a bracket or a comma, so "parent.width" and
        // "50%" each form a single token.
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
               std::string_view("+-*/(),").find(text_[pos_]) == std::string_view::npos) {
            ++pos_;
        }
        return word(text_.substr(start, pos_ - start));
    }

    NodePtr word(const std::string& token)
    {
        // The token is never empty here, because factor calls word only on a character that can
        // start one.
        const bool percent = token.back() == '%';
        const std::string digits = percent ? token.substr(0, token.size() - 1) : token;
        float number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole token must parse as a number, so "12px" fails here and is then rejected as a
        // reference.
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
            if (!percent) {
                return Layout::Node::number(number);
            }
            // A percentage multiplies the parent's inner size on the layout's axis: "50%" on the x
            // axis is half the parent's inner width.
            auto parentInner = Layout::NodePtr(new Layout::Node());
            parentInner->kind = Kind::Binding;
            parentInner->path = {"parent"};
            parentInner->property = Ref::InnerSize;
            return Layout::Node::operation(Kind::Multiply, std::move(parentInner),
                                           Layout::Node::number(number / 100.f));
        }
        // The lower-cased token is split at its dots: "Parent.Width" becomes {"parent", "width"}.
        // The last part is the property and the parts before it form the path.
        std::vector<std::string> parts;
        std::size_t from = 0;
        const std::string lowered = toLower(token);
        for (;;) {
            const auto dot = lowered.find('.', from);
            parts.push_back(lowered.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
            if (dot == std::string::npos) {
                break;
            }
            from = dot + 1;
        }
        const auto property = propertyFromName(parts.back());
        bool valid = property.has_value();
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            // An empty path part, as in ".width" or "parent..width", makes the whole token
            // unreadable.
            valid = valid && !parts[i].empty();
        }
        if (!valid) {
            warn("cannot read '" + token + "' in layout '" + text_ + "', using 0");
            return Layout::Node::number(0);
        }
        auto node = Layout::NodePtr(new Layout::Node());
        node->kind = Kind::Binding;
        node->property = *property;
        // A token with no dots leaves the path empty, so it refers to the owner itself.
        node->path.assign(parts.begin(), parts.end() - 1);
        return node;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

// "parent" or "&" steps up to the parent. A name is looked for among the current widget's layout
// children and then among its parent's, so a sibling is found by name. Any step that finds nothing
// ends the walk with null.
Widget* resolvePath(Widget& owner, const std::vector<std::string>& path)
{
    Widget* current = &owner;
    for (const std::string& part : path) {
        if (part == "parent" || part == "&") {
            current = current->getParent();
        } else {
            Widget* found = current->findLayoutChild(part);
            if (!found && current->getParent()) {
                found = current->getParent()->findLayoutChild(part);
            }
            current = found;
        }
        if (!current) {
            return nullptr;
        }
    }
    return current;
}

} // namespace

// Defined here, where Node is complete, so the header can use NodePtr while Node is still only
// declared.
void Layout::NodeDeleter::operator()(Node* node) const
{
    delete node;
}

// A null pointer is read as an empty expression, which evaluates to 0.
Layout::Layout(const char* expression) : Layout(std::string(expression ? expression : "")) {}

// Only a bare number keeps no tree. "5 + 5" keeps its Add node and is not constant, and a
// reference evaluates to 0 until it is connected.
Layout::Layout(const std::string& expression) : text_(expression)
{
    auto node = Parser(expression).parse();
    if (node->kind == Node::Kind::Value) {
        value_ = node->value;
    } else {
        value_ = node->evaluate(Axis::X);
        root_ = std::move(node);
    }
}

Layout::Layout(NodePtr root, std::string text) : root_(std::move(root)), text_(std::move(text))
{
    // Used for operator results; the references are unresolved here, so they count as 0.
    value_ = root_->evaluate(Axis::X);
}

// The copy has no owner and its cloned bindings have no bound widget, so it starts out
// unconnected.
Layout::Layout(const Layout& other)
    : root_(other.root_ ? other.root_->clone() : nullptr), value_(other.value_), text_(other.text_)
{
}

// The move assignment that follows disconnects this layout from its old bindings before it takes
// the copy.
Layout& Layout::operator=(const Layout& other)
{
    if (this != &other) {
        Layout copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The moved tree keeps its bound pointers, whose registrations name the same owner and slot.
// Clearing the source's owner makes its destructor's disconnect do nothing.
Layout::Layout(Layout&& other) noexcept
    : root_(std::move(other.root_)), value_(other.value_), text_(std::move(other.text_)), owner_(other.owner_),
      axis_(other.axis_), slot_(other.slot_)
{
    // A connected layout is only ever moved inside its owner, which reconnects it.
    other.owner_ = nullptr;
}

// This layout is disconnected first, so the widgets it was registered with stop naming its owner
// as a dependent.
Layout& Layout::operator=(Layout&& other) noexcept
{
    if (this != &other) {
        disconnect();
        root_ = std::move(other.root_);
        value_ = other.value_;
        text_ = std::move(other.text_);
        owner_ = other.owner_;
        axis_ = other.axis_;
        slot_ = other.slot_;
        other.owner_ = nullptr;
    }
    return *this;
}

Layout::~Layout()
{
    // Unregisters the owner from every bound widget, so none of them keeps it as a dependent.
    disconnect();
}

std::string Layout::toString() const
{
    // Parsed layouts return their text exactly as written; operator results have empty text and
    // are printed from the tree.
    if (!text_.empty()) {
        return text_;
    }
    return root_ ? root_->toString() : formatNumber(value_);
}

// Two constants fold at once: Layout(2) + Layout(3) is a plain 5 with no tree, and Layout(1) /
// Layout(0) folds to 0. Otherwise both sides are cloned, so the result is unconnected.
#define UI_LAYOUT_OPERATOR(op, kind)                                                                                   \
    Layout operator op(const Layout& left, const Layout& right)                                                        \
    {                                                                                                                  \
        if (left.isConstant() && right.isConstant()) {                                                                 \
            auto node =                                                                                                \
                Layout::Node::operation(kind, Layout::Node::number(left.value_), Layout::Node::number(right.value_));  \
            return Layout(node->evaluate(Layout::Axis::X));                                                            \
        }                                                                                                              \
        auto a = left.root_ ? left.root_->clone() : Layout::Node::number(left.value_);                                 \
        auto b = right.root_ ? right.root_->clone() : Layout::Node::number(right.value_);                              \
        return Layout(Layout::Node::operation(kind, std::move(a), std::move(b)), "");                                  \
    }

UI_LAYOUT_OPERATOR(+, Layout::Node::Kind::Add)
UI_LAYOUT_OPERATOR(-, Layout::Node::Kind::Subtract)
UI_LAYOUT_OPERATOR(*, Layout::Node::Kind::Multiply)
UI_LAYOUT_OPERATOR(/, Layout::Node::Kind::Divide)

#undef UI_LAYOUT_OPERATOR

void Layout::connect(Widget& owner, Axis axis, LayoutSlot slot)
{
    // Disconnecting first keeps the registrations of an earlier owner or slot from outliving a
    // reconnect.
    disconnect();
    owner_ = &owner;
    axis_ = axis;
    slot_ = slot;
    // A constant records its owner but has nothing to bind. value_ is not re-evaluated here;
    // recalculate does that.
    if (!root_) {
        return;
    }
    // Each binding is resolved from the owner and registered together with the slot. A path that
    // resolves to nothing stays null and reads 0.
    root_->forEachBinding([&](Node& node) {
        node.bound = resolvePath(owner, node.path);
        if (node.bound) {
            node.bound->addLayoutDependent(&owner, slot);
        }
    });
}

void Layout::disconnect()
{
    // Unregisters with the owner_ and slot_ stored by connect, so each removal matches its
    // registration.
    if (root_ && owner_) {
        root_->forEachBinding([&](Node& node) {
            if (node.bound) {
                node.bound->removeLayoutDependent(owner_, slot_);
                node.bound = nullptr;
            }
        });
    }
    owner_ = nullptr;
}

// A constant returns its stored number. A result that is not finite, such as a NaN, becomes 0.
float Layout::recalculate()
{
    if (root_) {
        value_ = root_->evaluate(axis_);
        if (!std::isfinite(value_)) {
            value_ = 0;
        }
    }
    return value_;
}

// Clears matching pointers without unregistering from the widget, so those references read 0 from
// then on.
void Layout::forgetWidget(const Widget* widget)
{
    if (root_) {
        root_->forEachBinding([&](Node& node) {
            if (node.bound == widget) {
                node.bound = nullptr;
            }
        });
    }
}

} // namespace ui
