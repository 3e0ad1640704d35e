/*
 * Keeps no state of its own: each call looks up the active scene and forwards to that scene's
 * pool. Spawn goes through GetSystem and uses the result directly, while the other calls use
 * FindSystem and treat a null pool as nothing to do.
 */
#include "platform/services/DamageNumbers.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/DamageNumberPool.h"

namespace engine {

void DamageNumbers::Spawn(glm::vec3 position, float value, std::string_view label, Color color) {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Warning("DamageNumbers: no active scene; the number is dropped.");
        return;
    }
    scene->GetSystem<DamageNumberPool>().Spawn(position, value, label, color);
}

void DamageNumbers::Update(float seconds) {
    if (Scene* scene = Scene::Active())
        if (auto* pool = scene->FindSystem<DamageNumberPool>()) pool->Update(seconds);
}

void DamageNumbers::Clear() {
    if (Scene* scene = Scene::Active())
        if (auto* pool = scene->FindSystem<DamageNumberPool>()) pool->Clear();
}

std::span<const DamageNumber> DamageNumbers::Active() {
    if (Scene* scene = Scene::Active())
        if (const auto* pool = scene->FindSystem<DamageNumberPool>()) return pool->Active();
    // An empty span lets callers loop without checking for a scene.
    return {};
}

}  // namespace engine
