#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "character/CharacterCombat.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyFrontRadar.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyType.h"
#include "enemies/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A shaft for enemy tests: a pooler over an "Enemies" parent with an Enemy and a Boss pool of the
// test enemy template, a spawner with five roads 10 m up the wall, and a currency ledger with a
// gem pickup so that drops can be counted, and the character's health (1000, no hub) as the
// enemies' target. No level driver: tests that need one add it.
//
// The enemy template is laid out as the game's: EnemyController, EnemyType, kinematic Rigidbody,
// BoxCollider (1 m cube) on the root; four inactive bodies as direct children, each with an
// Animator, a SkinnedMeshRenderer, a front radar 1 m ahead (radius 0.5) and a last child "Effects"
// holding "Burning" and "Freezing".
class EnemyTestScene {
public:
    static constexpr int kEnemyLayer = 8;
    static constexpr float kRoadHeight = 10;
    static constexpr float kBaseSpeed = 2;
    static constexpr float kAuthoredSpeed = 3;  // the template's `speed`, restored after a freeze
    static constexpr float kCooldown = 1;
    static constexpr float kRadarAhead = 1;  // metres in front of the enemy
    static constexpr float kCharacterHealth = 1000;

    struct Looks {
        std::array<std::shared_ptr<engine::Material>, 3> colours;
        std::shared_ptr<engine::Material> flash = std::make_shared<engine::Material>("Flash");
        std::shared_ptr<engine::Material> deadLook = std::make_shared<engine::Material>("Dead");
        Looks() {
            for (int i = 0; i < 3; ++i) colours[i] = std::make_shared<engine::Material>("Colour" + std::to_string(i));
        }
    };

    struct Options {
        int enemies = 3;
        int bosses = 1;
        bool spawner = true;
    };

    engine::TestWorld world;
    std::shared_ptr<Looks> looks = std::make_shared<Looks>();
    game::ObjectPooler* pooler = nullptr;
    engine::Transform* enemies = nullptr;
    game::EnemySpawner* spawner = nullptr;
    game::CurrenciesHandler* ledger = nullptr;
    engine::Transform* gems = nullptr;
    std::array<engine::GameObject*, 5> roads{};
    engine::GameObject* character = nullptr;  // the enemies' target, far ahead on the floor
    game::CharacterCombat* combat = nullptr;

    EnemyTestScene() : EnemyTestScene(Options{}) {}
    explicit EnemyTestScene(Options options) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        enemies = &scene.CreateGameObject("Enemies").transform();
        pooler = &scene.CreateGameObject("Pooler").AddComponent<game::ObjectPooler>();
        pooler->parentTransform = enemies;
        pooler->pools.push_back({game::ObjectPooler::ObjectType::Enemy, EnemyTemplate("Enemy"), options.enemies});
        pooler->pools.push_back({game::ObjectPooler::ObjectType::Boss, EnemyTemplate("Boss"), options.bosses});

        character = &scene.CreateGameObject("Character");
        character->transform().SetPosition({0, 0, 30});
        combat = &character->AddComponent<game::CharacterCombat>();
        combat->characterHealth = kCharacterHealth;

        gems = &scene.CreateGameObject("Gems").transform();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<game::CurrenciesHandler>();
        for (int t = 0; t < 4; ++t) {
            game::CurrenciesHandler::Currency record;
            record.type = static_cast<game::CurrencyTypes>(t);
            record.name = std::string(game::ToString(record.type));
            ledger->currencies.push_back(std::move(record));
        }
        ledger->Find(game::CurrencyTypes::Gem)->objParent = gems;
        ledger->Find(game::CurrencyTypes::Gem)->templateObject = GemTemplate();

        if (options.spawner) {
            spawner = &scene.CreateGameObject("Spawner").AddComponent<game::EnemySpawner>();
            for (int r = 0; r < 5; ++r) {
                roads[r] = &scene.CreateGameObject("Road" + std::to_string(r + 1));
                roads[r]->transform().SetPosition({-4.0f + 2.0f * r, kRoadHeight, 6});
                roads[r]->transform().SetEulerAngles({0, 180, 0});
                spawner->roads[r] = roads[r];
            }
        }
        scene.EndBuild();
    }

    // The pooled objects of a type, in the pool's order.
    std::vector<engine::GameObject*> Sequence(game::ObjectPooler::ObjectType type) const {
        std::vector<engine::GameObject*> out;
        auto found = pooler->poolDictionary.find(type);
        if (found != pooler->poolDictionary.end())
            for (const auto& e : found->second) out.push_back(e.get());
        return out;
    }

    // Enemies now in play (active), of any pool.
    std::vector<game::EnemyController*> LiveEnemies() const {
        std::vector<game::EnemyController*> out;
        for (engine::Transform* child : enemies->children())
            if (child->gameObject().activeSelf())
                if (auto* e = child->gameObject().GetComponent<game::EnemyController>()) out.push_back(e);
        return out;
    }

    int DroppedGems() const {
        int count = 0;
        for (engine::Transform* child : gems->children()) count += child->gameObject().activeSelf() ? 1 : 0;
        return count;
    }

    // Takes an enemy straight from the pool and sets it up, as the factory does.
    game::EnemyController& Spawn(int health, bool boss = false, glm::vec3 at = {0, kRoadHeight, 6}) {
        engine::GameObject* placed = pooler->GetFromPool(
            boss ? game::ObjectPooler::ObjectType::Boss : game::ObjectPooler::ObjectType::Enemy, at, {1, 0, 0, 0});
        auto* enemy = placed->GetComponent<game::EnemyController>();
        enemy->SpawnEnemy(health, boss);
        return *enemy;
    }

    engine::Prefab EnemyTemplate(const std::string& name) {
        std::shared_ptr<Looks> shared = looks;
        return engine::Prefab(name, [shared, name](engine::GameObject& root) {
            root.SetLayer(kEnemyLayer);
            auto& enemy = root.AddComponent<game::EnemyController>();
            enemy.baseSpeed = kBaseSpeed;
            enemy.speed = kAuthoredSpeed;
            enemy.enemyCooldown = kCooldown;
            enemy.enemymats = {nullptr, shared->flash, shared->deadLook};
            for (int i = 0; i < 3; ++i)
                enemy.deadParticles[i] = engine::Prefab("DeathFx" + std::to_string(i), [i](engine::GameObject& fx) {
                    fx.SetName("DeathFx" + std::to_string(i));
                });
            auto& type = root.AddComponent<game::EnemyType>();
            type.enemyMats.assign(shared->colours.begin(), shared->colours.end());
            auto& body = root.AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            root.AddComponent<engine::BoxCollider>();
            for (int b = 0; b < 4; ++b) {
                engine::GameObject& bodyObject =
                    root.scene().CreateGameObject(name + "Body" + std::to_string(b), &root.transform());
                bodyObject.AddComponent<engine::Animator>();
                bodyObject.AddComponent<game::EnemyAnimatorController>();
                bodyObject.AddComponent<engine::SkinnedMeshRenderer>();
                engine::GameObject& effects = root.scene().CreateGameObject("Effects", &bodyObject.transform());
                root.scene().CreateGameObject("Burning", &effects.transform()).SetActive(false);
                root.scene().CreateGameObject("Freezing", &effects.transform()).SetActive(false);
                // The radar sits under the body, ahead of it: a direct child of the enemy would
                // read as a body. Effects stay the body's last child.
                engine::GameObject& radarObject = root.scene().CreateGameObject("Radar", &bodyObject.transform());
                radarObject.transform().SetLocalPosition({0, 0.5f, kRadarAhead});
                radarObject.transform().SetAsFirstSibling();
                auto& radar = radarObject.AddComponent<game::EnemyFrontRadar>();
                radar.enemy = engine::LayerMask(1 << kEnemyLayer);
                bodyObject.SetActive(false);
            }
        });
    }

    static engine::Prefab GemTemplate() {
        return engine::Prefab("Gem", [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody>();
            root.AddComponent<engine::BoxCollider>();
        });
    }
};
