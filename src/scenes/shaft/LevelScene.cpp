/*
 * Assembles a playable level scene in code: the world in its look, enemy pools and spawner,
 * projectiles, heads-up display and character, and then the references that join them. The order
 * follows the data, because later builders take what earlier ones return: the character needs the
 * world, the enemies' root and the display, and the driver needs the world and the character. The
 * parts argument switches the gun, tutorial and prewarming and can override the pool sizes.
 * RegisterLevelScenes hands the scene manager one build function per level, which runs this with
 * default parts.
 */
#include "scenes/shaft/LevelScene.h"

#include <string>

#include "currencies/CurrenciesHandler.h"
#include "enemies/ElevatorController.h"
#include "enemies/EnemySpawner.h"
#include "level/FillLoader.h"
#include "level/InGameUI.h"
#include "level/NumberSetter.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "scenes/shaft/EffectPrewarm.h"
#include "scenes/shaft/LevelCharacter.h"
#include "scenes/shaft/LevelEnemies.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/LevelNumberAtStart.h"
#include "scenes/shaft/LevelPickups.h"
#include "scenes/shaft/LevelProjectiles.h"
#include "scenes/shaft/LevelTables.h"
#include "scenes/shaft/LevelWorld.h"
#include "scenes/shaft/PickupPrewarm.h"

namespace game::scenes {

namespace {

using engine::GameObject;

constexpr std::size_t kRoutinesAtOnce = 512;
constexpr std::size_t kDelayedCallsAtOnce = 128;  // a burning enemy's hit numbers, the driver's calls

FillLoader& AddFillLoader(GameObject& zone, engine::Slider* gauge, float fillSeconds) {
    auto& loader = zone.AddComponent<FillLoader>();
    loader.slider = engine::Ref<engine::Slider>(gauge);
    loader.fillTime = fillSeconds;
    return loader;
}

EnemySpawner& BuildSpawner(engine::Scene& scene, const LevelWorld& world) {
    auto& spawner = scene.CreateGameObject("EnemySpawner").AddComponent<EnemySpawner>();
    // Road r of the world goes into slot r of the spawner. The loop assigns by index and does not
    // grow the list, so the spawner needs at least as many slots as the world has roads.
    for (std::size_t r = 0; r < world.roads.size(); ++r)
        spawner.roads[r] = engine::Ref<GameObject>(&world.roads[r]->gameObject());
    spawner.levels = LevelTables::Levels();
    spawner.loopGroups = LevelTables::LoopGroups();
    return spawner;
}

// The driver's world fields: the areas, the camera rigs, the gem parent, the tables.
void WireDriver(InGameUI& ui, const LevelWorld& world, const LevelCharacter& character) {
    ui.levelCountOfGame = LevelTables::kLevelCountOfGame;
    ui.waveCount = LevelTables::kWaveCount;
    ui.incrementalPrices = LevelTables::IncrementalPrices();
    // Cleared first so that the list holds this world's areas alone, in the order of
    // areaAnimators.
    ui.elevatorAreas.clear();
    for (engine::Animator* area : world.areaAnimators) ui.elevatorAreas.emplace_back(area);
    // Position matters in this list: 0 is the floor camera, 1 the ride camera.
    ui.cameras = {engine::Ref<GameObject>(world.floorCamera), engine::Ref<GameObject>(world.rideCamera)};
    // This must be the same transform that the ledger's gem record gets as its parent in
    // BuildLevelScene, or the driver would look for gems in the wrong place.
    ui.GemsP = engine::Ref<engine::Transform>(world.gems);
    ui.upgradeParticles = character.upgradeParticles;
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, int sceneIndex, const LevelSceneParts& parts) {
    // The index is corrected here, before the look is chosen, so everything below works with a
    // valid scene.
    if (sceneIndex < kFirstLevelScene || sceneIndex >= kFirstLevelScene + kLevelSceneCount) {
        engine::Log::Warning("BuildLevelScene: no level scene " + std::to_string(sceneIndex) + "; building scene 1");
        sceneIndex = kFirstLevelScene;
    }
    // The level's audio manager scales every sound by the saved master volume itself.
    engine::AudioListener::SetVolume(1.0f);
    const LevelLook& look = LevelLookFor(sceneIndex);
    LevelWorld world = BuildLevelWorld(scene, look, parts.scenery);
    world.elevator->AddComponent<ElevatorController>();
    for (GameObject* sign : world.numberSigns) {
        // LevelNumberAtStart searches its own object for a NumberSetter and does nothing without
        // one, so each sign gets both.
        sign->AddComponent<NumberSetter>();
        sign->AddComponent<LevelNumberAtStart>();
    }

    // The pools are built under this object, and the character receives the same object further
    // down.
    GameObject& enemies = scene.CreateGameObject("Enemies");
    // A size of zero or less in parts means the default size for that pool.
    LevelEnemies::BuildPools(scene, enemies.transform(),
                             parts.enemyPoolSize > 0 ? parts.enemyPoolSize : LevelEnemies::EnemyPoolSize(),
                             parts.bossPoolSize > 0 ? parts.bossPoolSize : LevelEnemies::kBossPoolSize);
    BuildSpawner(scene, world);
    // The same flag reaches the character and the effect prewarm below, so without a gun neither
    // the projectile pool nor the effect copies are made.
    if (parts.gun) LevelProjectiles::BuildFactory(scene);

    LevelHud hud = BuildLevelHud(scene, look, {.tutorial = parts.tutorial});
    LevelCharacter character = BuildLevelCharacter(scene, world, look, enemies, hud, {.gun = parts.gun});
    AddFillLoader(*world.startZone, world.startGauge, LevelTables::kStartFillSeconds);
    AddFillLoader(*world.shopZone, world.shopGauge, LevelTables::kShopFillSeconds);

    // Without a driver the rest of the scene is still built; only the wiring is skipped and an
    // error logged.
    if (hud.ui) {
        WireDriver(*hud.ui, world, character);
    } else {
        engine::Log::Error("BuildLevelScene: the heads-up display made no level driver; the scene cannot play");
    }
    if (parts.prewarm) {
        // After the ledger, so that its pools exist when this starts.
        auto& prewarm = scene.CreateGameObject("GemPrewarm").AddComponent<PickupPrewarm>();
        prewarm.type = CurrencyTypes::Gem;
        prewarm.count = LevelTables::MostGemsInARide();
        if (parts.gun) {
            auto& effects = prewarm.gameObject().AddComponent<EffectPrewarm>();
            effects.effects = LevelProjectiles::ShotEffects();
            // With 17 shot effects and 12 copies of each, this comes to 204 objects.
            effects.copiesEach = LevelProjectiles::kEffectCopies;
        }
    }
    if (hud.ledger) {
        // Dropped gems gather under GemsP, where the ride's end finds them; the level's gem is
        // the light one (LevelPickups).
        for (CurrenciesHandler::Currency& record : hud.ledger->currencies) {
            // Other currencies keep the parent and template they already have.
            if (record.type != CurrencyTypes::Gem) continue;
            record.objParent = engine::Ref<engine::Transform>(world.gems);
            record.templateObject = LevelPickups::GemTemplate();
        }
    }
    FinishWorldOverlay(world);
    // Task records for the routines of the busiest moment (a wave's last kills: drops, their
    // collider delays, flights, effects), made now rather than in the fight.
    scene.routines().Reserve(kRoutinesAtOnce);
    scene.delayedCalls().Reserve(kDelayedCallsAtOnce);
}

void RegisterLevelScenes() {
    // The array is sized by the scene count: a surplus name does not compile, but a raised count
    // without a new name leaves a null pointer here.
    const char* names[kLevelSceneCount] = {"Level 1", "Level 2", "Level 3"};
    for (int i = 0; i < kLevelSceneCount; ++i) {
        // A fresh constant for each pass, captured by value, because the build function runs long
        // after the loop has ended.
        const int index = kFirstLevelScene + i;
        engine::SceneManager::RegisterScene(index, names[i],
                                            [index](engine::Scene& scene) { BuildLevelScene(scene, index); });
    }
}

}  // namespace game::scenes
