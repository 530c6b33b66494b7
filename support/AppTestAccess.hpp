#pragma once

#include "framework/App.hpp"

namespace zup {

// For tests that act on the stack between frames, as a click or a request
// made by hand does, or that ask which screen a player would see: the things
// the frame loop keeps to itself.
class AppTestAccess {
public:
    // Carries out the pops and exits asked for since the last frame, as the
    // end of a frame does, without running one.
    static void applyRequests(App& app) { app.applyPendingAction(); }
    // The state on top of a stack that is not empty.
    static AppState& top(App& app) { return *app.states_.back(); }
};

} // namespace zup
