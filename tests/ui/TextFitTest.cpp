// Text that does not fit the box of its widget is measured at the largest size that fits.
#include "ui/Font.hpp"
#include "ui/TextBlock.hpp"

#include <gtest/gtest.h>

namespace {

// One fit check: a box of {0, 0} is replaced by the text's own measured size, and shrinks says
// whether the shown size must end below the asked one.
struct Case {
    const char* name;
    const char* text;
    unsigned size;
    float wrap;       // 0: no wrapping
    sf::Vector2f box; // the room the widget gives the text
    float outline;
    bool shrinks;
};

TEST(TextFit, TextShrinksToTheLargestSizeThatFitsItsBoxAndNeverGrows)
{
    const ui::Font font = ui::Font::getFallback();
    ASSERT_TRUE(font);
    const std::vector<Case> cases{
        {"a caption with room", "apply", 48, 0, {400, 80}, 0, false},
        {"a caption wider than its button", "apply", 48, 0, {80, 80}, 0, true},
        {"a caption lower than its size", "apply", 48, 0, {400, 30}, 0, true},
        {"the outline needs room too", "locked", 12, 0, {0, 0}, 1, false},
        {"a heading that would wrap past its band", "level finished", 96, 600, {600, 120}, 0, true},
        {"a hint whose lines run past the card",
         "press a to magnetize red\npress d to magnetize blue",
         24,
         200,
         {200, 100},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::TextBlock text;
        text.setFont(font);
        text.setCharacterSize(c.size);
        text.setOutlineThickness(c.outline);
        text.setWrapWidth(c.wrap);
        text.setString(c.text);
        sf::Vector2f box = c.box;
        // The box is exactly the text's width plus its outline on both sides, so the fit must
        // count the outline to leave the size alone: a text 40 wide with outline 1 gets a box 42
        // wide.
        if (box.x == 0) {
            box = {text.getSize().x + 2 * c.outline, text.getSize().y}; // exactly its own size
        }
        text.setFitBox(box);
        const unsigned shown = text.getShownCharacterSize();
        EXPECT_EQ(text.getCharacterSize(), c.size) << "the size asked for stays";
        EXPECT_EQ(shown < c.size, c.shrinks) << "shown at " << shown;
        // The width includes the outline on both sides; the height is compared as measured.
        EXPECT_LE(text.getSize().x + 2 * c.outline, box.x);
        EXPECT_LE(text.getSize().y, box.y);
        // Measured without a fit box, the text one size up must overflow the box in width or in
        // height.
        if (c.shrinks) {
            // One size larger would not fit: the largest size that fits was taken.
            ui::TextBlock larger;
            larger.setFont(font);
            larger.setCharacterSize(shown + 1);
            larger.setOutlineThickness(c.outline);
            larger.setWrapWidth(c.wrap);
            larger.setString(c.text);
            EXPECT_TRUE(larger.getSize().x + 2 * c.outline > box.x || larger.getSize().y > box.y);
        }
        // A {0, 0} box turns fitting off, and the asked size is shown again.
        text.setFitBox({0, 0});
        EXPECT_EQ(text.getShownCharacterSize(), c.size) << "without a box the text is drawn at its own size";
    }
}

} // namespace
