#include "framework/Error.hpp"

#include <boost/stacktrace.hpp>

#include <sstream>

namespace zup {

std::string toString(const Stacktrace& trace)
{
    std::ostringstream out;
    out << trace;
    return out.str();
}

Error::Error(std::string msg) : message(std::move(msg)), trace() {}

Error::Error(Error&& other) noexcept : message(std::move(other.message)), trace(std::move(other.trace))
{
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
    : std::runtime_error("Error message: " + message + "\n\nStacktrace: " + toString(trace))
{
}

} // namespace zup
