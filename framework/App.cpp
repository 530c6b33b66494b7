/*
 * Keeps a stack of AppState screens and runs one frame at a time over it. Each frame, input and
 * update reach the top state, and first the states below it for as long as each asks for it.
 * Drawing goes bottom up in the same way, then the frame is shown, and only then is a pop or exit
 * asked for during the frame carried out. Pushes are queued, and only the outermost pushState
 * moves the queue onto the stack, each new state taking focus from the one below. While the App
 * exists, the standard streams and SFML's error stream write to files.
 */
#include "framework/App.hpp"

#include "framework/Error.hpp"
#include "framework/StopSignals.hpp"
#include "framework/Window.hpp"

#include <SFML/System/Err.hpp>

#include <cstddef>
#include <iostream>

namespace zup {

App::App(Window& win) : window(win)
{
    time.restart();
    stdoutFile_.open("stdout.txt", std::ios::out | std::ios::trunc);
    stderrFile_.open("stderr.txt", std::ios::out | std::ios::trunc);
    if (!stdoutFile_.is_open() || !stderrFile_.is_open()) {
        throw Exception("Cannot redirect stdout/stderr to file");
    }
    savedCoutBuffer_ = std::cout.rdbuf();
    savedCerrBuffer_ = std::cerr.rdbuf();
    savedSfErrBuffer_ = sf::err().rdbuf();
    std::cout.rdbuf(stdoutFile_.rdbuf());
    std::cerr.rdbuf(stderrFile_.rdbuf());
    sf::err().rdbuf(stderrFile_.rdbuf());
    // Restarted once the files are open, so the first frame's time does not include opening them.
    time.restart();
}

App::~App()
{
    // States are destroyed before the streams are restored, so anything they print then still goes
    // to the files.
    clearStack();
    std::cout.rdbuf(savedCoutBuffer_);
    std::cerr.rdbuf(savedCerrBuffer_);
    sf::err().rdbuf(savedSfErrBuffer_);
    pendingStates_.clear();
}

void App::popState(std::string popMessage)
{
    message_ = std::move(popMessage);
    pendingAction_ = PendingAction::Pop;
}

void App::exit()
{
    pendingAction_ = PendingAction::Exit;
}

void App::run()
{
    const sf::RenderWindow& target = window.getRenderWindow();
    while (target.isOpen() && !states_.empty()) {
        runFrame();
        time.restart();
    }
}

void App::runFrame(const std::function<void()>& beforeDisplay)
{
    if (states_.empty()) {
        return;
    }
    sf::RenderWindow& target = window.getRenderWindow();
    window.startFrame();
    // A state pushed during this frame gets its first input next frame.
    updateStateAt(states_.size() - 1);

    target.clear(states_.back()->clearColor_);
    const sf::Vector2u size = target.getSize();
    // One view unit per pixel: a 1000x700 window gives centre (500, 350) and size (1000, 700).
    const sf::View view(sf::Vector2f(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)),
                        sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    drawStateAt(states_.size() - 1, view);
    if (beforeDisplay) {
        beforeDisplay();
    }

    target.display();
    if (stopSignalReceived()) {
        // Taken as the window's close request.
        exit();
    }
    applyPendingAction();
}

void App::updateStateAt(std::size_t index)
{
    // Recursing first lets the lower states take input and update before the ones above them.
    if (index > 0 && states_[index]->updateUnderlying_) {
        updateStateAt(index - 1);
    }
    states_[index]->input();
    states_[index]->update();
}

void App::drawStateAt(std::size_t index, const sf::View& view)
{
    // The lowest state draws first so the top one ends up over it; the view is set again before
    // each, in case a state changed it.
    if (index > 0 && states_[index]->drawUnderlying_) {
        drawStateAt(index - 1, view);
    }
    window.getRenderWindow().setView(view);
    states_[index]->draw();
}

void App::applyPendingAction()
{
    while (pendingAction_ != PendingAction::None) {
        if (pendingAction_ == PendingAction::Exit) {
            // clearStack sets the action to None, so the loop ends.
            clearStack();
            continue;
        }
        pendingAction_ = PendingAction::None;
        if (states_.empty()) {
            continue;
        }
        states_.pop_back();
        // Moved out first, so that a popState called from restoreFocus can leave its own message
        // for the next pass.
        const std::string received = std::move(message_);
        message_.clear();
        if (!states_.empty()) {
            states_.back()->hasFocus_ = true;
            // May pop again: the loop then unwinds the next state too.
            states_.back()->restoreFocus(received);
        }
    }
}

void App::clearStack()
{
    while (!states_.empty()) {
        states_.pop_back();
    }
    pendingAction_ = PendingAction::None;
}

void App::pushStateInternal(std::unique_ptr<AppState> state, std::size_t queuedBefore)
{
    // A state's constructor finishes after those of the states it pushes:
    // it goes in front of them, so the queue holds the pushes in the order
    // they were made.
    pendingStates_.insert(pendingStates_.begin() + static_cast<std::ptrdiff_t>(queuedBefore), std::move(state));
    // Only the outermost push moves states onto the stack; pushes from inside constructors only
    // queue.
    if (pushDepth_ != 1) {
        return;
    }
    while (!pendingStates_.empty()) {
        std::unique_ptr<AppState> next = std::move(pendingStates_.front());
        pendingStates_.pop_front();
        if (!states_.empty()) {
            states_.back()->hasFocus_ = false;
            states_.back()->loseFocus();
        }
        states_.push_back(std::move(next));
    }
}

void App::dropPendingFrom(std::size_t count) noexcept
{
    while (pendingStates_.size() > count) {
        pendingStates_.pop_back();
    }
}

} // namespace zup
