/*
 * toOverlayColor scales each float channel by 255, truncates, and clamps to 0..255. It sets the
 * alpha to 128 whatever alpha it was given. Worked numbers: 0.7 * 255 = 178.5 gives 178; 0.999 *
 * 255 = 254.7 gives 254; 2 and -1 clamp to 255 and 0.
 */
#include "game/BoxDebugRenderer.hpp"

#include <gtest/gtest.h>

namespace {

TEST(BoxDebugRenderer, ColoursAreTruncatedAndHalfTransparent)
{
    struct ColourCase {
        b2Color in;
        sf::Color out;
    };
    const ColourCase cases[] = {
        {{1.f, 0.7f, 0.f, 1.f}, {255, 178, 0, 128}},
        {{0.5f, 0.9f, 0.5f, 0.f}, {127, 229, 127, 128}},
        {{0.9f, 0.7f, 0.7f}, {229, 178, 178, 128}},
        {{2.f, -1.f, 0.999f, 0.5f}, {255, 0, 254, 128}},
    };
    for (const auto& c : cases) {
        const sf::Color actual = toOverlayColor(c.in);
        EXPECT_EQ(actual, c.out) << int(actual.r) << ' ' << int(actual.g) << ' ' << int(actual.b) << ' '
                                 << int(actual.a);
    }
}

} // namespace
