#pragma once

namespace game {

// The kind of a projectile: what the gun asked for when it fired it. Also reachable as
// BulletControl::BulletState. The values are part of the skill records' configuration.
enum class BulletState {
    DefaultShot = 0,  // homing bullet
    DoubleShot = 1,   // homing bullet plus a second one 0.4 beside it
    Diagonal = 2,     // homing bullet plus a DiagonalL and a DiagonalR bullet
    DiagonalL = 3,    // straight flight, gun yaw - 25 degrees
    DiagonalR = 4,    // straight flight, gun yaw + 25 degrees
    GrenadeShot = 5,  // arc to a landing point, effect by template index (5, 6, 7)
};

}  // namespace game
