/*
 * Plays a level attempt from code by faking keys: pressStart and hold change the set of pressed
 * keys, and frame runs the game's own simulation on them. Members are built in declaration order,
 * so devices_ and bindings_ exist before input_ takes them, and settings_, level_ and sounds_
 * before simulation_.
 */
#include "game/ScriptedAttempt.hpp"

#include "app/InputAction.hpp"

#include <variant>

namespace {

constexpr auto redKey = sf::Keyboard::A;
constexpr auto blueKey = sf::Keyboard::D;
constexpr auto startKey = sf::Keyboard::Space;

// Fixed bindings, so a scripted attempt does not depend on anyone's settings.
BindingSettings scriptBindings()
{
    BindingSettings bindings;
    bindings.ingameBindings = {
        {InputAction::MagnetizeRed, {redKey, std::monostate{}}},
        {InputAction::MagnetizeBlue, {blueKey, std::monostate{}}},
        {InputAction::Start, {startKey, std::monostate{}}},
    };
    // Only in-game actions are played here.
    bindings.menuBindings = {};
    return bindings;
}

} // namespace

ScriptedAttempt::ScriptedAttempt(const MapData& map, bool sameColorAttracts)
    : bindings_(scriptBindings()), input_(bindings_, devices_), level_(map),
      simulation_(sounds_, level_, input_, settings_)
{
    // The simulation holds a reference to settings_, so it reads this value though it is set after
    // construction.
    settings_.sameColorAttracts = sameColorAttracts;
}

void ScriptedAttempt::pressStart()
{
    devices_.keys.insert(startKey);
    startHeld_ = true;
}

void ScriptedAttempt::hold(bool red, bool blue)
{
    if (red) {
        devices_.keys.insert(redKey);
    } else {
        devices_.keys.erase(redKey);
    }
    if (blue) {
        devices_.keys.insert(blueKey);
    } else {
        devices_.keys.erase(blueKey);
    }
}

void ScriptedAttempt::frame(float seconds)
{
    time_.deltaTime = seconds;
    simulation_.update(time_);
    // Start is released after the frame that saw it, so the controller sees one press and not a
    // held key.
    if (startHeld_) {
        devices_.keys.erase(startKey);
        startHeld_ = false;
    }
}
