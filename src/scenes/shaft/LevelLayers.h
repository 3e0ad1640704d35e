#pragma once

namespace game::scenes {

// Physics layers of the level scenes, named by NameLevelLayers. Each query of the character
// and the enemies searches exactly one of them, so the layer of an object decides who sees it.
struct LevelLayers {
    static constexpr int kDefault = 0;  // floor slab, props: pickups land on them
    static constexpr int kUi = 5;
    static constexpr int kEnemy = 8;        // enemy trigger boxes: target search, radar, projectiles
    static constexpr int kCollectable = 9;  // gem pickups (shared with CurrencyPickups)
    static constexpr int kZone = 10;        // the floor's start and shop zones
    static constexpr int kWall = 11;        // low walls round the floor: the run ray stops at them
    static constexpr int kStop = 12;        // stop volumes the character may not walk into
    static constexpr int kProjectile = 13;  // shots and grenades (trigger volumes)
    static constexpr int kCharacter = 14;   // the character's own volumes and ragdoll parts

    static constexpr int Mask(int layer) { return 1 << layer; }
};

// Names the layers above in the engine's layer table (idempotent).
void NameLevelLayers();

}  // namespace game::scenes
