/*
 * Drives a demo menu screen in a real SFML window with synthesized mouse events, then checks what
 * DemoScreen's callbacks recorded, saves screenshots and bounds the draw calls per frame. Smaller
 * tests check the fallback font page's white corner, that RenderBatch matches SFML's own drawing
 * of a font page pixel for pixel, and that Gui::draw restores the window view while relative sizes
 * follow resizes. build(gui) must run before any event, since the widget lookups rely on the
 * nesting it creates.
 */
#include "support/DemoScreen.hpp"
#include "support/UiTestSupport.hpp"

#include "support/Screenshots.hpp"
#include "ui/RenderBatch.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <tuple>

namespace {

using namespace ui_test;

void drawAndSave(sf::RenderWindow& window, ui::Gui& gui, const std::string& name)
{
    // Capturing between gui.draw() and window.display() saves exactly this frame; the ASSERT_TRUE
    // only leaves this helper, so the calling test goes on after a failed save.
    window.clear(sf::Color::Black);
    gui.draw();
    ASSERT_TRUE(testing_support::saveScreenshot(testing_support::capture(window), name));
    window.display();
}

// window must be declared before gui, which is built from it.
struct ScreenWindowTest : testing::Test {
    sf::RenderWindow window{sf::VideoMode(1000, 700), "ui screen", sf::Style::Titlebar | sf::Style::Close};
    ui::Gui gui{window};
    DemoScreen screen;
};

TEST_F(ScreenWindowTest, MenuScreenWorksWithTheMouseAndDrawsInFewCalls)
{
    screen.build(gui);
    EXPECT_GT(countWidgets(*gui.getContainer()), 240u);

    // Tabs, a card's button and body, the combo box, a check box, a slider drag and the wheel.
    click(gui, *screen.tabs);
    EXPECT_EQ(screen.lastTab, "factory");

    // Two parents up from the tabs, second child, then the grid's first child: reordering
    // DemoScreen's layout breaks these indices.
    const auto firstCard = screen.tabs->getParent()->getParent()->getWidgets()[1];
    ASSERT_NE(firstCard, nullptr);
    const auto gridWidget =
        std::dynamic_pointer_cast<ui::Container>(std::dynamic_pointer_cast<ui::Container>(firstCard)->getWidgets()[0]);
    const auto card = std::dynamic_pointer_cast<ui::Container>(gridWidget->getWidgets()[0]);
    const sf::Vector2f cardTop = card->getAbsolutePosition();
    const sf::Vector2f cardSize = card->getSize();
    // 85% of the card's height hits its button and 20% hits its body; both count a start. A card
    // at y = 100 and 200 high gets clicks at y = 270 and y = 140.
    click(gui, static_cast<int>(cardTop.x + cardSize.x / 2), static_cast<int>(cardTop.y + cardSize.y * 0.85f));
    EXPECT_EQ(screen.starts, 1);
    click(gui, static_cast<int>(cardTop.x + cardSize.x / 2), static_cast<int>(cardTop.y + cardSize.y * 0.2f));
    EXPECT_EQ(screen.starts, 2);

    click(gui, *screen.hintsBox);
    EXPECT_FALSE(screen.hints);

    const sf::Vector2f slider = screen.volumeSlider->getAbsolutePosition();
    const sf::Vector2f sliderSize = screen.volumeSlider->getSize();
    // Press 2 pixels inside the left end, then move and release at half the width but at y = 5,
    // off the slider: the drag must keep following the mouse and end near 50.
    press(gui, static_cast<int>(slider.x + 2), static_cast<int>(slider.y + sliderSize.y / 2));
    gui.handleEvent(mouseMove(static_cast<int>(slider.x + sliderSize.x * 0.5f), 5));
    release(gui, static_cast<int>(slider.x + sliderSize.x * 0.5f), 5);
    EXPECT_NEAR(screen.volume, 50, 3);

    const sf::Vector2f form = centreOf(*screen.form);
    ASSERT_TRUE(screen.form->isVerticalScrollbarShown());
    // A delta of -1 scrolls the form down from 0; the delta of 5 turns it the other way.
    gui.handleEvent(wheel(static_cast<int>(form.x), static_cast<int>(form.y), -1));
    EXPECT_GT(screen.form->getVerticalScrollbarValue(), 0);
    gui.handleEvent(wheel(static_cast<int>(form.x), static_cast<int>(form.y), 5));

    const sf::Vector2f combo = centreOf(*screen.resolutionBox);
    click(gui, static_cast<int>(combo.x), static_cast<int>(combo.y));
    ASSERT_TRUE(screen.resolutionBox->isListOpen());
    const auto list = gui.getPopup();
    // At 90% of the popup's height, a list at y = 300 and 100 high gives itemY = 390, the item the
    // checks below expect as index 3.
    const int itemY = static_cast<int>(list->getPosition().y + list->getSize().y * 0.9f);
    gui.handleEvent(mouseMove(static_cast<int>(combo.x), itemY));

    // Rest on the music row for its tool tip, with the list open in the picture.
    drawAndSave(window, gui, "ui-screen-list.png");
    click(gui, static_cast<int>(combo.x), itemY);
    EXPECT_EQ(screen.resolution, 3);
    EXPECT_EQ(screen.resolutionBox->getSelectedItem(), "1920x1080");
    // The music row is the slider's third ancestor; resting 600 ms of Gui time at a point inside
    // it must show a tool tip.
    const auto musicRow = screen.volumeSlider->getParent()->getParent()->getParent();
    const sf::Vector2f music = musicRow->getAbsolutePosition() + sf::Vector2f(20, 10);
    gui.handleEvent(mouseMove(static_cast<int>(music.x), static_cast<int>(music.y)));
    gui.updateTime(sf::milliseconds(600));
    EXPECT_NE(gui.getShownToolTip(), nullptr);

    drawAndSave(window, gui, "ui-screen.png");
    std::cout << "draw calls per frame: " << gui.getDrawCallCount() << '\n';
    // Card times and the slider's "100" do not fit at the size asked and draw from the font
    // pages of their smaller sizes: three more batches.
    EXPECT_LE(gui.getDrawCallCount(), 15u);
}

TEST(FontPage, KeepsTheWhiteCornerThatPlainRectanglesSample)
{
    // Requesting the glyph fills the size-13 page before it is copied; the corner that plain
    // rectangles sample must be white.
    sf::RenderWindow window(sf::VideoMode(64, 64), "font page");
    const ui::Font font = ui::Font::getFallback();
    ASSERT_TRUE(font);
    font.getBackendFont()->getGlyph(U'A', 13, false);
    const sf::Image page = font.getBackendFont()->getTexture(13).copyToImage();
    EXPECT_EQ(page.getPixel(0, 0), sf::Color::White);
    EXPECT_EQ(page.getPixel(1, 1), sf::Color::White);
}

// Glyphs and a plain rectangle from one font page, drawn through the batch and
// drawn by SFML straight from the (smoothed) page, must give the same pixels:
// on whole pixels and between them, at their size and scaled.
TEST(RenderBatch, DrawsFontPagesAsSmoothedWhereverTheGlyphsLand)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(48, 32));
    const sf::Font& font = *ui::Font::getFallback().getBackendFont();
    const sf::Glyph& glyph = font.getGlyph(U'g', 20, false);
    const sf::Texture& page = font.getTexture(20);
    ASSERT_TRUE(page.isSmooth());
    const sf::FloatRect source(glyph.textureRect);
    const sf::Color colour(250, 200, 40);

    auto draw = [&](const sf::FloatRect& rect, bool batched) {
        target.clear(sf::Color(20, 40, 90));
        if (batched) {
            ui::RenderBatch batch(target);
            batch.addRect({2, 2, 5, 7}, sf::Color(200, 30, 30, 160));
            batch.addGlyph(&page, rect, source, colour);
        } else {
            sf::VertexArray quads(sf::Quads);
            // The reference rectangle maps all four corners to texel (1, 1), the page's white
            // corner, so it shows only its vertex colour.
            const sf::Vector2f corner(1, 1);
            for (const auto& [r, s, c] :
                 {std::tuple{sf::FloatRect(2, 2, 5, 7), sf::FloatRect(corner, {0, 0}), sf::Color(200, 30, 30, 160)},
                  std::tuple{rect, source, colour}}) {
                quads.append({{r.left, r.top}, c, {s.left, s.top}});
                quads.append({{r.left + r.width, r.top}, c, {s.left + s.width, s.top}});
                quads.append({{r.left + r.width, r.top + r.height}, c, {s.left + s.width, s.top + s.height}});
                quads.append({{r.left, r.top + r.height}, c, {s.left, s.top + s.height}});
            }
            target.draw(quads, &page);
        }
        target.display();
        return target.getTexture().copyToImage();
    };
    // Sizes are compared first, then width × height × 4 RGBA bytes: 6144 for the 48 x 32 target.
    auto same = [](const sf::Image& a, const sf::Image& b) {
        return a.getSize() == b.getSize() &&
               std::equal(a.getPixelsPtr(), a.getPixelsPtr() + 4 * a.getSize().x * a.getSize().y, b.getPixelsPtr());
    };

    const struct {
        const char* name;
        sf::Vector2f position;
        float scale;
    } cases[] = {
        {"on whole pixels", {9, 4}, 1},
        {"half a pixel right", {9.5f, 4}, 1},
        {"a quarter pixel down", {9, 4.25f}, 1},
        {"scaled", {9, 4}, 1.5f},
        {"shrunk", {9, 4}, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A glyph 10 texels wide becomes 15 at scale 1.5 and 7 at 0.7, so the smoothed page is
        // sampled between texels.
        const sf::FloatRect rect(c.position, {source.width * c.scale, source.height * c.scale});
        EXPECT_TRUE(same(draw(rect, true), draw(rect, false)));
        EXPECT_TRUE(page.isSmooth()) << "the page is left as the font keeps it";
    }
}

TEST(Gui, DrawRestoresTheWindowViewAndFollowsResizes)
{
    sf::RenderWindow window(sf::VideoMode(400, 300), "view");
    ui::Gui gui(window);
    // gui.draw() must keep this 50 x 50 view, while the "50%" sizes follow the window: 400 x 300
    // gives 200 x 150, and the resize to 600 x 200 gives 300 x 100.
    const sf::View custom(sf::FloatRect(10, 10, 50, 50));
    window.setView(custom);
    auto button = ui::Button::create("ok");
    button->setSize("50%", "50%");
    gui.add(button);
    gui.draw();
    EXPECT_EQ(window.getView().getCenter(), custom.getCenter());
    EXPECT_EQ(button->getSize(), sf::Vector2f(200, 150));
    gui.handleEvent(resized(600, 200));
    EXPECT_EQ(button->getSize(), sf::Vector2f(300, 100));
}

} // namespace
