#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

// A list of handlers fired by a widget. A handler may take the signal's
// arguments or none. The list is copied before the calls, so a handler may
// disconnect handlers or remove widgets (even its own) while it runs.
template <typename... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    template <typename F> unsigned connect(F&& handler)
    {
        const unsigned id = ++lastId_;
        if constexpr (std::invocable<F&, Args...>) {
            handlers_.emplace_back(id, Handler(std::forward<F>(handler)));
        } else {
            static_assert(std::invocable<F&>, "a handler takes the signal's arguments or none");
            handlers_.emplace_back(id, Handler([h = std::forward<F>(handler)](Args...) mutable { h(); }));
        }
        return id;
    }

    // Same as connect: `button->onClick([] { ... });`
    template <typename F> unsigned operator()(F&& handler) { return connect(std::forward<F>(handler)); }

    bool disconnect(unsigned id)
    {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool empty() const { return handlers_.empty(); }

    void emit(Args... args) const
    {
        if (handlers_.empty()) {
            return;
        }
        const auto copy = handlers_;
        for (const auto& entry : copy) {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<unsigned, Handler>> handlers_;
    unsigned lastId_ = 0;
};

} // namespace ui
