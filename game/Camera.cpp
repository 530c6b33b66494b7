/*
 * Builds letterboxed views: Camera sizes a view and centres it on its area, and letterboxViewport
 * picks the centred 16:9 part of the window.
 */
#include "game/Camera.hpp"

Camera::Camera(const sf::FloatRect& viewport, const sf::Vector2f& size)
{
    view.setViewport(viewport);
    view.setSize(size);
    view.setCenter(size.x / 2.f, size.y / 2.f);
}

sf::FloatRect letterboxViewport(const sf::Vector2f& windowSize)
{
    sf::FloatRect viewport(0.f, 0.f, 1.f, 1.f);
    const float ratio = windowSize.x / windowSize.y;
    if (ratio > gameAspectRatio) {
        viewport.width = windowSize.y * gameAspectRatio / windowSize.x;
        viewport.left = (1.f - viewport.width) * 0.5f;
    } else if (ratio < gameAspectRatio) {
        // For example, a 1920x1200 window has ratio 1.6, which is taller than 16:9, so the height
        // is 0.9 and the top is 0.05.
        viewport.height = windowSize.x / gameAspectRatio / windowSize.y;
        viewport.top = (1.f - viewport.height) * 0.5f;
    }
    return viewport;
}
