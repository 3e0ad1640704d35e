#pragma once

#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The enemy pools of a scene. At scene start (Awake, the early phase) it makes every copy it will
// ever lend, inactive, under `parentTransform`; during play it only lends and takes back. An object
// is "in use" exactly while it is active: there is no other bookkeeping, so whoever deactivates a
// pooled object gives it back. The pools never grow: an exhausted pool answers nullptr.
class ObjectPooler : public engine::Behaviour {
public:
    enum class ObjectType { Enemy = 0, Boss = 1, OtherType2 = 2 };

    // One pool, authored with the scene. (The authored name "template" is a C++ keyword.)
    struct Pool {
        ObjectType objectType = ObjectType::Enemy;
        engine::Prefab templateObject;
        int size = 0;
    };

    // Filled in list order; a type listed twice is a scene error: the first entry serves.
    std::vector<Pool> pools;
    // Each type's objects in the order they were made (returned objects of another type are
    // appended at the end). Never shrinks, so the first inactive one is the earliest made.
    std::map<ObjectType, std::vector<engine::Ref<engine::GameObject>>> poolDictionary;
    // Parent of every pooled object, when made and when returned. Projectiles walk its children
    // to find live enemies. Without one the copies sit at the scene root.
    engine::Ref<engine::Transform> parentTransform;

    // The pooler of the running scene, registered in Awake; null before that or once it is gone.
    static inline engine::Ref<ObjectPooler> Instance;

    // The earliest-made inactive object of `objectType`, moved to `position`, turned to
    // `rotation` and activated (Awake/OnEnable of its components run now). Its parent is kept.
    // nullptr with a warning when the type has no pool or every object of it is in use.
    // O(pool size); allocates nothing.
    engine::GameObject* GetFromPool(ObjectType objectType, glm::vec3 position, glm::quat rotation);
    // Deactivates `objectToReturn` (ending its routines), parents it under `parentTransform` and
    // appends it to the type's sequence unless it is already there. A type without a pool leaves
    // the object untouched, with a warning. Allocates nothing within the capacity reserved at
    // scene start (every pooled object once per sequence).
    void ReturnToPool(ObjectType objectType, engine::GameObject* objectToReturn);

    // The enum member's name: "Enemy", "Boss", "OtherType2".
    static std::string_view TypeName(ObjectType type);

    // Registers the instance and fills the pools.
    void Awake() override;
    void OnDestroy() override;

private:
    void FillPools();
    void WarnNoPool(ObjectType type) const;
};

}  // namespace game
