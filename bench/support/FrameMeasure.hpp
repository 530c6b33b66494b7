#pragma once

// What the frame benchmarks share: CPU clocks, counting what a frame draws,
// and the floor: a minimal SFML program drawing as many sprites and pixels.
//
// On a software OpenGL driver (Mesa's llvmpipe under a virtual display) the
// pixels are filled by the driver's own threads, so the cost of a frame is
// the CPU time of the whole process, measured from clear to display.

#define GL_GLEXT_PROTOTYPES
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

namespace bench {

inline double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time per frame, in milliseconds, of the whole process (the driver's
// rasterising threads included) and of the calling thread alone.
struct FrameCost {
    double processMs = 0;
    double threadMs = 0;
};

// The best of `repeats` runs of `frames` frames each: the least disturbed by
// the other work of a shared machine.
template <typename Frame> FrameCost measureFrames(Frame&& frame, int frames = 60, int repeats = 5)
{
    FrameCost best{1e9, 1e9};
    for (int r = 0; r < repeats; ++r) {
        const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < frames; ++i) {
            frame();
        }
        const double processMs = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) * 1000 / frames;
        const double threadMs = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread) * 1000 / frames;
        if (processMs < best.processMs) {
            best = {processMs, threadMs};
        }
    }
    return best;
}

// What one frame sent to the rasteriser: fragments written and triangles;
// and how many of the fragments come from a smoothed picture drawn scaled,
// where every fragment blends four texels.
struct DrawCount {
    std::uint64_t samples = 0;
    std::uint64_t triangles = 0;
    std::uint64_t smoothedSamples = 0;
};

// Counts with the driver's own queries what is drawn between begin and end.
class DrawCounter {
public:
    DrawCounter() { glGenQueries(2, queries_); }
    ~DrawCounter() { glDeleteQueries(2, queries_); }
    DrawCounter(const DrawCounter&) = delete;
    DrawCounter& operator=(const DrawCounter&) = delete;

    void begin()
    {
        glBeginQuery(GL_SAMPLES_PASSED, queries_[0]);
        glBeginQuery(GL_PRIMITIVES_GENERATED, queries_[1]);
    }
    DrawCount end()
    {
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 samples = 0;
        GLuint64 triangles = 0;
        glGetQueryObjectui64v(queries_[0], GL_QUERY_RESULT, &samples);
        glGetQueryObjectui64v(queries_[1], GL_QUERY_RESULT, &triangles);
        return {samples, triangles};
    }

private:
    GLuint queries_[2] = {};
};

// The floor of a screen: a minimal SFML program that clears the window and
// draws as many sprites (two triangles each) as the screen draws triangles,
// covering together as many pixels, each with its own draw call, from one
// small texture with alpha blending; then shows the frame. As many pixels as
// the screen takes from smoothed pictures come from a smoothed copy of the
// texture: on a software driver a smoothed pixel costs about half as much
// again, and a screen that shows a smoothed picture cannot do without it.
class Floor {
public:
    Floor(sf::RenderWindow& target, const DrawCount& count) : window_(target)
    {
        sf::Image image;
        image.create(64, 64);
        for (unsigned y = 0; y < 64; ++y) {
            for (unsigned x = 0; x < 64; ++x) {
                image.setPixel(x, y,
                               sf::Color(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                         static_cast<std::uint8_t>((x ^ y) * 4), 255));
            }
        }
        (void)texture_.loadFromImage(image);
        (void)smoothTexture_.loadFromImage(image);
        smoothTexture_.setSmooth(true);
        const std::size_t spriteTotal = std::max<std::uint64_t>(1, count.triangles / 2);
        const double side = std::sqrt(static_cast<double>(count.samples) / static_cast<double>(spriteTotal));
        const sf::Vector2u size = target.getSize();
        const auto scale = static_cast<float>(side / 64.0);
        float x = 0;
        float y = 0;
        const auto step = static_cast<float>(side);
        double smoothed = 0;
        for (std::size_t i = 0; i < spriteTotal; ++i) {
            const bool smooth = smoothed < static_cast<double>(count.smoothedSamples);
            smoothed += side * side;
            sf::Sprite sprite(smooth ? smoothTexture_ : texture_);
            sprite.setScale(scale, scale);
            if (x + step > static_cast<float>(size.x) && x > 0) {
                x = 0;
                y += step;
            }
            if (y + step > static_cast<float>(size.y) && y > 0) {
                y = 0; // a full window: start over on top of the first layer
            }
            sprite.setPosition(x, y);
            sprites_.push_back(sprite);
            x += step;
        }
    }

    void frame()
    {
        window_.clear();
        window_.setView(window_.getDefaultView());
        for (const sf::Sprite& sprite : sprites_) {
            window_.draw(sprite);
        }
        window_.display();
    }

    std::size_t spriteCount() const { return sprites_.size(); }

private:
    sf::RenderWindow& window_;
    sf::Texture texture_;
    sf::Texture smoothTexture_;
    std::vector<sf::Sprite> sprites_;
};

} // namespace bench
