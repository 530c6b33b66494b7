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
    std::function<void(ProbeState&)> onConstruct;
    std::function<void(ProbeState&)> onInput;
    std::function<void(ProbeState&)> onDraw;
    std::function<void(ProbeState&, const std::string&)> onRestoreFocus;
    sf::Color clearColor = sf::Color::Black;
    bool updateUnderlying = false;
    bool drawUnderlying = false;
};

class ProbeState : public zup::AppState {
public:
    ProbeState(zup::App& owner, std::string stateName, Journal& log, ProbeScript probeScript = {})
        : zup::AppState(owner), name(std::move(stateName)), journal(log), script(std::move(probeScript))
    {
        clearColor = script.clearColor;
        updateUnderlying = script.updateUnderlying;
        drawUnderlying = script.drawUnderlying;
        journal.add(name + ".new");
        if (script.onConstruct) {
            script.onConstruct(*this);
        }
    }
    ~ProbeState() override { journal.add(name + ".delete"); }

    void input() override
    {
        journal.add(name + ".input");
        if (script.onInput) {
            script.onInput(*this);
        }
    }
    void update() override { journal.add(name + ".update"); }
    void draw() override
    {
        journal.add(name + ".draw");
        if (script.onDraw) {
            script.onDraw(*this);
        }
    }
    void restoreFocus(const std::string& message) override
    {
        journal.add(name + ".restoreFocus(" + message + ")");
        if (script.onRestoreFocus) {
            script.onRestoreFocus(*this, message);
        }
    }
    void loseFocus() override { journal.add(name + ".loseFocus"); }

    std::string name;
    Journal& journal;
    ProbeScript script;
};
