/*
 * Provides a test AppState that records each call the App makes on it into a shared Journal as
 * "name.call" entries. It runs optional ProbeScript callbacks from the constructor, input, draw
 * and restoreFocus, so a test can make requests of the App at those moments. Each entry is added
 * before its callback runs, so the journal shows a call ahead of anything the callback triggers.
 */
#pragma once

#include "framework/App.hpp"

#include <functional>
#include <string>
#include <vector>

// A state that writes down every call it receives, and can be scripted to
// make requests of the App from any of them.
struct Journal {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
};

class ProbeState;

struct ProbeScript {
    // Each callback is optional, and an empty one is skipped.
    std::function<void(ProbeState&)> onConstruct;
    std::function<void(ProbeState&)> onInput;
    std::function<void(ProbeState&)> onDraw;
    std::function<void(ProbeState&, const std::string&)> onRestoreFocus;
    // These three values are copied into the AppState's own fields at construction, so changing
    // the script afterwards has no effect on the state.
    sf::Color clearColor = sf::Color::Black;
    bool updateUnderlying = false;
    bool drawUnderlying = false;
};

class ProbeState : public zup::AppState {
public:
    // The journal is held by reference and must outlive the state, since the destructor still
    // writes to it.
    ProbeState(zup::App& owner, std::string stateName, Journal& log, ProbeScript probeScript = {})
        : zup::AppState(owner), name_(std::move(stateName)), journal_(log), script_(std::move(probeScript))
    {
        clearColor_ = script_.clearColor;
        updateUnderlying_ = script_.updateUnderlying;
        drawUnderlying_ = script_.drawUnderlying;
        journal_.add(name_ + ".new");
        // This runs last, after the fields are set and ".new" is logged, so the script sees a
        // fully set up state.
        if (script_.onConstruct) {
            script_.onConstruct(*this);
        }
    }
    ~ProbeState() override { journal_.add(name_ + ".delete"); }

    void input() override
    {
        journal_.add(name_ + ".input");
        if (script_.onInput) {
            script_.onInput(*this);
        }
    }
    // update and loseFocus only log; no script callback reaches them.
    void update() override { journal_.add(name_ + ".update"); }
    void draw() override
    {
        journal_.add(name_ + ".draw");
        if (script_.onDraw) {
            script_.onDraw(*this);
        }
    }
    void restoreFocus(const std::string& message) override
    {
        journal_.add(name_ + ".restoreFocus(" + message + ")");
        if (script_.onRestoreFocus) {
            script_.onRestoreFocus(*this, message);
        }
    }
    void loseFocus() override { journal_.add(name_ + ".loseFocus"); }

    // What a script reaches the App through.
    zup::App& owner() { return app_; }

private:
    std::string name_;
    Journal& journal_;
    ProbeScript script_;
};
