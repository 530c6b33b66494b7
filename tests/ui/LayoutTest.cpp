/*
 * Checks layout expressions, the texts that place and size widgets, such as "parent.width / 2 -
 * width / 2" or "other.right + 5". An expression gets its value once its widget sits in a
 * container, and follows later changes to the parent, a named sibling or the window. The
 * table-driven test applies one expression per case in an 800 x 600 headless root. The other tests
 * cover combined layouts, cascading resizes, failed lookups, cycles, and the box layouts, grid and
 * scrollable panel that place their children themselves. Broken or unresolved references are
 * expected to give 0 or to drop the broken part, not to throw.
 */
#include "support/UiTestSupport.hpp"

#include "ui/BoxLayout.hpp"
#include "ui/Grid.hpp"
#include "ui/Group.hpp"
#include "ui/Panel.hpp"
#include "ui/ScrollablePanel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui_test::HeadlessGui;

// Names the one coordinate a case sets from its text and reads back. The other coordinate gets a
// plain number.
enum class Slot { X, Y, Width, Height };

// One table row: the expression, the slot it is applied to, and the value expected in the 800 x
// 600 root.
struct LayoutCase {
    const char* text;
    Slot slot;
    float expected;
};

class LayoutTexts : public testing::TestWithParam<LayoutCase> {};

// A 200 x 50 widget in an 800 x 600 root, with a named 100 x 40 sibling at (10, 20).
TEST_P(LayoutTexts, EvaluateAgainstTheParent)
{
    HeadlessGui headless;
    auto sibling = ui::Panel::create({100, 40});
    sibling->setPosition(10, 20);
    headless.gui.add(sibling, "Other");
    auto widget = ui::Panel::create({200, 50});
    headless.gui.add(widget);

    const LayoutCase& c = GetParam();
    switch (c.slot) {
    case Slot::X:
        widget->setPosition(c.text, 0);
        EXPECT_FLOAT_EQ(widget->getPosition().x, c.expected) << c.text;
        break;
    case Slot::Y:
        widget->setPosition(0, c.text);
        EXPECT_FLOAT_EQ(widget->getPosition().y, c.expected) << c.text;
        break;
    case Slot::Width:
        widget->setSize(c.text, 50);
        EXPECT_FLOAT_EQ(widget->getSize().x, c.expected) << c.text;
        break;
    case Slot::Height:
        widget->setSize(200, c.text);
        EXPECT_FLOAT_EQ(widget->getSize().y, c.expected) << c.text;
        break;
    }
}

// Centring gives 800 / 2 - 200 / 2 = 300, and "&.width" reads the parent's 800. Broken parts fall
// away: "parent.width - 4% - " is 800 - 32 = 768, and "width + bogus" is 200. A divide by zero, an
// unknown widget or the root's missing parent counts as 0. Sibling names match in any case:
// "other.right + 5" is 10 + 100 + 5.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutTexts,
    testing::Values(LayoutCase{"100%", Slot::Width, 800}, LayoutCase{"100%", Slot::Height, 600},
                    LayoutCase{"parent.width / 2 - width / 2", Slot::X, 300},
                    LayoutCase{"parent.height - height", Slot::Y, 550}, LayoutCase{"&.width", Slot::X, 800},
                    LayoutCase{"10 + 2 * 3", Slot::X, 16}, LayoutCase{"(10 + 2) * 3", Slot::X, 36},
                    LayoutCase{"min(100, 50%)", Slot::Width, 100}, LayoutCase{"max(100, 50%)", Slot::Height, 300},
                    LayoutCase{"5 / 0", Slot::X, 0}, LayoutCase{"parent.width - 4% - ", Slot::Width, 768},
                    LayoutCase{"-7", Slot::X, -7}, LayoutCase{"50% - width / 2", Slot::X, 300},
                    LayoutCase{"other.right + 5", Slot::X, 115}, LayoutCase{"Other.bottom", Slot::Y, 60},
                    LayoutCase{"OTHER.Height * 2", Slot::Height, 80}, LayoutCase{"parent.parent.width", Slot::X, 0},
                    LayoutCase{"size", Slot::X, 200}, LayoutCase{"parent.innersize", Slot::Y, 600},
                    LayoutCase{"nobody.width + 3", Slot::X, 3}, LayoutCase{"width + bogus", Slot::X, 200},
                    LayoutCase{"2.5 * 4", Slot::Y, 10}));

TEST(Layout, PlainNumbersAndUnattachedExpressions)
{
    EXPECT_FLOAT_EQ(ui::Layout(42).getValue(), 42);
    EXPECT_TRUE(ui::Layout(42).isConstant());
    EXPECT_FLOAT_EQ(ui::Layout("10 + 2 * 3").getValue(), 16);
    // A reference has no value until its widget is in a container.
    auto widget = ui::Panel::create({"parent.width", 50});
    EXPECT_FLOAT_EQ(widget->getSize().x, 0);
    // For this text, toString gives back the input exactly.
    EXPECT_EQ(ui::Layout("100% - 31.000000").toString(), "100% - 31.000000");
}

TEST(Layout, OneTextAppliesToBothAxes)
{
    HeadlessGui headless;
    // A single text sets both width and height, so "100%" gives 800 by 600.
    auto panel = ui::Panel::create("100%");
    headless.gui.add(panel);
    EXPECT_EQ(panel->getSize(), sf::Vector2f(800, 600));
}

TEST(Layout, CombinedLayoutsFollowTheirParts)
{
    HeadlessGui headless;
    auto holder = ui::Panel::create({400, 100});
    headless.gui.add(holder);
    auto widget = ui::Panel::create();
    const ui::Layout fixed(30);
    // The difference of a Layout and a constant stays live. With the holder 400 wide the width is
    // 400 - 16 - 30 = 354. After the holder shrinks to 200 it becomes 200 - 8 - 30 = 162.
    widget->setSize(ui::Layout("parent.width - 4% - ") - fixed, "50%");
    widget->setPosition(ui::Layout("parent.width") - fixed, "0%");
    holder->add(widget);
    EXPECT_FLOAT_EQ(widget->getSize().x, 400 - 16 - 30);
    EXPECT_FLOAT_EQ(widget->getPosition().x, 370);
    holder->setSize(200, 100);
    EXPECT_FLOAT_EQ(widget->getSize().x, 200 - 8 - 30);
    EXPECT_FLOAT_EQ(widget->getPosition().x, 170);
}

TEST(Layout, ResizingTheWindowCascadesThroughTheTree)
{
    HeadlessGui headless;
    auto outer = ui::Panel::create({"50%", "100%"});
    // Borders of 2 and padding of 3 take 5 from each side. "100%" then means the inner 390, and
    // parent.innerheight means 590, but parent.height stays the full 600. So inner is 300 high and
    // sits at y 590 - 300 = 290.
    outer->getRenderer()->setBorders(2);
    outer->getRenderer()->setPadding(3);
    headless.gui.add(outer);
    auto inner = ui::Panel::create({"100%", "parent.height / 2"});
    inner->setPosition("parent.width - width", "parent.innerheight - height");
    outer->add(inner);
    auto square = ui::Panel::create({"height", "parent.height"});
    inner->add(square);

    EXPECT_FLOAT_EQ(outer->getSize().x, 400);
    EXPECT_FLOAT_EQ(inner->getSize().x, 390); // inner width excludes borders and padding
    EXPECT_FLOAT_EQ(inner->getSize().y, 300);
    EXPECT_FLOAT_EQ(inner->getPosition().y, 590 - 300);
    EXPECT_FLOAT_EQ(square->getSize().x, 300);

    // After the window becomes 1000 x 400, outer is 500 wide and inner is 490 wide and 200 high.
    // Inner sits at y 390 - 200 = 190, plus the 5 of border and padding for its absolute y.
    headless.gui.handleEvent(ui_test::resized(1000, 400));
    EXPECT_FLOAT_EQ(outer->getSize().x, 500);
    EXPECT_FLOAT_EQ(inner->getSize().x, 490);
    EXPECT_FLOAT_EQ(inner->getSize().y, 200);
    EXPECT_FLOAT_EQ(inner->getPosition().y, 390 - 200);
    EXPECT_FLOAT_EQ(square->getSize().x, 200);
    EXPECT_FLOAT_EQ(inner->getAbsolutePosition().y, 5 + 190);
}

TEST(Layout, SiblingMustExistWhenTheLayoutIsResolved)
{
    HeadlessGui headless;
    // Early gets its value when added, before Late exists, and the failed lookup is never tried
    // again. After is added once Late exists, so it follows Late's later resize.
    auto early = ui::Panel::create({"Late.width", 10});
    headless.gui.add(early);
    auto late = ui::Panel::create({70, 10});
    headless.gui.add(late, "Late");
    EXPECT_FLOAT_EQ(early->getSize().x, 0); // not retried
    auto after = ui::Panel::create({"Late.width", 10});
    headless.gui.add(after);
    EXPECT_FLOAT_EQ(after->getSize().x, 70);
    late->setSize(90, 10);
    EXPECT_FLOAT_EQ(after->getSize().x, 90);
}

TEST(Layout, CyclesAndRemovedWidgetsEndInZeroNotACrash)
{
    HeadlessGui headless;
    auto looping = ui::Panel::create();
    headless.gui.add(looping);
    // Width and height depend on each other, and the test asks only for a finite result.
    looping->setSize("height + 1", "width + 1");
    EXPECT_TRUE(std::isfinite(looping->getSize().x));

    auto target = ui::Panel::create({120, 10});
    headless.gui.add(target, "Target");
    auto follower = ui::Panel::create({"Target.width", 10});
    headless.gui.add(follower);
    EXPECT_FLOAT_EQ(follower->getSize().x, 120);
    // The target is removed and destroyed, and the follower's own layout is applied again. The
    // test expects 0, not a value from the destroyed widget.
    headless.gui.remove(target);
    target.reset(); // destroyed while referred to
    headless.gui.handleEvent(ui_test::resized(640, 480));
    follower->setSize(follower->getSizeLayout());
    EXPECT_FLOAT_EQ(follower->getSize().x, 0);
}

TEST(BoxLayouts, GrowVerticalStacksAndGrows)
{
    HeadlessGui headless;
    auto layout = ui::GrowVerticalLayout::create();
    // With padding 10 and spacing 5 the height is 10 + 30 + 5 + 20 + 10 = 75, and the children are
    // 800 - 20 = 780 wide. Positions count from inside the padding, so b at 35 is at 45 absolute.
    layout->getRenderer()->setPadding(10);
    layout->getRenderer()->setSpaceBetweenWidgets(5);
    headless.gui.add(layout);
    auto a = ui::Panel::create({"100%", 30});
    auto b = ui::Panel::create({"100%", 20});
    layout->add(a);
    layout->add(b);
    EXPECT_FLOAT_EQ(layout->getSize().y, 10 + 30 + 5 + 20 + 10);
    EXPECT_FLOAT_EQ(a->getSize().x, 780);
    EXPECT_FLOAT_EQ(b->getPosition().y, 35); // from the content origin, inside the padding
    EXPECT_FLOAT_EQ(b->getAbsolutePosition().y, 45);
    b->setVisible(false); // keeps its place
    EXPECT_FLOAT_EQ(layout->getSize().y, 75);
    // The layout puts a's width back to 780 but keeps its new height of 50, which moves b to 50 +
    // 5 = 55. Removing a moves b to 0.
    a->setSize(100, 50);
    EXPECT_FLOAT_EQ(a->getSize().x, 780);
    EXPECT_FLOAT_EQ(b->getPosition().y, 55);
    layout->remove(a);
    EXPECT_FLOAT_EQ(b->getPosition().y, 0);
}

TEST(BoxLayouts, HorizontalSharesTheWidth)
{
    HeadlessGui headless;
    // The two groups have no size of their own. They share the 600 width equally, 300 each, at the
    // full row height.
    auto row = ui::HorizontalLayout::create({600, 40});
    headless.gui.add(row);
    auto left = ui::Group::create();
    auto right = ui::Group::create();
    row->add(left);
    row->add(right);
    EXPECT_EQ(left->getSize(), sf::Vector2f(300, 40));
    EXPECT_EQ(right->getPosition(), sf::Vector2f(300, 0));
}

TEST(Grid, ColumnsRowsAndEqualGaps)
{
    HeadlessGui headless;
    auto grid = ui::Grid::create();
    grid->setSize(500, 300);
    headless.gui.add(grid);
    for (std::size_t row = 0; row < 2; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Each card is 20 % of 500 = 100 wide and 30 % of 300 = 90 high.
            grid->addWidget(ui::Panel::create({"20%", "30%"}), row, column);
        }
    }
    // Columns 100 wide leave 200 for four gaps; rows 90 high leave 120 for three.
    const auto& cards = grid->getWidgets();
    ASSERT_EQ(cards.size(), 6u);
    // The gaps are 200 / 4 = 50 and 120 / 3 = 40. Card 0 sits at (50, 40), and card 5, at row 1
    // and column 2, sits at (50 + 2 * 150, 40 + 130).
    EXPECT_EQ(cards[0]->getPosition(), sf::Vector2f(50, 40));
    EXPECT_EQ(cards[5]->getPosition(), sf::Vector2f(350, 170));
    EXPECT_EQ(cards[5]->getSize(), sf::Vector2f(100, 90));
    // At 400 wide the columns are 80 each, and the four gaps share 160, 40 each.
    grid->setSize(400, 300);
    EXPECT_FLOAT_EQ(cards[1]->getPosition().x, 40 + 80 + 40);
}

TEST(Grid, SmallChildIsAlignedInItsCell)
{
    HeadlessGui headless;
    auto grid = ui::Grid::create();
    headless.gui.add(grid);
    // With no size set, the grid fits its cells. Column 0 is 100 wide, and column 1 is 20 plus 5
    // of padding on each side, giving 130 by 100 in all.
    grid->addWidget(ui::Panel::create({100, 100}), 0, 0);
    auto small = ui::Panel::create({20, 10});
    grid->addWidget(small, 0, 1, ui::Grid::Alignment::BottomRight, ui::Padding(5));
    EXPECT_EQ(grid->getSize(), sf::Vector2f(130, 100));
    // Bottom-right in the 30 x 100 cell that starts at x 100 gives x 100 + 30 - 5 - 20 = 105 and y
    // 100 - 5 - 10 = 85.
    EXPECT_EQ(small->getPosition(), sf::Vector2f(105, 85));
}

TEST(ScrollablePanel, ScrollbarAppearsNarrowsAndScrolls)
{
    HeadlessGui headless;
    auto panel = ui::ScrollablePanel::create({300, 200});
    headless.gui.add(panel);
    auto column = ui::GrowVerticalLayout::create("100%");
    panel->add(column);
    for (int i = 0; i < 3; ++i) {
        column->add(ui::Panel::create({"100%", 50}));
    }
    // Three rows of 50 fit in the 200-pixel height, so no scrollbar is shown.
    EXPECT_FALSE(panel->isVerticalScrollbarShown());
    EXPECT_FLOAT_EQ(column->getSize().x, 300);
    for (int i = 0; i < 3; ++i) {
        column->add(ui::Panel::create({"100%", 50}));
    }
    // Six rows need 300 pixels, so the scrollbar appears and takes 16 pixels of width from the
    // content.
    EXPECT_TRUE(panel->isVerticalScrollbarShown());
    EXPECT_FLOAT_EQ(column->getSize().x, 300 - 16);
    headless.gui.handleEvent(ui_test::wheel(100, 100, -1));
    EXPECT_GT(panel->getVerticalScrollbarValue(), 0);
    headless.gui.handleEvent(ui_test::wheel(100, 100, -100));
    // 300 pixels of content in a 200-pixel view leave at most 100 to scroll, so a large wheel turn
    // stops there.
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), 100);
    // The content moved up: the point (10, 10) is now inside the third box.
    EXPECT_EQ(column->getWidgets()[2]->getAbsolutePosition().y, 0);
}

} // namespace
