#pragma once

#include "framework/AppState.hpp"
#include "framework/Time.hpp"

#include <SFML/Graphics/View.hpp>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>

namespace zup {

class Window;

// Owns the stack of screens and runs the frame loop over them. While it
// exists, standard output goes to "stdout.txt" and both error streams (ours
// and SFML's) to "stderr.txt" in the working directory.
class App {
public:
    enum class PendingAction { None = 0, Pop = 1, Exit = 2 };

    explicit App(Window& win);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // Constructs the state with this App and the arguments. A push made from
    // inside another state's constructor lands above that state once its
    // constructor has finished; if that constructor throws, the states it
    // pushed are dropped with it. Pushes made from one constructor land in
    // the order they were made: the last one is the top, and each lies above
    // what the one before it pushed in turn.
    template <typename State, typename... Args> void pushState(Args&&... args)
    {
        const std::size_t queuedBefore = pendingStates_.size();
        ++pushDepth_;
        try {
            pushStateInternal(std::make_unique<State>(*this, std::forward<Args>(args)...), queuedBefore);
        } catch (...) {
            --pushDepth_;
            dropPendingFrom(queuedBefore);
            throw;
        }
        --pushDepth_;
    }

    // Both take effect after the current frame has been shown; a later request
    // replaces an earlier one.
    void popState(std::string popMessage);
    void exit();

    // Frames until the window closes or the stack is empty, each with the time
    // the previous one took.
    void run();
    // One frame with the frame time `time` holds: input and update, drawing in
    // window coordinates, showing, then the pops and exits asked for during
    // it. `beforeDisplay` sees the finished picture before it is shown.
    void runFrame(const std::function<void()>& beforeDisplay = {});
    void clearStack();

    std::size_t stateCount() const { return states_.size(); }

    Window& window;
    Time time;

private:
    // Lets a test carry out the requests made between two frames
    // (support/AppTestAccess.hpp).
    friend class AppTestAccess;

    void updateStateAt(std::size_t index);
    // The pops and exits asked for during the frame, at its end.
    void applyPendingAction();
    void drawStateAt(std::size_t index, const sf::View& view);
    // Queues the state before the ones its constructor queued (from
    // `queuedBefore` on); the outermost push moves the queue onto the stack,
    // front first.
    void pushStateInternal(std::unique_ptr<AppState> state, std::size_t queuedBefore);
    // Destroys the queued states from `count` on, the last first.
    void dropPendingFrom(std::size_t count) noexcept;

    std::ofstream stdoutFile_;
    std::ofstream stderrFile_;
    std::streambuf* savedCoutBuffer_ = nullptr;
    std::streambuf* savedCerrBuffer_ = nullptr;
    std::streambuf* savedSfErrBuffer_ = nullptr;
    std::deque<std::unique_ptr<AppState>> states_;
    PendingAction pendingAction_ = PendingAction::None;
    std::string message_;
    int pushDepth_ = 0;
    std::deque<std::unique_ptr<AppState>> pendingStates_;
};

} // namespace zup
