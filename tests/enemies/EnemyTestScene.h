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
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyType.h"
#include "enemies/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/shaft/LevelEnemies.h"
#include "scenes/shaft/LevelTables.h"

// A shaft for enemy tests, with the level scenes' own enemies: the pooler of LevelEnemies (an
// Enemy and a Boss pool of the game's templates, sized by the case) over an "Enemies" parent, a
// spawner with five roads 10 m up the wall, a currency ledger with a gem pickup so that drops can
// be counted, and the character's health (1000, no hub) as the enemies' target. No level driver:
// tests that need one add it.
//
// One override of the game's templates: the authored `speed` differs from the base speed, so a
// test can tell which of the two a freeze restores.
class EnemyTestScene {
public:
    static constexpr float kRoadHeight = 10;
    static constexpr float kBaseSpeed = game::scenes::LevelTables::kEnemyWallSpeed;
    static constexpr float kAuthoredSpeed = kBaseSpeed + 1;  // restored after a freeze
    static constexpr float kCooldown = game::scenes::LevelTables::kEnemyCooldown;  // s between two attacks
    static constexpr float kCharacterHealth = 1000;

    struct Options {
        int enemies = 3;
        int bosses = 1;
        bool spawner = true;
    };

    engine::TestWorld world;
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
        pooler = &game::scenes::LevelEnemies::BuildPools(scene, *enemies, options.enemies, options.bosses);
        for (game::ObjectPooler::Pool& pool : pooler->pools)
            pool.templateObject = WithAuthoredSpeed(pool.templateObject);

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

    // The template's materials, as an enemy carries them: colour 0..2, the hit flash, the dead look.
    static std::shared_ptr<engine::Material> Colour(const game::EnemyController& e, int i) {
        return e.GetComponent<game::EnemyType>()->enemyMats[static_cast<std::size_t>(i)];
    }
    static std::shared_ptr<engine::Material> Flash(const game::EnemyController& e) { return e.enemymats[1]; }
    static std::shared_ptr<engine::Material> DeadLook(const game::EnemyController& e) { return e.enemymats[2]; }

    static engine::Prefab WithAuthoredSpeed(const engine::Prefab& game) {
        return engine::Prefab(game.name(), [game](engine::GameObject& root) {
            game.Build(root);
            root.GetComponent<game::EnemyController>()->speed = kAuthoredSpeed;
        });
    }

    static engine::Prefab GemTemplate() {
        return engine::Prefab("Gem", [](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody>();
            root.AddComponent<engine::BoxCollider>();
        });
    }
};
