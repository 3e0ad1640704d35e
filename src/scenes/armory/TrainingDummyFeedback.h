#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Material;
}

namespace Tavik::Cards {
class EnemyBehaviour;
}

namespace game::scenes {

// What a hit on the training dummy looks and sounds like: every hit flashes the dummy's
// materials (emission), pops a damage number over its head with the hit's damage and plays
// "hit"; the hit that breaks it shows its number in gold and plays "pickup" as the diamonds
// burst out. Put it on the dummy's root, beside its EnemyBehaviour.
class TrainingDummyFeedback : public engine::Behaviour {
public:
    static constexpr float kFlashSeconds = 0.15f;  // real time
    static constexpr float kNumberHeight = 1.6f;   // metres above the root: chest height, beside the body
    static constexpr float kNumberJitter = 0.7f;   // metres sideways, so quick hits do not stack

    // Lit by the flash; the dummy's own materials (they are not shared with other objects).
    std::vector<std::shared_ptr<engine::Material>> flashMaterials;

    // 1 at a hit, falling to 0 over kFlashSeconds.
    float flashAmount() const { return flashLeft_ / kFlashSeconds; }
    int hitCount() const { return hits_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHit(float damage);
    void OnBroken();
    void ApplyFlash();

    engine::Ref<Tavik::Cards::EnemyBehaviour> target_;
    int damagedListener_ = -1;
    int diedListener_ = -1;
    float flashLeft_ = 0;
    int hits_ = 0;
    bool breaking_ = false;  // the hit being shown is the one that broke the dummy
};

}  // namespace game::scenes
