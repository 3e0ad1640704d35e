// The character in a ride, end to end: the level driver's test scene (driver, spawner, enemy
// pool, elevator, ledger) with the whole character added — movement, senses, gun and projectiles,
// health, the blades and a level-up card panel on a canvas that takes taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "character/BulletControl.h"
#include "character/BulletFactory.h"
#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "level/LevelTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/kit/CurrencyPickups.h"
#include "scenes/shaft/LevelCharacter.h"
#include "scenes/shaft/hud/LevelHud.h"

namespace {

using engine::GameObject;
using engine::Scene;
using game::InGameUI;

constexpr int kEnemyLayer = 10;
constexpr int kCollectableLayer = game::scenes::CurrencyPickups::kPickupLayer;
constexpr int kSlots = InGameUI::kSkillSlotCount;
constexpr float kRange = 3.5f;  // world units: enemies are engaged once they are near

engine::Prefab NoEffect(const char* name) {
    return engine::Prefab(name, [](GameObject&) {});
}

// An enemy as the pool lends it: a trigger volume on the enemy layer with a kinematic body.
engine::Prefab EnemyTemplate() {
    return engine::Prefab("Enemy", [](GameObject& root) {
        root.SetLayer(kEnemyLayer);
        root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& volume = root.AddComponent<engine::SphereCollider>();
        volume.SetIsTrigger(true);
        volume.SetRadius(0.5f);
        root.AddComponent<game::EnemyController>();
    });
}

engine::Prefab Projectile(int index) {
    return engine::Prefab("Bullet" + std::to_string(index), [](GameObject& root) {
        root.AddComponent<engine::TrailRenderer>(8);
        root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        root.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        auto& bullet = root.AddComponent<game::BulletControl>();
        bullet.speed = 15;
        bullet.explosionParticle = NoEffect("Explosion");
        bullet.hitParticle = NoEffect("Hit");
        bullet.curve = engine::AnimationCurve({{0, 0}, {0.5f, 0}, {1, 0}});
        root.scene().CreateGameObject("Body", &root.transform());
    });
}

// A card view that takes taps: a 300 x 400 image with a button.
engine::Prefab CardView() {
    return engine::Prefab("Card", [](GameObject& root) {
        Scene& scene = root.scene();
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300, 400});
        root.AddComponent<engine::Image>();
        auto& view = root.AddComponent<game::SkillCardController>();
        auto text = [&](const char* name) {
            return &scene.CreateGameObject(name, &root.transform()).AddComponent<engine::Text>();
        };
        view.title = text("Title");
        view.explanation = text("Explanation");
        view.level = text("Level");
        GameObject& icons = scene.CreateGameObject("Icons", &root.transform());
        for (int i = 0; i < kSlots; ++i) scene.CreateGameObject("Icon", &icons.transform());
        view.Icons = &icons;
        GameObject& stars = scene.CreateGameObject("Stars", &root.transform());
        for (int i = 0; i < 5; ++i)
            scene.CreateGameObject("Lit", &scene.CreateGameObject("Star", &stars.transform()).transform());
        view.StarP = &stars;
        auto& button = root.AddComponent<engine::Button>();
        view.controllerButton = &button;
        button.onClick.AddListener([card = engine::Ref<game::SkillCardController>(&view)] {
            if (game::SkillCardController* c = card.get()) c->ClickEvent();
        });
    });
}

GameObject& Named(Scene& s, const char* name) {
    GameObject* found = s.Find(name);
    if (!found) ADD_FAILURE() << "the level test scene has no " << name;
    return *found;
}

// Adds to the level test scene, while it is being built, what the character needs to fight.
void AddFightingCharacter(Scene& s) {
    GameObject& character = Named(s, "Character");
    character.transform().SetPosition({0, 0, 0});
    GameObject& body = s.CreateGameObject("Body", &character.transform());  // the first child
    auto& bodyAnim = body.AddComponent<engine::Animator>();
    GameObject& aim = s.CreateGameObject("Aim", &character.transform());
    aim.transform().SetLocalPosition({0, 1, 0});

    auto& move = character.AddComponent<game::CharacterMove>();
    move.anims = {&bodyAnim};
    auto& senses = character.AddComponent<game::CharacterTrigger>();
    senses.enemyLayer = 1 << kEnemyLayer;
    senses.collectableLayer = 1 << kCollectableLayer;
    senses.range = kRange;
    senses.radius = 1.0f;  // pickups within 2 m
    senses.aim = &aim;

    // The game's gun in the body's hands, aiming at the enemies under one parent.
    GameObject& enemies = s.CreateGameObject("Enemies");
    game::scenes::BuildLevelGun(body, enemies);
    auto& factory = s.CreateGameObject("Bullets").AddComponent<game::BulletFactory>();
    for (int i = 0; i < 8; ++i) factory.bulletTemplates.push_back(Projectile(i));
    factory.initialPoolSize = 6;

    // The blades, one set per level.
    GameObject& blades = s.CreateGameObject("Blades", &character.transform());
    for (int i = 0; i < 5; ++i) s.CreateGameObject("Set" + std::to_string(i), &blades.transform()).SetActive(false);
    blades.SetActive(false);
    auto* hub = character.GetComponent<game::CharacterBehavior>();
    hub->skillOnWorld = {&blades};
    auto* combat = character.GetComponent<game::CharacterCombat>();
    combat->characterMaterials = {std::make_shared<engine::Material>("suit"), std::make_shared<engine::Material>("hit"),
                                  std::make_shared<engine::Material>("dead")};

    // Enemies with volumes the senses and projectiles can find.
    auto* pooler = s.FindObjectOfType<game::ObjectPooler>(true);
    pooler->pools[0].templateObject = EnemyTemplate();
    pooler->parentTransform = &enemies.transform();

    // Gems drop straight down onto the floor where the enemy died.
    auto* ledger = s.FindObjectOfType<game::CurrenciesHandler>(true);
    for (auto& record : ledger->currencies)
        if (record.type == game::CurrencyTypes::Gem)
            record.templateObject = game::scenes::CurrencyPickups::PickupTemplate(game::CurrencyTypes::Gem);
    ledger->min3DCurrencyExplosionForce = ledger->max3DCurrencyExplosionForce = glm::vec3(0);
    GameObject& floor = s.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});

    // The level-up panel on a canvas that takes taps.
    GameObject& canvasObject = Named(s, "Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    s.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto* ui = canvasObject.GetComponent<InGameUI>();
    GameObject& panelObject = *ui->skillPanel;
    panelObject.transform().SetAsLastSibling();  // above the heads-up display, which takes hits too
    if (!panelObject.GetComponent<engine::RectTransform>()) panelObject.AddComponent<engine::RectTransform>();
    auto* panel = panelObject.GetComponent<game::SkillCardPanel>();
    if (!panel) panel = &panelObject.AddComponent<game::SkillCardPanel>();
    if (!panel->cardParent) panel->cardParent = &s.CreateGameObject("Cards", &panelObject.transform());
    if (!panel->cardParent->GetComponent<engine::RectTransform>())
        panel->cardParent->AddComponent<engine::RectTransform>();
    panel->cardTemplate = CardView();
    panel->skill_Cards = game::scenes::LevelSkillCards();
}

struct RideScene {
    leveltest::LevelConfig config;
    engine::TestWorld world;

    RideScene() {
        config.characterHealth = 1000;  // this ride is about the gun, not about surviving it
        config.enemiesPerWave = 2;
        for (int index = 1; index <= 3; ++index)
            engine::SceneManager::RegisterScene(index, "Ride" + std::to_string(index), [this](Scene& s) {
                leveltest::BuildLevelScene(s, config);
                AddFightingCharacter(s);
            });
        world.LoadScene(1);
        world.Step();
    }
    ~RideScene() { engine::SceneManager::UnregisterAll(); }

    template <class T>
    T& Find() {
        T* found = world.scene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Live, tagged enemies within the senses' range.
    std::vector<game::EnemyController*> EnemiesInRange() {
        std::vector<game::EnemyController*> out;
        const glm::vec3 at = Find<game::CharacterBehavior>().transform().position();
        for (auto* enemy : world.scene().FindObjectsOfType<game::EnemyController>(false))
            if (!enemy->IsDead() && enemy->CompareTag("Enemy") &&
                glm::distance(enemy->transform().position(), at) < kRange + 0.5f)  // the volume's radius reaches in
                out.push_back(enemy);
        return out;
    }

    std::string Problems() {
        std::string out;
        for (const auto& e : world.log().entries)
            if (e.level != engine::LogLevel::Info) out += e.message + "\n";
        return out;
    }
};

TEST(CharacterRideTest, AimsFiresKillsCollectsLevelsUpAndTakesACard) {
    RideScene r;
    InGameUI& ui = r.Find<InGameUI>();
    auto& hub = r.Find<game::CharacterBehavior>();
    auto& senses = r.Find<game::CharacterTrigger>();
    auto& gun = r.Find<game::GunController>();
    auto& ledger = r.Find<game::CurrenciesHandler>();
    auto& panel = r.Find<game::SkillCardPanel>();
    ASSERT_EQ(hub.gunController.get(), &gun);

    ui.StartLevel();
    ui.StartElevator();
    r.world.Step(1);
    EXPECT_TRUE(hub.character_Move->GetMovementType()) << "the ride puts the character in fighting mode";

    // The first engagement: the target is the lowest-z enemy in range, and the gun waits until
    // the body has turned to it.
    bool engaged = false;
    for (int frame = 0; frame < 60 * 40 && !engaged; ++frame) {
        r.world.Step(1);
        if (!senses.nearestEnemy) continue;
        engaged = true;
        std::vector<game::EnemyController*> near = r.EnemiesInRange();
        ASSERT_FALSE(near.empty()) << senses.nearestEnemy->name() << " at "
                                   << senses.nearestEnemy->transform().position().x << ","
                                   << senses.nearestEnemy->transform().position().y << ","
                                   << senses.nearestEnemy->transform().position().z << " active "
                                   << senses.nearestEnemy->activeInHierarchy() << " frame " << frame << " tag "
                                   << senses.nearestEnemy->tag() << " layer " << senses.nearestEnemy->layer();
        const float lowest = (*std::min_element(near.begin(), near.end(),
                                                [](auto* a, auto* b) {
                                                    return a->transform().position().z < b->transform().position().z;
                                                }))
                                 ->transform()
                                 .position()
                                 .z;
        EXPECT_LE(senses.nearestEnemy->transform().position().z, lowest + 1e-4f) << "the lowest z is the target";
    }
    ASSERT_TRUE(engaged) << "no enemy came into range\n" << r.Problems();

    // Shots come only once aligned, then at the gun's interval.
    std::vector<float> shotTimes;
    int fired = 0;
    bool shotBeforeAligned = false;
    const std::int64_t gemsAtStart = ledger.GetAmount(game::CurrencyTypes::Gem);
    int kills = 0;
    float firstAligned = -1;  // game time the body first faced a target
    for (int frame = 0; frame < 60 * 60 && ui.level == 0; ++frame) {
        const bool alignedBefore = senses.aimControl;
        const bool firingBefore = senses.inRangeEnemy;
        engine::GameObject* target = senses.nearestEnemy.get();
        auto* targetEnemy = target ? target->GetComponent<game::EnemyController>() : nullptr;
        const bool targetAlive = targetEnemy && !targetEnemy->IsDead();
        r.world.Step(1);
        if (targetAlive && targetEnemy->IsDead()) ++kills;
        if (firstAligned < 0 && senses.aimControl) firstAligned = engine::Time::time();
        const int now = gun.gunAnim->TriggerCount("fire");
        if (now > fired) {
            if (!firingBefore && !senses.aimControl && !alignedBefore) shotBeforeAligned = true;
            shotTimes.push_back(engine::Time::time());
            fired = now;
        }
    }
    EXPECT_FALSE(shotBeforeAligned);
    ASSERT_GE(shotTimes.size(), 3u) << r.Problems();
    ASSERT_GE(firstAligned, 0);
    EXPECT_GE(shotTimes.front(), firstAligned) << "the first shot waits for the body to face the target";
    // Within one engagement the shots keep the 0.5 s interval (a frame's slack).
    int steady = 0;
    for (std::size_t i = 1; i < shotTimes.size(); ++i) {
        const float gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_GE(gap, gun.gunCoolDown - 0.001f);
        if (std::abs(gap - gun.gunCoolDown) < 1.5f / 60) ++steady;
    }
    EXPECT_GT(steady, 0);
    EXPECT_GE(kills, 1);
    // Only the character's pickup credits gems: a level-up means the kills' gems were collected.
    ASSERT_EQ(ui.level, 1) << "the gems of the kills fill the bar; gems " << ledger.GetAmount(game::CurrencyTypes::Gem)
                           << " from " << gemsAtStart << "\n"
                           << r.Problems();
    EXPECT_EQ(hub.characterLevel, 1);

    // Slow motion: a second at full speed, the blend to 0.3, then the freeze with three cards.
    float lowestBeforeFreeze = 1;
    bool sawSlowMotion = false;
    for (int frame = 0; frame < 60 * 10 && engine::Time::timeScale() > 0; ++frame) {
        r.world.Step(1);
        const float scale = engine::Time::timeScale();
        if (scale > 0) lowestBeforeFreeze = std::min(lowestBeforeFreeze, scale);
        if (scale > 0 && scale < 1) sawSlowMotion = true;
    }
    EXPECT_TRUE(sawSlowMotion);
    EXPECT_NEAR(lowestBeforeFreeze, InGameUI::kSlowMotionScale, 0.05f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0) << "physics stands still with the game";
    ASSERT_TRUE(ui.skillPanel->activeInHierarchy());
    std::vector<game::SkillCardController*> views;
    for (engine::Transform* child : panel.cardParent->transform().children())
        views.push_back(child->gameObject().GetComponent<game::SkillCardController>());
    ASSERT_EQ(views.size(), 3u);
    std::set<int> offered;
    for (auto* view : views) {
        offered.insert(view->cardIndex);
        EXPECT_LT(ui.characterSkillLevels[view->cardIndex], InGameUI::kMaxSkillLevel);
    }
    EXPECT_EQ(offered.size(), 3u) << "three distinct cards";

    // A tap on the card on top takes it; the game runs on at full speed with the skill.
    game::SkillCardController* top = views.back();
    const int taken = top->cardIndex;
    const auto before = ui.characterSkillLevels;
    const float speedBefore = hub.character_Move->calculatedMoveSpeed;
    const float healthBefore = hub.character_Combat->characterHealth;
    const float intervalBefore = gun.gunCoolDown;
    r.world.input().Tap(top->GetComponent<engine::RectTransform>()->ScreenRect().center());
    for (int frame = 0; frame < 90 && engine::Time::timeScale() == 0; ++frame) r.world.Step(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(ui.skillPanel->activeInHierarchy());
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(ui.characterSkillLevels[slot], before[slot] + (slot == taken ? 1 : 0)) << "slot " << slot;
    EXPECT_EQ(game::SaveLoadManager::GetSkillLevel(taken), 1) << "saved";
    switch (taken) {
        case 5: EXPECT_TRUE(hub.skillOnWorld[0]->activeSelf()); break;
        case 6: EXPECT_FLOAT_EQ(hub.character_Move->calculatedMoveSpeed, speedBefore + 0.25f); break;
        case 7: EXPECT_FLOAT_EQ(hub.character_Combat->characterHealth, healthBefore + 2); break;
        case 8: break;  // extra coins: the enemies read it when they pay
        case 9: EXPECT_LT(gun.gunCoolDown, intervalBefore); break;
        default: EXPECT_TRUE(gun.skills[taken].active) << "gun skill " << taken; break;
    }
    r.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(r.Problems(), "");
}

}  // namespace
