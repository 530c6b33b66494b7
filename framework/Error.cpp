/*
 * Implements the error types. A Stacktrace keeps only raw addresses from Boost.Stacktrace and is
 * turned into text on demand. An Error pairs a message with such a trace. An Exception puts both
 * into its what() text and keeps a shared Error for message() and trace().
 */
#include "framework/Error.hpp"

#include <boost/stacktrace.hpp>

#include <sstream>

namespace zup {

Stacktrace::Stacktrace()
{
    // Skip this constructor's own frame.
    const boost::stacktrace::stacktrace trace(1, static_cast<std::size_t>(-1));
    frames_.reserve(trace.size());
    for (const boost::stacktrace::frame& frame : trace) {
        frames_.push_back(frame.address());
    }
}

std::string toString(const Stacktrace& trace)
{
    std::ostringstream out;
    const std::vector<const void*>& frames = trace.frames();
    if (!frames.empty()) {
        // from_dump takes a byte count, hence the frame count times the pointer width.
        out << boost::stacktrace::stacktrace::from_dump(frames.data(), frames.size() * sizeof(const void*));
    }
    return out.str();
}

Error::Error(std::string msg) : message(std::move(msg)), trace() {}

Error::Error(std::string msg, Stacktrace where) : message(std::move(msg)), trace(std::move(where)) {}

Error::Error(Error&& other) noexcept : message(std::move(other.message)), trace(std::move(other.trace))
{
    // The source's message is cleared so a moved-from Error reads as empty.
    other.message.clear();
}

Error& Error::operator=(Error&& other) noexcept
{
    if (this != &other) {
        message = std::move(other.message);
        trace = std::move(other.trace);
        other.message.clear();
    }
    return *this;
}

Exception::Exception(const std::string& message, const Stacktrace& trace)
    : std::runtime_error("Error message: " + message + "\n\nStacktrace: " + toString(trace)),
      error_(std::make_shared<const Error>(message, trace))
{
}

Error errorFrom(const std::exception& caught, const std::string& before)
{
    if (const auto* own = dynamic_cast<const Exception*>(&caught)) {
        // The original trace is kept; any other exception gets a trace taken inside this call.
        return Error(before + own->message(), own->trace());
    }
    return Error(before + caught.what());
}

} // namespace zup
