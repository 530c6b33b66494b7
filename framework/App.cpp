#include "framework/App.hpp"

#include "framework/Error.hpp"
#include "framework/StopSignals.hpp"
#include "framework/Window.hpp"

#include <SFML/System/Err.hpp>

#include <iostream>

namespace zup {

App::App(Window& win) : window(win)
{
    time.restart();
    stdoutFile.open("stdout.txt", std::ios::out | std::ios::trunc);
    stderrFile.open("stderr.txt", std::ios::out | std::ios::trunc);
    if (!stdoutFile.is_open() || !stderrFile.is_open()) {
        throw Exception("Cannot redirect stdout/stderr to file");
    }
    savedCoutBuffer = std::cout.rdbuf();
    savedCerrBuffer = std::cerr.rdbuf();
    savedSfErrBuffer = sf::err().rdbuf();
    std::cout.rdbuf(stdoutFile.rdbuf());
    std::cerr.rdbuf(stderrFile.rdbuf());
    sf::err().rdbuf(stderrFile.rdbuf());
    time.restart();
}

App::~App()
{
    clearStack();
    std::cout.rdbuf(savedCoutBuffer);
    std::cerr.rdbuf(savedCerrBuffer);
    sf::err().rdbuf(savedSfErrBuffer);
    pendingStates.clear();
}

void App::popState(std::string popMessage)
{
    message = std::move(popMessage);
    pendingAction = PendingAction::Pop;
}

void App::exit()
{
    pendingAction = PendingAction::Exit;
}

void App::run()
{
    const sf::RenderWindow& target = window.getRenderWindow();
    while (target.isOpen() && !states.empty()) {
        runFrame();
        time.restart();
    }
}

void App::runFrame(const std::function<void()>& beforeDisplay)
{
    if (states.empty()) {
        return;
    }
    sf::RenderWindow& target = window.getRenderWindow();
    // A state pushed during this frame gets its first input next frame.
    updateStateAt(states.size() - 1);

    target.clear(states.back()->clearColor);
    const sf::Vector2u size = target.getSize();
    const sf::View view(sf::Vector2f(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)),
                        sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    drawStateAt(states.size() - 1, view);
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
    if (index > 0 && states[index]->updateUnderlying) {
        updateStateAt(index - 1);
    }
    states[index]->input();
    states[index]->update();
}

void App::drawStateAt(std::size_t index, const sf::View& view)
{
    if (index > 0 && states[index]->drawUnderlying) {
        drawStateAt(index - 1, view);
    }
    window.getRenderWindow().setView(view);
    states[index]->draw();
}

void App::applyPendingAction()
{
    while (pendingAction != PendingAction::None) {
        if (pendingAction == PendingAction::Exit) {
            clearStack();
            continue;
        }
        pendingAction = PendingAction::None;
        if (states.empty()) {
            continue;
        }
        states.pop_back();
        const std::string received = std::move(message);
        message.clear();
        if (!states.empty()) {
            states.back()->hasFocus = true;
            // May pop again: the loop then unwinds the next state too.
            states.back()->restoreFocus(received);
        }
    }
}

void App::clearStack()
{
    while (!states.empty()) {
        states.pop_back();
    }
    pendingAction = PendingAction::None;
}

void App::pushStateInternal(std::unique_ptr<AppState> state)
{
    pendingStates.push_back(std::move(state));
    if (pushDepth != 1) {
        return;
    }
    while (!pendingStates.empty()) {
        std::unique_ptr<AppState> next = std::move(pendingStates.back());
        pendingStates.pop_back();
        if (!states.empty()) {
            states.back()->hasFocus = false;
            states.back()->loseFocus();
        }
        states.push_back(std::move(next));
    }
}

} // namespace zup
