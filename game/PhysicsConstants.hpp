#pragma once

// Numbers of the level physics. One tile is one metre and 32 pixels; y grows
// downward, so gravity is positive.
namespace physics {

inline constexpr float pixelsPerMetre = 32.f;
inline constexpr float gravityX = 0.f;
inline constexpr float gravityY = 9.8f;

inline constexpr float ballRadius = 0.5f;
inline constexpr float ballDensity = 0.5f;
inline constexpr float ballFriction = 0.5f;
inline constexpr float ballRestitution = 0.4f;

// Static level bodies (solid boxes, slopes and sensors).
inline constexpr float staticDensity = 0.f;
inline constexpr float staticFriction = 0.2f;
inline constexpr float staticRestitution = 0.f;
inline constexpr float restitutionThreshold = 1.f;

inline constexpr float goalSize = 0.4f;

// The magnet rule: a magnet acts with a fixed force on a ball closer than its reach.
inline constexpr float magnetReach = 6.f;
inline constexpr float magnetForce = 2.9f;

inline constexpr int velocityIterations = 6;
inline constexpr int positionIterations = 4;

} // namespace physics
