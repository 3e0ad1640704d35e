#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "character/CharacterMove.h"
#include "enemies/EnemyController.h"
#include "level/LevelTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/shaft/LevelLayers.h"

// The game's level scene (the level test scene: the game's character without its gun, the game's
// level driver, heads-up display and shaft) with the character moved to the floor's centre at the
// origin. The floor's own zones are switched off, so that the cases lay their volumes where they
// need them; the driver plays as in the game (cases tap to start through it).
class CharacterTestRig {
public:
    static constexpr int kStopLayer = game::scenes::LevelLayers::kStop;
    static constexpr int kWallLayer = game::scenes::LevelLayers::kWall;
    static constexpr int kEnemyLayer = game::scenes::LevelLayers::kEnemy;
    static constexpr int kFillLayer = game::scenes::LevelLayers::kZone;
    static constexpr int kCollectableLayer = game::scenes::LevelLayers::kCollectable;
    static constexpr float kRange = game::scenes::LevelTables::kTargetRange;

    leveltest::LevelTestScene level{[] {
        leveltest::LevelConfig config;
        config.pickUpGems = true;  // no ride ends here, so none pulls gems in
        return config;
    }()};
    engine::TestWorld& world = level.world;
    game::InGameUI* ui = &level.ui();
    game::CharacterBehavior* hub = &level.hub();
    engine::GameObject* character = &hub->gameObject();
    engine::GameObject* body = &character->transform().GetChild(0)->gameObject();
    engine::GameObject* aimPivot = level.scene().Find("Aim");
    game::CharacterMove* move = character->GetComponent<game::CharacterMove>();
    game::CharacterTrigger* trigger = character->GetComponent<game::CharacterTrigger>();
    game::CharacterCombat* combat = character->GetComponent<game::CharacterCombat>();
    engine::Animator* bodyAnim = body->GetComponent<engine::Animator>();
    engine::SkinnedMeshRenderer* mesh = combat->playerMesh.get();
    engine::Slider* healthBar = combat->healthBar.get();
    std::vector<std::shared_ptr<engine::Material>> materials = combat->characterMaterials;

    explicit CharacterTestRig(float startingHealth = 10) {
        for (const char* zone : {"StartLevel", "ShopArea"}) level.scene().FindWithTag(zone)->SetActive(false);
        character->transform().SetPosition({0, 0, 0});
        combat->characterHealth = combat->characterMaxHealth = startingHealth;
        world.Step(1);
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
