#pragma once

#include <box2d/b2_draw.h>

#include <SFML/Graphics/Color.hpp>

namespace sf {
class RenderTarget;
}

// A Box2D colour as the overlay draws it: each channel times 255, truncated,
// and always half transparent.
sf::Color toOverlayColor(const b2Color& color);

// Draws the shapes of a Box2D world half transparent over the level, so the
// colliders can be compared with the tiles. Positions are world metres scaled
// to pixels; the current view of the target places them.
class BoxDebugRenderer : public b2Draw {
public:
    // Usually the game's window; any render target works.
    explicit BoxDebugRenderer(sf::RenderTarget& target);
    ~BoxDebugRenderer() override = default;

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    sf::RenderTarget& target_;
};
