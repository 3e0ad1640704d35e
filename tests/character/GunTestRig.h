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

// A gun on its own, as the scene authors it: six gun models (child i = gun level i), each with an
// animator that has the "fire" trigger and a "FirePose" muzzle at (0, 1, 0.5) under its first
// child; a projectile pool with eight templates (0..5 by gun level, 5..7 also the grenades) and
// a parent for enemies. The five skills: 0 double shot and 1 diagonal volley every 10 ticks, 2..4
// grenades with templates 5, 6 and 7. No level driver: grenades are thrown by Fire directly.
class GunTestRig {
public:
    static constexpr int kTemplates = 8;
    static constexpr int kPoolSize = 4;
    static constexpr glm::vec3 kMuzzle{0, 1, 0.5f};
    static constexpr float kBulletSpeed = 10;  // world units per second

    engine::TestWorld world;
    game::BulletFactory* factory = nullptr;
    game::GunController* gun = nullptr;
    engine::GameObject* enemies = nullptr;
    std::shared_ptr<engine::AnimatorController> gunAnimation;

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
        gunAnimation = std::make_shared<engine::AnimatorController>();
        gunAnimation->AddParameter("fire", engine::AnimatorParameterType::Trigger);
        gunAnimation->AddState("Idle");

        scene.BeginBuild();
        engine::GameObject& pool = scene.CreateGameObject("Bullets");
        factory = &pool.AddComponent<game::BulletFactory>();
        for (int i = 0; i < kTemplates; ++i) factory->bulletTemplates.push_back(Projectile(i));
        factory->initialPoolSize = kPoolSize;
        enemies = &scene.CreateGameObject("Enemies");

        engine::GameObject& gunObject = scene.CreateGameObject("Gun");
        for (int level = 0; level <= game::GunController::kMaxGunLevel; ++level) {
            engine::GameObject& model = scene.CreateGameObject("Model" + std::to_string(level), &gunObject.transform());
            model.AddComponent<engine::Animator>().SetController(gunAnimation);
            engine::GameObject& holder = scene.CreateGameObject("Muzzles", &model.transform());
            engine::GameObject& muzzle = scene.CreateGameObject("Muzzle", &holder.transform());
            muzzle.SetTag("FirePose");
            muzzle.transform().SetLocalPosition(kMuzzle);
            model.SetActive(level == 0);
        }
        gun = &gunObject.AddComponent<game::GunController>();
        gun->enemyP = enemies;
        gun->gunCoolDown = gun->baseGunCoolDown = 0.5f;
        gun->gunAnim = gunObject.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
        gun->fireParticle = Effect("MuzzleFlash");
        gun->skills.resize(5);
        gun->skills[0].bulletType = game::BulletState::DoubleShot;
        gun->skills[1].bulletType = game::BulletState::Diagonal;
        for (int i = 0; i < 2; ++i) {
            gun->skills[i].templateIndex = 0;
            gun->skills[i].cooldown2BaseValue = 10;
        }
        for (int i = 2; i < 5; ++i) {
            gun->skills[i].bulletType = game::BulletState::GrenadeShot;
            gun->skills[i].templateIndex = i + 3;
            gun->skills[i].cooldown = 3;
        }
        if (!startGun) gunObject.SetActive(false);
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
