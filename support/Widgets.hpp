#pragma once

#include "ui/Button.hpp"
#include "ui/Container.hpp"
#include "ui/Widget.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Every widget of type T below the container, at any depth, in drawing order
// (a container before what it holds); the container itself not counted.
template <typename T> std::vector<std::shared_ptr<T>> findAll(const ui::Container& container)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& widget : container.getWidgets()) {
        if (auto typed = std::dynamic_pointer_cast<T>(widget)) {
            found.push_back(typed);
        }
        if (const auto inner = std::dynamic_pointer_cast<ui::Container>(widget)) {
            const auto deeper = findAll<T>(*inner);
            found.insert(found.end(), deeper.begin(), deeper.end());
        }
    }
    return found;
}

// The first of them that passes the test, or null.
template <typename T>
std::shared_ptr<T> findFirst(
    const ui::Container& container, const std::function<bool(const T&)>& test = [](const T&) { return true; })
{
    for (const auto& widget : findAll<T>(container)) {
        if (test(*widget)) {
            return widget;
        }
    }
    return nullptr;
}

// The first button with the caption below the container, or null.
inline std::shared_ptr<ui::Button> findButton(const ui::Container& container, const std::string& caption)
{
    return findFirst<ui::Button>(container,
                                 [&caption](const ui::Button& button) { return button.getText() == caption; });
}

} // namespace testing_support
