/*
 * Checks on a reachable X display that default settings use the desktop size as resolution and
 * that a positive DPI is reported.
 */
#include "app/Settings.hpp"
#include "app/X11Display.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

TEST(DisplayWindowTest, DefaultResolutionIsTheDesktopSize)
{
    ASSERT_TRUE(x11::isDisplayReachable());
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(Settings{}.video.resolution, sf::Vector2u(desktop.width, desktop.height));
    EXPECT_GT(x11::displayDpi(), 0u);
}
