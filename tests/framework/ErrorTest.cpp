/*
 * Checks zup::Error, which pairs a message with a captured stack trace, and zup::Exception, which
 * carries one. An Exception renders its text as "Error message: ", the message, a blank line,
 * "Stacktrace: " and then the trace. The tests cover copying and moving an Error, unwrapping a
 * std::expected, and zup::valueOrThrow, which turns a failed Expected into an Exception that keeps
 * the Error's trace. They also cover zup::errorFrom, which turns any caught std::exception into an
 * Error with a prefixed message.
 */
#include "framework/Error.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Kept out of line so that its frame shows up by name in the trace the Error captures.
[[gnu::noinline]] zup::Error makeErrorInNamedFunction()
{
    return zup::Error("boom");
}

// Kept out of line so that the thrown Exception's trace names it.
[[gnu::noinline]] void throwFromNamedFunction()
{
    throw zup::Exception("abc");
}

TEST(Error, TraceNamesTheFunctionThatMadeIt)
{
    const zup::Error error = makeErrorInNamedFunction();
    EXPECT_EQ(error.message, "boom");
    EXPECT_NE(zup::toString(error.trace).find("makeErrorInNamedFunction"), std::string::npos)
        << zup::toString(error.trace);
}

TEST(Error, CopyKeepsEverythingAndMoveEmptiesTheSource)
{
    zup::Error original = makeErrorInNamedFunction();
    const zup::Error copy = original;
    EXPECT_EQ(copy.message, "boom");
    EXPECT_EQ(copy.trace.size(), original.trace.size());
    EXPECT_EQ(zup::toString(copy.trace), zup::toString(original.trace));

    const zup::Error moved = std::move(original);
    EXPECT_EQ(moved.message, "boom");
    EXPECT_EQ(moved.trace.size(), copy.trace.size());
    // The test expects the moved-from message to be empty. The size check above shows that the
    // trace went along with the move.
    EXPECT_TRUE(original.message.empty()); // NOLINT(bugprone-use-after-move)
}

TEST(Exception, TextIsMessageThenTrace)
{
    try {
        throwFromNamedFunction();
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        const std::string text = e.what();
        const std::string head = "Error message: abc\n\nStacktrace: ";
        ASSERT_EQ(text.substr(0, head.size()), head);
        EXPECT_NE(text.find("throwFromNamedFunction", head.size()), std::string::npos) << text;
    }
}

TEST(Exception, UnwrappingAnErrorThrowsWithACopyOfIt)
{
    // Plain std::expected::value throws std::bad_expected_access holding a copy of the Error, not
    // a zup::Exception.
    const std::expected<int, zup::Error> failed = std::unexpected(zup::Error("nope"));
    try {
        (void)failed.value();
        FAIL() << "no exception";
    } catch (const std::bad_expected_access<zup::Error>& e) {
        EXPECT_EQ(e.error().message, "nope");
    }
}

TEST(Exception, ValueOrThrowKeepsTheTraceOfTheError)
{
    EXPECT_EQ(zup::valueOrThrow(zup::Expected<int>(7)), 7);
    // A successful Expected<void> simply returns.
    EXPECT_NO_THROW(zup::valueOrThrow(zup::Expected<void>()));

    const zup::Error error = makeErrorInNamedFunction();
    try {
        zup::valueOrThrow(zup::Expected<int>(std::unexpected(error)));
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        // message() gives the bare text, while what() adds the trace.
        EXPECT_EQ(e.message(), "boom") << "the message as it stands, for one line";
        EXPECT_EQ(e.trace(), error.trace);
    }
    try {
        zup::valueOrThrow(zup::Expected<void>(std::unexpected(error)));
        FAIL() << "no exception";
    } catch (const zup::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Error message: boom\n\nStacktrace: " + zup::toString(error.trace));
    }
}

[[gnu::noinline]] zup::Error catchInNamedFunction(const std::function<void()>& fail)
{
    try {
        fail();
    } catch (const std::exception& e) {
        // The prefix goes in front of the caught message only. For a zup::Exception, the trace
        // from its throw point is kept.
        return zup::errorFrom(e, "while testing: ");
    }
    return zup::Error("nothing thrown");
}

TEST(Exception, CaughtAtABoundaryKeepsWhereItWasFound)
{
    const zup::Error fromOurs = catchInNamedFunction([] { throwFromNamedFunction(); });
    EXPECT_EQ(fromOurs.message, "while testing: abc") << "the message alone, not the whole text";
    EXPECT_NE(zup::toString(fromOurs.trace).find("throwFromNamedFunction"), std::string::npos)
        << zup::toString(fromOurs.trace);

    const zup::Error fromALibrary = catchInNamedFunction([] { throw std::runtime_error("library text"); });
    EXPECT_EQ(fromALibrary.message, "while testing: library text");
    // A std::runtime_error carries no trace, so errorFrom captures one at the catch, which names
    // this helper.
    EXPECT_NE(zup::toString(fromALibrary.trace).find("catchInNamedFunction"), std::string::npos)
        << "a library's exception is traced where it was caught";
}

} // namespace
