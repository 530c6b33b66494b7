#pragma once

#include "framework/App.hpp"
#include "framework/AppState.hpp"

#include <string>
#include <vector>

namespace testing_support {

// The bottom of a test's stack: does nothing and, when given a list, notes
// every message that reaches it.
class BottomState final : public zup::AppState {
public:
    explicit BottomState(zup::App& owner) : zup::AppState(owner) {}
    BottomState(zup::App& owner, std::vector<std::string>& received) : zup::AppState(owner), messages_(&received) {}

    void input() override {}
    void update() override {}
    void draw() override {}
    void restoreFocus(const std::string& message) override
    {
        if (messages_ != nullptr) {
            messages_->push_back(message);
        }
    }
    void loseFocus() override {}

private:
    std::vector<std::string>* messages_ = nullptr;
};

} // namespace testing_support
