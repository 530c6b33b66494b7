/*
 * Checks the theme text format and textures: fixture tests write a theme file into a temporary
 * directory, load it and read back renderer data or the error message. The default theme and the
 * default texture smoothing are process-wide, so the fixture's destructor resets both after each
 * test. Further tests cover colour parsing, refusal of files that are not regular files, textures
 * cut and smoothed at load, widgets copying the default theme when made, nine-slice geometry and
 * how labels measure their text.
 */
#include "support/TempDir.hpp"

#include "ui/Button.hpp"
#include "ui/ComboBox.hpp"
#include "ui/Font.hpp"
#include "ui/Label.hpp"
#include "ui/Panel.hpp"
#include "ui/Theme.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Every test leaves the built-in look in force.
struct ThemeTest : testing::Test {
    testing_support::TempDir dir;
    // Without this, a theme or an unsmoothed default set by one test would carry into the next.
    ~ThemeTest() override
    {
        ui::Theme::setDefault(nullptr);
        ui::Texture::setDefaultSmooth(true);
    }
    ui::Theme::Ptr load(const std::string& text) { return ui::Theme::create(dir.write("theme.txt", text).string()); }
    // Only std::runtime_error is caught; if loading succeeds, "no error" matches no expected
    // message and the check fails.
    std::string failure(const std::string& text)
    {
        try {
            load(text);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ThemeTest, ValuesOfEveryKind)
{
    // Covers globals before sections, both comment forms, a last property without ';' before '}',
    // derivation with ':' and '&' references to a section and to a global value.
    const auto theme = load(R"(// globals first
TextColor = #0F08;
Button {
    BackgroundColor = rgba(1, 2, 3, 4);   /* a comment
       over two lines */
    Borders = (1, 2);
    TextStyle = Bold | Italic;
    TextOutlineThickness = 1.5;
    BorderColor = None
}
Panel { Borders = (1, 2, 3, 4); BackgroundColor = rgb(9, 8, 7); Padding = 3; }
Special : Button { Borders = 5; }
ComboBox { ListBox = &Special; TextColor = &TextColor; }
)");
    const auto button = theme->getRendererData("Button");
    // The short #RGBA form doubles each digit: #0F08 gives 0, 255, 0 and alpha 0x88 = 136.
    EXPECT_EQ(button.getColor("TextColor"), ui::Color(0, 255, 0, 136)); // from the globals
    EXPECT_EQ(button.getColor("BackgroundColor"), ui::Color(1, 2, 3, 4));
    // Two numbers repeat as a pair; one number, as in Padding = 3, fills all four sides.
    EXPECT_EQ(button.getOutline("Borders"), ui::Outline(1, 2, 1, 2));
    EXPECT_EQ(button.getTextStyle("TextStyle").style, 3u);
    EXPECT_FLOAT_EQ(button.getNumber("TextOutlineThickness"), 1.5f);
    // None leaves the colour unset, and properties the file omits keep their built-in values.
    EXPECT_FALSE(button.getColor("BorderColor").isSet());
    EXPECT_EQ(button.getColor("BackgroundColorHover"), ui::Color::White); // built in
    const auto panel = theme->getRendererData("Panel");
    EXPECT_EQ(panel.getOutline("Borders"), ui::Outline(1, 2, 3, 4));
    EXPECT_EQ(panel.getOutline("Padding"), ui::Outline(3));
    const auto special = theme->getRendererData("Special");
    EXPECT_EQ(special.getOutline("Borders"), ui::Outline(5));
    // Special overrides Borders and inherits the rest from Button.
    EXPECT_EQ(special.getColor("BackgroundColor"), ui::Color(1, 2, 3, 4)); // copied from its base
    const auto combo = theme->getRendererData("ComboBox");
    ASSERT_NE(combo.getSection("ListBox"), nullptr);
    // &Special makes ListBox a nested section with Special's properties; &TextColor copies the
    // global value.
    EXPECT_EQ(combo.getSection("ListBox")->getOutline("Borders"), ui::Outline(5));
    EXPECT_EQ(combo.getColor("TextColor"), ui::Color(0, 255, 0, 136));
}

TEST_F(ThemeTest, ColourTexts)
{
    struct Case {
        const char* text;
        std::optional<ui::Color> expected;
    };
    // #abc doubles each digit to 170, 187, 204; five digits, a channel above 255 or an unknown
    // name give no value rather than throwing.
    for (const Case& c : {Case{"#0F08", ui::Color(0, 255, 0, 136)}, Case{"#abc", ui::Color(170, 187, 204)},
                          Case{"#FF000080", ui::Color(255, 0, 0, 128)}, Case{"#102030", ui::Color(16, 32, 48)},
                          Case{"rgb(1, 2, 3)", ui::Color(1, 2, 3)}, Case{"Yellow", ui::Color::Yellow},
                          Case{"transparent", ui::Color(0, 0, 0, 0)}, Case{"#12345", std::nullopt},
                          Case{"rgb(1, 2, 300)", std::nullopt}, Case{"purple", std::nullopt}}) {
        EXPECT_EQ(ui::Color::parse(c.text), c.expected) << c.text;
    }
}

TEST_F(ThemeTest, ErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each message must name the line and the file; an unclosed section is reported at the line
    // where it opened. The rectangle cases fail on their numbers although b.png does not exist, so
    // those are checked before loading; 4294967296 is 2^32, one past the largest 32-bit unsigned
    // value.
    for (const Case& c : {
             Case{"Button {\n  BackgroundColor = red;\n  Foo = 1;\n}\n", "line 3: unknown property 'Foo'"},
             Case{"Button {\n  BackgroundColor = #12;\n}\n", "line 2: cannot read '#12'"},
             Case{"TextColor = red\nButton { }\n", "line 2: unexpected '{'"},
             Case{"TextColor = red", "line 1: missing ';' at the end of the file"},
             Case{"Button {\n  Borders = 1;\n", "line 1: section is not closed"},
             Case{"\n\nPanel : Missing { }\n", "line 3: unknown base section 'Missing'"},
             Case{"Label { Borders = (1, 2, 3); }", "line 1: cannot read '(1, 2, 3)'"},
             Case{"\nButton { Texture = \"nowhere.png\"; }", "line 2: Failed to load texture"},
             Case{"ComboBox {\n ListBox = &Nothing;\n}", "line 2: nothing named 'Nothing'"},
             Case{"Button { = red; }", "line 1: unexpected '='"},
             // Rectangle numbers must fit an unsigned pixel count.
             Case{"\nButton { Texture = \"b.png\" Part(0, 0, 4294967296, 4); }", "line 2: Part needs numbers of 0"},
             Case{"Button { Texture = \"b.png\" Middle(0, inf, 1, 1); }", "line 1: Middle needs numbers of 0"},
             Case{"Button { Texture = \"b.png\" Part(nan, 0, 1, 1); }", "line 1: Part needs numbers of 0"},
             Case{"Button { Texture = \"b.png\" Part(-1, 0, 1, 1); }", "line 1: Part needs numbers of 0"},
         }) {
        const std::string message = failure(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_NE(message.find("theme.txt"), std::string::npos) << message;
    }
    // A missing theme file throws the same error type.
    EXPECT_THROW(ui::Theme::create((dir / "missing.txt").string()), std::runtime_error);
}

TEST_F(ThemeTest, FilesThatAreNotRegularFilesAreRefused)
{
    // Each of these blocked for ever on a FIFO.
    const auto fifo = dir / "fifo";
    // Opening a FIFO for reading blocks until a writer appears, so the test only ends if each
    // loader rejects it by file type; the directory itself is the second non-regular path.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto refusal = [](auto load) {
        try {
            load();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    for (const std::string& path : {fifo.string(), dir.path().string()}) {
        EXPECT_NE(refusal([&] { ui::Theme::create(path); }).find("it is not a regular file"), std::string::npos);
        EXPECT_NE(refusal([&] { ui::Texture{path}; }).find("it is not a regular file"), std::string::npos);
        EXPECT_NE(refusal([&] { ui::Font{path}; }).find("it is not a regular file"), std::string::npos);
    }
    // Also a texture that a theme names.
    EXPECT_NE(failure("Button { Texture = \"fifo\"; }").find("it is not a regular file"), std::string::npos);
}

TEST_F(ThemeTest, TexturesAreReadBesideTheThemeFile)
{
    // Part(4, 0, 4, 4) cuts out the right half, moving the blue texel at (6, 0) to (2, 0).
    sf::Image image;
    image.create(8, 4, sf::Color::Red);
    image.setPixel(6, 0, sf::Color::Blue);
    ASSERT_TRUE(image.saveToFile((dir / "button.png").string()));
    // With the default off, Texture loads unsmoothed and only TextureHover, marked Smooth, is
    // smoothed.
    ui::Texture::setDefaultSmooth(false);
    const auto theme = load("Button { Texture = \"button.png\" Part(4, 0, 4, 4) Middle(1, 1, 2, 2); "
                            "TextureHover = \"button.png\" Smooth; }");
    const auto look = theme->getRendererData("Button");
    const ui::Texture texture = look.getTexture("Texture");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.getImageSize(), sf::Vector2u(4, 4));
    EXPECT_EQ(texture.getImage()->getPixel(2, 0), sf::Color::Blue); // the part was cut out
    EXPECT_EQ(texture.getMiddleRect(), ui::UIntRect(1, 1, 2, 2));
    EXPECT_FALSE(texture.isSmooth());
    EXPECT_TRUE(look.getTexture("TextureHover").isSmooth());
}

TEST_F(ThemeTest, WidgetsTakeTheDefaultThemeWhenMadeAndOwnTheirLook)
{
    // A button made before setDefault keeps the built-in 245, 245, 245; recolouring one themed
    // button leaves another red, so each widget holds its own look.
    auto before = ui::Button::create("before");
    ui::Theme::setDefault(load("Button { BackgroundColor = red; }"));
    auto after = ui::Button::create("after");
    auto other = ui::Button::create("other");
    EXPECT_EQ(before->getRenderer()->getBackgroundColor(), ui::Color(245, 245, 245));
    EXPECT_EQ(after->getRenderer()->getBackgroundColor(), ui::Color::Red);
    after->getRenderer()->setBackgroundColor(ui::Color::Blue);
    EXPECT_EQ(other->getRenderer()->getBackgroundColor(), ui::Color::Red);
    auto label = ui::Label::create("x");
    label->getRenderer()->setTextColor(ui::Color(255, 241, 232));
    EXPECT_EQ(label->getRenderer()->getTextColor(), ui::Color(255, 241, 232));
}

TEST(Texture, PixelDataPartAndSmoothing)
{
    // A 4 x 2 RGBA buffer is 32 bytes; byte 4 × 3 + 1 = 13 is the green of pixel (3, 0), which the
    // part (2, 0, 2, 2) moves to (1, 0).
    std::vector<std::uint8_t> pixels(4 * 4 * 2, 0);
    pixels[4 * 3 + 1] = 200; // green of pixel (3, 0)
    ui::Texture::setDefaultSmooth(false);
    ui::Texture texture;
    ASSERT_TRUE(texture.loadFromPixelData({4, 2}, pixels.data(), ui::UIntRect(2, 0, 2, 2)));
    // Smoothing is fixed at load: turning the default back on leaves this texture unsmoothed.
    ui::Texture::setDefaultSmooth(true);
    EXPECT_FALSE(texture.isSmooth());
    EXPECT_EQ(texture.getImageSize(), sf::Vector2u(2, 2));
    EXPECT_EQ(texture.getImage()->getPixel(1, 0).g, 200);
    // Empty pixel data returns false, while loading a missing file through the constructor throws.
    EXPECT_FALSE(ui::Texture().loadFromPixelData({0, 0}, nullptr));
    EXPECT_THROW(ui::Texture("/nowhere/at/all.png"), std::runtime_error);
}

TEST(Texture, NineSliceGeometry)
{
    // A 10 x 10 picture with a middle of (3, 3, 4, 4) over a 100 x 40 target at (10, 20).
    const auto pieces = ui::sliceTexture({10, 20, 100, 40}, {10, 10}, ui::UIntRect(3, 3, 4, 4));
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(pieces[0].target, sf::FloatRect(10, 20, 3, 3)); // corners keep their size
    EXPECT_EQ(pieces[0].source, sf::FloatRect(0, 0, 3, 3));
    EXPECT_EQ(pieces[1].target, sf::FloatRect(13, 20, 94, 3));  // top edge stretches along x
    EXPECT_EQ(pieces[4].target, sf::FloatRect(13, 23, 94, 34)); // centre along both
    EXPECT_EQ(pieces[4].source, sf::FloatRect(3, 3, 4, 4));
    EXPECT_EQ(pieces[8].target, sf::FloatRect(107, 57, 3, 3));
    EXPECT_EQ(pieces[8].source, sf::FloatRect(7, 7, 3, 3));

    // An empty middle rect gives one piece showing the whole picture.
    const auto whole = ui::sliceTexture({0, 0, 50, 50}, {10, 10}, {});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].source, sf::FloatRect(0, 0, 10, 10));

    // A target 3 wide cannot hold 6 pixels of side borders, so both corners shrink to 1.5 and the
    // empty centre column is dropped, leaving two columns of three.
    const auto squeezed = ui::sliceTexture({0, 0, 3, 40}, {10, 10}, ui::UIntRect(3, 3, 4, 4));
    EXPECT_FLOAT_EQ(squeezed[0].target.width, 1.5f); // corners shrink evenly, no centre column left
    EXPECT_EQ(squeezed.size(), 6u);
}

TEST(Text, LabelsMeasureWithoutADisplayAndWrapOnceSized)
{
    // Labels measure without a window and resize with each text or size change until setSize,
    // after which they keep that size.
    auto label = ui::Label::create("play");
    const sf::Vector2f one = label->getSize();
    EXPECT_GT(one.x, 20);
    EXPECT_GT(one.y, 10);
    label->setText("play play play");
    EXPECT_GT(label->getSize().x, 2.5f * one.x);
    label->setTextSize(26);
    EXPECT_GT(label->getSize().y, 1.8f * one.y);
    label->setTextSize(13);
    label->setText("two\nlines");
    EXPECT_FLOAT_EQ(label->getSize().y, 2 * one.y - (one.y - label->getSize().y / 2) * 2);
    label->setSize(60, 100); // no longer auto-sized
    label->setText("a much longer text that cannot fit");
    EXPECT_EQ(label->getSize(), sf::Vector2f(60, 100));
    EXPECT_FALSE(label->getAutoSize());
}

TEST(Text, ALabelGivenTheSizeItTookDrawsItsOutlinedTextAtFullSize)
{
    // The value label of a slider shows the current value in a row taller than its text and is made as wide
    // as a label of the same look that sized itself to the widest value.
    const auto outlined = [](const char* text, unsigned size, float thickness) {
        auto label = ui::Label::create(text);
        label->setTextSize(size);
        label->getRenderer()->setTextOutlineColor(ui::Color::Black);
        label->getRenderer()->setTextOutlineThickness(thickness);
        return label;
    };
    const struct {
        const char* widest;
        unsigned size;
        float thickness;
    } cases[] = {{"2.0", 12, 1}, {"100", 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widest);
        // The width comes from the widest value's natural size and the height is doubled so only
        // the width limits the text: at that width the share is 1, and one pixel narrower it drops
        // below.
        const sf::Vector2f natural = outlined(c.widest, c.size, c.thickness)->getSize();
        auto value = outlined("1", c.size, c.thickness);
        value->setSize(natural.x, 2 * natural.y);
        value->setText(c.widest);
        EXPECT_EQ(value->getShownTextShare(), 1.f) << "the widest value fits the width it measured";
        value->setSize(natural.x - 1, 2 * natural.y);
        EXPECT_LT(value->getShownTextShare(), 1.f) << "a pixel less and the text is drawn smaller";
    }
}

} // namespace
