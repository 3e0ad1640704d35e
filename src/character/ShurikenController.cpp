/*
 * Turns a trigger contact with a collider tagged "Enemy" into an optional hit effect at the
 * blade's position, followed by fixed damage.
 */
#include "character/ShurikenController.h"

#include "character/BulletFactory.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

void ShurikenController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    if (hitParticle.valid()) {
        const glm::vec3 at = transform().position();
        if (BulletFactory* factory = BulletFactory::Instance.get())
            factory->SpawnEffect(hitParticle, at, hitParticle.rotation());
        else
            engine::Instantiate(hitParticle, at, hitParticle.rotation());
    }
    // The tag alone brings only the effect; damage also needs an EnemyController on the object
    // touched.
    if (EnemyController* enemy = other.GetComponent<EnemyController>()) enemy->TakeHit(kDamage);
}

}  // namespace game
