#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "character/BulletControl.h"
#include "character/BulletFactory.h"
#include "character/GunController.h"
#include "enemies/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/shaft/LevelCharacter.h"

// The game's gun on its own (BuildLevelGun: six models, the game's skills and fire rate) at the
// origin, with a projectile pool of eight test templates (0..5 by gun level, 5..7 also the
// grenades) that fly straight at a known speed, and a parent for enemies. No level driver:
// grenades are thrown by Fire directly.
class GunTestRig {
public:
    static constexpr int kTemplates = 8;
    static constexpr int kPoolSize = 4;
    static constexpr float kBulletSpeed = 10;  // world units per second

    engine::TestWorld world;
    game::BulletFactory* factory = nullptr;
    game::GunController* gun = nullptr;
    engine::GameObject* enemies = nullptr;

    static engine::Prefab Effect(const std::string& name) {
        return engine::Prefab(name, [](engine::GameObject&) {});
    }

    static engine::Prefab Projectile(int index) {
        return engine::Prefab("Bullet" + std::to_string(index), [](engine::GameObject& root) {
            root.AddComponent<engine::TrailRenderer>(8);
            // Trigger contacts need a rigidbody on one side; the projectile carries a kinematic one.
            root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            auto& volume = root.AddComponent<engine::SphereCollider>();
            volume.SetIsTrigger(true);
            auto& bullet = root.AddComponent<game::BulletControl>();
            bullet.speed = kBulletSpeed;
            bullet.explosionParticle = Effect("Explosion");
            bullet.hitParticle = Effect("Hit");
            bullet.curve = engine::AnimationCurve({{0, 0}, {0.5f, 0}, {1, 0}});
            root.scene().CreateGameObject("Body", &root.transform());
        });
    }

    explicit GunTestRig(bool startGun = true) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& pool = scene.CreateGameObject("Bullets");
        factory = &pool.AddComponent<game::BulletFactory>();
        for (int i = 0; i < kTemplates; ++i) factory->bulletTemplates.push_back(Projectile(i));
        factory->initialPoolSize = kPoolSize;
        enemies = &scene.CreateGameObject("Enemies");

        gun = &game::scenes::BuildLevelGun(scene.CreateGameObject("GunPivot"), *enemies);
        if (!startGun) gun->gameObject().SetActive(false);
        scene.EndBuild();
        world.Step(1);  // Start
    }

    // An enemy standing at `position` under the enemy parent, with `health`: a target dummy that
    // is never spawned (no walking, no character to find), which is all a projectile needs.
    game::EnemyController& AddEnemy(glm::vec3 position, float health = 100) {
        engine::GameObject& e = world.scene().CreateGameObject("Enemy", &enemies->transform());
        e.SetTag("Enemy");
        e.transform().SetPosition(position);
        auto& volume = e.AddComponent<engine::SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(0.5f);
        e.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& enemy = e.AddComponent<game::EnemyController>();
        enemy.firstSpawn = true;
        enemy.health = enemy.maxHealth = health;
        return enemy;
    }

    // Projectiles of every template that are in flight (active), in pool order.
    std::vector<game::BulletControl*> ActiveBullets() const {
        std::vector<game::BulletControl*> out;
        for (const auto& list : factory->bulletPool)
            for (const auto& copy : list)
                if (copy && copy->activeInHierarchy()) out.push_back(copy->GetComponent<game::BulletControl>());
        return out;
    }

    int FireCount() const { return gun->gunAnim ? gun->gunAnim->TriggerCount("fire") : 0; }

    glm::vec3 MuzzlePosition() const { return gun->firePose->transform().position(); }
};
