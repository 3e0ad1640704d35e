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
#include "scenes/shaft/LevelCharacter.h"
#include "scenes/shaft/LevelLayers.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/LevelTables.h"
#include "scenes/shaft/LevelWorld.h"
#include "scenes/shaft/hud/LevelHud.h"

// The level scenes' own character (BuildLevelCharacter, without its gun) on an empty floor at
// the origin: the hub with its movement, senses and health on one object, the body as its first
// child (with the game's body animator), the aim pivot, the health bar on a bare world overlay,
// and the three body materials. The level driver is present only for its run flags (switched off,
// so its scene start does not run): tests set levelStarted, levelFinished and read levelFailed.
// Skill levels come through the game's own driver, in the level scene (CharacterInLevelTest).
class CharacterTestRig {
public:
    static constexpr int kStopLayer = game::scenes::LevelLayers::kStop;
    static constexpr int kWallLayer = game::scenes::LevelLayers::kWall;
    static constexpr int kEnemyLayer = game::scenes::LevelLayers::kEnemy;
    static constexpr int kFillLayer = game::scenes::LevelLayers::kZone;
    static constexpr int kCollectableLayer = game::scenes::LevelLayers::kCollectable;
    static constexpr float kRange = game::scenes::LevelTables::kTargetRange;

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

        // Of the shaft, only what the character pins its labels to and the ride rig it shakes.
        game::scenes::LevelWorld floor;
        floor.overlay = &scene.CreateGameObject("WorldOverlay");
        floor.floorCamera = &scene.CreateGameObject("FloorCamera");
        floor.rideCamera = &scene.CreateGameObject("RideCamera");
        engine::GameObject& enemies = scene.CreateGameObject("Enemies");
        const game::scenes::LevelCharacter made = game::scenes::BuildLevelCharacter(
            scene, floor, game::scenes::LevelLookFor(1), enemies, game::scenes::LevelHud{}, {.gun = false});
        game::scenes::FinishWorldOverlay(floor);

        character = made.root;
        character->transform().SetPosition({0, 0, 0});
        body = &character->transform().GetChild(0)->gameObject();
        bodyAnim = body->GetComponent<engine::Animator>();
        aimPivot = scene.Find("Aim");
        hub = made.hub;
        move = character->GetComponent<game::CharacterMove>();
        trigger = character->GetComponent<game::CharacterTrigger>();
        combat = character->GetComponent<game::CharacterCombat>();
        combat->characterHealth = startingHealth;
        mesh = combat->playerMesh.get();
        materials = combat->characterMaterials;
        healthBar = combat->healthBar.get();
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
