#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "enemies/EnemyController.h"
#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Slider.h"

// The character as a level scene authors it, without the rest of the level: the hub with its
// movement, senses and health on one object, the body as its first child (with an animator and
// the skinned mesh), the aim pivot, a health bar, and the three materials. The level driver is
// present only as data (switched off, so its scene start does not run): tests set its flags and
// skill slots directly.
class CharacterTestRig {
public:
    static constexpr int kStopLayer = 8;
    static constexpr int kWallLayer = 9;
    static constexpr int kEnemyLayer = 10;
    static constexpr int kFillLayer = 11;
    static constexpr int kCollectableLayer = 12;
    static constexpr float kRange = 6;

    engine::TestWorld world;
    game::InGameUI* ui = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* aimPivot = nullptr;
    game::CharacterBehavior* hub = nullptr;
    game::CharacterMove* move = nullptr;
    game::CharacterTrigger* trigger = nullptr;
    game::CharacterCombat* combat = nullptr;
    engine::Animator* bodyAnim = nullptr;
    engine::SkinnedMeshRenderer* mesh = nullptr;
    engine::Slider* healthBar = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;

    explicit CharacterTestRig(float startingHealth = 10) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& driver = scene.CreateGameObject("Driver");
        ui = &driver.AddComponent<game::InGameUI>();
        ui->SetEnabled(false);

        character = &scene.CreateGameObject("Character");
        body = &scene.CreateGameObject("Body", &character->transform());
        bodyAnim = &body->AddComponent<engine::Animator>();
        mesh = &body->AddComponent<engine::SkinnedMeshRenderer>();
        aimPivot = &scene.CreateGameObject("Aim", &character->transform());
        aimPivot->transform().SetLocalPosition({0, 1, 0});

        move = &character->AddComponent<game::CharacterMove>();
        move->anims = {bodyAnim};
        move->StopLayer = 1 << kStopLayer;
        move->wallLayer = 1 << kWallLayer;
        trigger = &character->AddComponent<game::CharacterTrigger>();
        trigger->enemyLayer = 1 << kEnemyLayer;
        trigger->fillLayer = 1 << kFillLayer;
        trigger->collectableLayer = 1 << kCollectableLayer;
        trigger->range = kRange;
        trigger->aim = aimPivot;
        combat = &character->AddComponent<game::CharacterCombat>();
        combat->characterHealth = startingHealth;
        for (const char* name : {"normal", "hit", "dead"})
            materials.push_back(std::make_shared<engine::Material>(name));
        combat->characterMaterials = materials;
        combat->playerMesh = mesh;
        mesh->SetMaterial(materials[0]);
        engine::GameObject& bar = scene.CreateGameObject("HealthBar");
        healthBar = &bar.AddComponent<engine::Slider>();
        bar.SetActive(false);
        combat->healthBar = healthBar;
        hub = &character->AddComponent<game::CharacterBehavior>();
        scene.EndBuild();
        world.Step(1);  // Start
    }

    const engine::Material* BodyMaterial() const { return mesh->material().get(); }

    // A static volume on `layer` with `tag` at `position` (a trigger: it blocks nothing).
    engine::GameObject& AddVolume(const char* name, int layer, const char* tag, glm::vec3 position,
                                  float radius = 0.5f) {
        engine::GameObject& go = world.scene().CreateGameObject(name);
        go.SetLayer(layer);
        go.SetTag(tag);
        go.transform().SetPosition(position);
        auto& volume = go.AddComponent<engine::SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(radius);
        return go;
    }

    // A wall slab facing -z whose near face is `distance` ahead of the character along +z.
    engine::GameObject& AddWallAhead(float distance) {
        engine::GameObject& go = world.scene().CreateGameObject("Wall");
        go.SetLayer(kWallLayer);
        go.SetTag("Wall");
        go.transform().SetPosition(character->transform().position() + glm::vec3(0, 0, distance + 0.5f));
        go.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
        return go;
    }

    // A standing enemy on the enemy layer at `position`.
    game::EnemyController& AddEnemy(glm::vec3 position, float health = 100) {
        engine::GameObject& e = AddVolume("Enemy", kEnemyLayer, "Enemy", position);
        e.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& enemy = e.AddComponent<game::EnemyController>();
        enemy.health = enemy.maxHealth = health;
        return enemy;
    }

    // The body's yaw in degrees, 0..360.
    float BodyYaw() const { return body->transform().eulerAngles().y; }
};
