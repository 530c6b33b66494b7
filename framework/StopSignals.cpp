/*
 * Turns SIGTERM, SIGHUP and SIGINT into a stored signal number that the frame loop polls and may
 * reset.
 */
#include "framework/StopSignals.hpp"

#include <csignal>
#include <initializer_list>

namespace zup {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signalNumber)
{
    stopSignal = signalNumber;
}

} // namespace

void installStopSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking call that the signal interrupts fails with EINTR instead of
    // resuming.
    action.sa_flags = 0;
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(signalNumber, &action, nullptr);
    }
}

bool stopSignalReceived()
{
    return stopSignal != 0;
}

void clearStopSignal()
{
    stopSignal = 0;
}

} // namespace zup
