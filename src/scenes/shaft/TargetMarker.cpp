/*
 * Builds a flat ring and keeps it under the enemy that the character's trigger currently aims at.
 * Build makes a root object carrying the behaviour and a child carrying the mesh, then hands the
 * behaviour references to the aim and to that child. From then on LateUpdate reads nearestEnemy
 * each frame, decides whether the ring shows and moves it. Nothing is written back to the aim.
 */
#include "scenes/shaft/TargetMarker.h"

#include <cmath>
#include <memory>

#include "character/CharacterTrigger.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace game::scenes {

namespace {

// A flat ring in the xz plane facing up, `segments` quads round.
std::shared_ptr<engine::Mesh> RingMesh(float outer, float inner, int segments) {
    // Each step adds an outer and an inner vertex, so step i owns vertices 2i and 2i + 1. The loop
    // runs to i == segments inclusive: the last pair repeats the first pair's place but has u = 1
    // instead of 0, which lets the texture close without a smear. 40 segments give 82 vertices and
    // 240 indices.
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        for (float r : {outer, inner}) {
            mesh->positions.push_back({c * r, 0, s * r});
            mesh->normals.push_back({0, 1, 0});
            mesh->uvs.push_back({static_cast<float>(i) / static_cast<float>(segments), r == outer ? 1.0f : 0.0f});
        }
        // The closing pair starts no quad; indices from here would point past the last vertex.
        if (i == segments) break;
        const auto o = static_cast<std::uint32_t>(i * 2);
        // Counter-clockwise seen from above (+y), in this left-handed frame.
        for (std::uint32_t k : {o, o + 2, o + 1, o + 1, o + 2, o + 3}) mesh->indices.push_back(k);
    }
    return mesh;
}

}  // namespace

TargetMarker& TargetMarker::Build(engine::Scene& scene, CharacterTrigger& aim) {
    engine::GameObject& root = scene.CreateGameObject("TargetMarker");
    engine::GameObject& ring = scene.CreateGameObject("Ring", &root.transform());
    auto& renderer = ring.AddComponent<engine::MeshRenderer>();
    // The band lies inside kRadius: 0.75 outer, 0.63 inner.
    renderer.mesh = RingMesh(kRadius, kRadius - kWidth, 40);
    renderer.SetMaterial(std::make_shared<engine::Material>("TargetRing", engine::Color{1.0f, 0.32f, 0.18f, 1},
                                                            engine::Shading::Unlit));
    // Only the child is switched off. The root stays active, so LateUpdate can bring the ring
    // back.
    ring.SetActive(false);
    auto& marker = root.AddComponent<TargetMarker>();
    marker.aim = engine::Ref<CharacterTrigger>(&aim);
    marker.ring = engine::Ref<engine::GameObject>(&ring);
    return marker;
}

void TargetMarker::LateUpdate() {
    engine::GameObject* r = ring.get();
    if (!r) return;
    const CharacterTrigger* senses = aim.get();
    engine::GameObject* target = senses ? senses->nearestEnemy.get() : nullptr;
    const EnemyController* enemy = target ? target->GetComponent<EnemyController>() : nullptr;
    // A target without an EnemyController counts as alive and is marked for as long as it is
    // active.
    const bool show = target && target->activeInHierarchy() && !(enemy && enemy->IsDead());
    if (r->activeSelf() != show) r->SetActive(show);
    if (!show) return;
    const glm::vec3 at = target->transform().position();
    r->transform().SetPosition({at.x, at.y + kLift, at.z});
}

}  // namespace game::scenes
