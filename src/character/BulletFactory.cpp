/*
 * Lends out projectiles and one-shot effects from two kinds of pool that judge differently what is
 * free. A projectile copy is free while it is inactive, so GetBullet activates one and
 * ReturnBullet only has to switch it off. An effect copy is not handed back: its slot holds the
 * time until which it is busy, and SpawnEffect takes the first slot past that time. Awake must run
 * before GetBullet, since it sizes the projectile lists, while effect pools appear on first use.
 */
#include "character/BulletFactory.h"

#include <algorithm>

#include "character/BulletControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void BulletFactory::Awake() {
    // A duplicate returns before it touches Instance or fills its own lists, so callers keep using
    // the first factory's copies.
    if (BulletFactory* existing = Instance.get(); existing && existing != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    effectPools_.reserve(kReservedEffectKinds);
    bulletPool.clear();
    bulletPool.resize(bulletTemplates.size());
    for (int t = 0; t < static_cast<int>(bulletTemplates.size()); ++t) {
        // Room for twice the initial copies, so that a busy moment grows the list in place.
        bulletPool[t].reserve(static_cast<std::size_t>(std::max(initialPoolSize, 1)) * 2);
        // Each copy is switched off as soon as it is made, because an active one counts as in
        // flight. With a size of 0 the list starts empty and GetBullet makes copies on demand.
        for (int i = 0; i < initialPoolSize; ++i)
            if (engine::GameObject* copy = MakeCopy(t)) copy->SetActive(false);
    }
}

engine::GameObject* BulletFactory::MakeCopy(int templateIndex) {
    const engine::Prefab& prefab = bulletTemplates[templateIndex];
    engine::GameObject* copy = engine::Instantiate(prefab, transform().position(), prefab.rotation(), &transform());
    if (copy) bulletPool[templateIndex].push_back(copy);
    return copy;
}

engine::GameObject* BulletFactory::GetBullet(int bulletType) {
    if (bulletType < 0 || bulletType >= static_cast<int>(bulletPool.size())) {
        engine::Log::Error("Invalid bullet type!");
        return nullptr;
    }
    for (const engine::Ref<engine::GameObject>& entry : bulletPool[bulletType]) {
        engine::GameObject* copy = entry.get();
        if (!copy || copy->activeInHierarchy()) continue;
        copy->SetActive(true);
        if (auto* control = copy->GetComponent<BulletControl>())
            control->PrepareForReuse(bulletTemplates[bulletType].scale());
        return copy;
    }
    // A copy made here comes straight from the template, so it skips PrepareForReuse. MakeCopy has
    // already listed it, so it can be lent again once deactivated.
    return MakeCopy(bulletType);
}

void BulletFactory::ReturnBullet(engine::GameObject& bullet) { bullet.SetActive(false); }

BulletFactory::EffectPool& BulletFactory::EffectPoolFor(const engine::Prefab& effect) {
    for (EffectPool& pool : effectPools_)
        if (pool.name == effect.name()) return pool;
    // Growing past the reserved capacity moves the pools, so a returned reference holds only until
    // the next new effect name.
    EffectPool& made = effectPools_.emplace_back();
    made.name = effect.name();
    made.copies.reserve(32);
    return made;
}

engine::GameObject* BulletFactory::SpawnEffect(const engine::Prefab& effect, glm::vec3 position, glm::quat rotation) {
    if (!effect.valid()) return nullptr;
    if (effect.name().empty()) {
        // Pools are told apart by template name; an unnamed one cannot share a pool safely.
        if (!warnedUnnamedEffect_)
            engine::Log::Warning("Effect template without a name is copied fresh every time; name it to pool it.");
        warnedUnnamedEffect_ = true;
        return engine::Instantiate(effect, position, rotation);
    }
    EffectPool& pool = EffectPoolFor(effect);
    const float now = engine::Time::time();
    engine::GameObject* copy = nullptr;
    for (EffectCopy& slot : pool.copies) {
        engine::GameObject* candidate = slot.object.get();
        // A copy lent at 10.0 s is busy until 11.0: a request at 10.9 skips it, one at 11.0 takes
        // it.
        if (!candidate || now < slot.busyUntil) continue;
        copy = candidate;
        slot.busyUntil = now + kEffectSeconds;
        break;
    }
    if (!copy) {
        copy = engine::Instantiate(effect, position, effect.rotation());
        if (!copy) return nullptr;
        for (auto* particles : copy->GetComponentsInChildren<engine::ParticleSystem>(true))
            if (particles->stopAction == engine::ParticleSystem::StopAction::Destroy)
                particles->stopAction = engine::ParticleSystem::StopAction::Disable;
        // A destroyed copy's slot is taken over instead of growing the list.
        EffectCopy* free = nullptr;
        for (EffectCopy& slot : pool.copies)
            if (!slot.object) free = &slot;
        if (!free) free = &pool.copies.emplace_back();
        free->object = copy;
        free->busyUntil = now + kEffectSeconds;
    }
    // Off and on again restarts a reused copy's effects (they play on activation).
    copy->SetActive(false);
    // Moved while inactive, so the effects restart at the new place.
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->transform().SetLocalScale(effect.scale());
    copy->SetActive(true);
    return copy;
}

}  // namespace game
