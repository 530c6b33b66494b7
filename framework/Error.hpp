#pragma once

#include <cstddef>
#include <expected>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zup {

// The return addresses of the calls that led to the place where it was made.
// Only the addresses are taken here; the names, files and lines are looked up
// when the text is made (toString), so the header stays light.
class Stacktrace {
public:
    // Captures the stack of the caller.
    Stacktrace();
    std::size_t size() const { return frames_.size(); }
    const std::vector<const void*>& frames() const { return frames_; }
    bool operator==(const Stacktrace&) const = default;

private:
    std::vector<const void*> frames_;
};

// Text form of a stack trace, one frame per line.
std::string toString(const Stacktrace& trace);

// What went wrong and where: the trace is taken when the error is made.
struct Error {
    std::string message;
    Stacktrace trace;

    explicit Error(std::string msg);
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;
    Error(Error&& other) noexcept;
    Error& operator=(Error&& other) noexcept;
    ~Error() = default;
};

// Thrown for broken invariants and lookups that must succeed. The default
// trace is taken at the call site, so it shows the place that throws.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, const Stacktrace& trace = Stacktrace());
    // The error's message and the trace of where the error was made.
    explicit Exception(const Error& error) : Exception(error.message, error.trace) {}
};

template <typename T> using Expected = std::expected<T, Error>;

// Thrown by valueOrThrow: what() is the error's message as it stands, for
// callers and players to read, and trace() is where the error was made.
class ErrorException : public std::runtime_error {
public:
    explicit ErrorException(const Error& error) : std::runtime_error(error.message), trace_(error.trace) {}
    const Stacktrace& trace() const noexcept { return trace_; }

private:
    Stacktrace trace_;
};

// The value of `result`, or its error thrown as `Thrown` (made from the
// error) so that the error's own trace goes with it rather than one taken
// here: an ErrorException, whose what() is the message alone, or an
// Exception, whose what() holds the message and the trace.
template <typename Thrown = ErrorException, typename T> T valueOrThrow(Expected<T> result)
{
    if (!result) {
        throw Thrown(result.error());
    }
    return std::move(*result);
}

template <typename Thrown = ErrorException> void valueOrThrow(const Expected<void>& result)
{
    if (!result) {
        throw Thrown(result.error());
    }
}

} // namespace zup
