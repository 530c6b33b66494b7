#pragma once

#include <string>

struct Gui;
struct InputSettings;

namespace zup {
class App;
}

// The input step of every menu screen: moves the virtual cursor, hands the
// window's events to the widgets (a close request ends the program, clicks
// and keys count only while the window has the focus), turns Confirm into a
// left click at the cursor and, unless disabled, Back into leaving the screen.
void handleMenuInput(zup::App& app, Gui& gui, const InputSettings& input, bool disableBack);

// A menu popped onto with a request for a state below it (any message but
// the plain return) pops itself with the same message; true when it did.
bool passOnMessage(zup::App& app, const std::string& message);

// Throws every pending window event away; only a close request is honoured.
void drainWindowEvents(zup::App& app);

// The draw step of every menu screen: the widgets, then the cursor above them.
void drawMenu(Gui& gui);
