// SFML closes its X connection whenever the last window, texture or context
// goes away. The virtual X server then resets, and a test that opens the
// display during the reset fails to connect. One context held for the whole
// run keeps the connection, and the server, up between tests.

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

class KeepDisplay : public testing::Environment {
public:
    void SetUp() override { context = std::make_unique<sf::Context>(); }
    void TearDown() override { context.reset(); }

private:
    std::unique_ptr<sf::Context> context;
};

[[maybe_unused]] testing::Environment* const keepDisplay = testing::AddGlobalTestEnvironment(new KeepDisplay);

} // namespace
