#pragma once

namespace zup {

// Log-out, `kill` and Ctrl-C (SIGHUP, SIGTERM, SIGINT) become a close request:
// the handler only notes the signal, and the frame loop ends at the end of the
// frame in which it sees it, so the program stops as it does when the window
// is closed.
void installStopSignalHandlers();

// Whether one of those signals has arrived since the handlers were installed.
bool stopSignalReceived();

// Forgets an arrived signal (for a program that runs the loop again).
void clearStopSignal();

} // namespace zup
