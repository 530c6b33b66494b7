/*
 * Turns Box2D's debug-draw callbacks into SFML shapes drawn on the stored render target, driven by
 * the world's DebugDraw. Each vertex, centre and radius is multiplied by physics::pixelsPerMetre,
 * and each colour goes through toOverlayColor. The outline variants set a one-pixel outline in
 * that colour, and the solid variants set the fill instead.
 */
#include "game/BoxDebugRenderer.hpp"

#include "game/PhysicsConstants.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// Half of full opacity, so what lies beneath the overlay still shows through.
constexpr sf::Uint8 overlayAlpha = 128;
// The number of points SFML uses to approximate each circle.
constexpr std::size_t circlePoints = 30;

sf::ConvexShape makePolygon(const b2Vec2* vertices, int32 vertexCount)
{
    // Box2D's polygons are convex, so the vertices go into sf::ConvexShape unchanged and in
    // Box2D's order, only scaled.
    sf::ConvexShape shape(static_cast<std::size_t>(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i) {
        shape.setPoint(static_cast<std::size_t>(i),
                       {vertices[i].x * physics::pixelsPerMetre, vertices[i].y * physics::pixelsPerMetre});
    }
    return shape;
}

sf::CircleShape makeCircle(const b2Vec2& center, float radius)
{
    const float pixels = radius * physics::pixelsPerMetre;
    sf::CircleShape shape(pixels, circlePoints);
    // SFML places a circle by the corner of its bounding box, so the origin moves to the centre to
    // let the Box2D centre serve as the position; r metres becomes an origin of r times
    // pixelsPerMetre on both axes.
    shape.setOrigin(pixels, pixels);
    shape.setPosition(center.x * physics::pixelsPerMetre, center.y * physics::pixelsPerMetre);
    return shape;
}

sf::Uint8 toChannel(float component)
{
    // Truncation, not rounding: 0.7 becomes 178. Out-of-range components are
    // clamped rather than wrapped.
    const float scaled = component * 255.f;
    // A NaN component fails both tests and becomes 0.
    return static_cast<sf::Uint8>(scaled >= 255.f ? 255.f : scaled > 0.f ? scaled : 0.f);
}

} // namespace

sf::Color toOverlayColor(const b2Color& color)
{
    // Box2D's own alpha in color.a is not used; every overlay colour gets the same alpha.
    return sf::Color(toChannel(color.r), toChannel(color.g), toChannel(color.b), overlayAlpha);
}

// Only a reference is kept, so the target must outlive the renderer.
BoxDebugRenderer::BoxDebugRenderer(sf::RenderTarget& renderTarget) : target_(renderTarget) {}

void BoxDebugRenderer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    auto shape = makePolygon(vertices, vertexCount);
    shape.setOutlineColor(toOverlayColor(color));
    shape.setOutlineThickness(1.f);
    target_.draw(shape);
}

void BoxDebugRenderer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    auto shape = makePolygon(vertices, vertexCount);
    shape.setFillColor(toOverlayColor(color));
    target_.draw(shape);
}

void BoxDebugRenderer::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    auto shape = makeCircle(center, radius);
    shape.setOutlineColor(toOverlayColor(color));
    shape.setOutlineThickness(1.f);
    target_.draw(shape);
}

// The axis, which marks the circle's rotation, is not drawn, so a solid circle shows no spin.
void BoxDebugRenderer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& color)
{
    auto shape = makeCircle(center, radius);
    shape.setFillColor(toOverlayColor(color));
    target_.draw(shape);
}

void BoxDebugRenderer::DrawSegment(const b2Vec2&, const b2Vec2&, const b2Color&) {}

void BoxDebugRenderer::DrawTransform(const b2Transform&) {}

void BoxDebugRenderer::DrawPoint(const b2Vec2&, float, const b2Color&) {}
