#pragma once

#include <cstddef>
#include <expected>
#include <memory>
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
    // An error that goes with the trace of an earlier failure.
    Error(std::string msg, Stacktrace where);
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;
    Error(Error&& other) noexcept;
    Error& operator=(Error&& other) noexcept;
    ~Error() = default;
};

// The one exception type of the game's own code: thrown for broken invariants
// and lookups that must succeed (the default trace is taken at the call site,
// so it shows the place that throws) and for an error that is unwrapped
// (valueOrThrow: the error's own trace goes with it). what() is the whole
// text, "Error message: ", the message, "\n\nStacktrace: " and the trace.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, const Stacktrace& trace = Stacktrace());
    // The error's message and the trace of where the error was made.
    explicit Exception(const Error& error) : Exception(error.message, error.trace) {}

    const std::string& message() const noexcept { return error_->message; }
    const Stacktrace& trace() const noexcept { return error_->trace; }

private:
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const Error> error_;
};

template <typename T> using Expected = std::expected<T, Error>;

// The error that an exception caught at a file's or a library's boundary
// stands for, its message behind `before`: an Exception gives its message
// and its trace; any other exception its what() text and the trace of this
// call, the place that caught it.
Error errorFrom(const std::exception& caught, const std::string& before = {});

// The value of `result`, or its error thrown as an Exception that keeps the
// error's trace, the place where the failure was found.
template <typename T> T valueOrThrow(Expected<T> result)
{
    if (!result) {
        throw Exception(result.error());
    }
    return std::move(*result);
}

inline void valueOrThrow(const Expected<void>& result)
{
    if (!result) {
        throw Exception(result.error());
    }
}

} // namespace zup
