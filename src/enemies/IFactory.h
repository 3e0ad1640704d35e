#pragma once

#include "enemies/ObjectPooler.h"

namespace engine {
class GameObject;
}

namespace game {

// Places pooled enemies and takes them back; the spawner talks only to this.
class IFactory {
public:
    virtual ~IFactory() = default;
    // An enemy of `type` at `target`'s position with `target`'s rotation, set up with `health`
    // (and as a boss when `boss`); nullptr when the pool has none to give. `objectType` is unused.
    virtual engine::GameObject* CreateObject(ObjectPooler::ObjectType type, engine::GameObject& target, int objectType,
                                             int health, bool boss) = 0;
    // Hands `obj` back to the pool of `type`.
    virtual void ReturnObject(ObjectPooler::ObjectType type, engine::GameObject& obj) = 0;
};

}  // namespace game
