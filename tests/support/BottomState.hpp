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
    BottomState(zup::App& owner, std::vector<std::string>& received) : zup::AppState(owner), messages(&received) {}

    void input() override {}
    void update() override {}
    void draw() override {}
    void restoreFocus(const std::string& message) override
    {
        if (messages != nullptr) {
            messages->push_back(message);
        }
    }
    void loseFocus() override {}

private:
    std::vector<std::string>* messages = nullptr;
};

} // namespace testing_support
