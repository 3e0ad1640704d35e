#pragma once

// The game's level scene (BuildLevelScene) for the level driver's tests, registered as scenes 1
// to 3 so that the driver's scene checks, restarts and moves to the next scene run through the
// real scene manager. The fixture overrides only the waves and leaves out what no case needs;
// a case that needs something else says so in its LevelConfig:
// - every level table entry (and loop entry) has `groupsPerLevel` waves; wave w places
//   `enemiesPerWave` enemies on road 1, so the wave that was placed can be read from which
//   group's count went to 0, and `waveCount` of them make a ride;
// - `parts`: by default no shaft scenery, no gun (nothing kills but the case), no prewarmed pickups
//   or effects, and an enemy pool of a few;
// - `pickUpGems`: by default the character's senses take no pickups and, in a scene opened with
//   Open, the kills' gems drop away from the driver's gem parent: otherwise the ride's end would
//   pull them in, level the character up and freeze the game for a card choice that the driver's
//   flow cases do not make.

#include <functional>
#include <string>
#include <vector>

// The scene's parts that the cases read.
#include "character/AudioManager.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/CharacterTrigger.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/ElevatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "level/InGameUI.h"
#include "level/NumberSetter.h"
#include "level/TutorialBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/LevelTables.h"

namespace leveltest {

using engine::GameObject;
using engine::Scene;
using game::InGameUI;

struct LevelConfig {
    int waveCount = 8;
    int groupsPerLevel = 12;
    int enemiesPerWave = 1;
    int enemyHealth = 6;  // SpawnGroup::healt: exclusive bound, so every enemy has 5 health
    bool testMode = false;
    bool pickUpGems = false;
    game::scenes::LevelSceneParts parts{
        .scenery = false, .gun = false, .prewarm = false, .enemyPoolSize = 6, .bossPoolSize = 1};
    // The case's own changes to the built scene, before its start.
    std::function<void(Scene&)> adjust;
};

// The game's scene `index` with the config's waves.
inline void BuildLevelScene(Scene& s, int index, const LevelConfig& config) {
    game::scenes::BuildLevelScene(s, index, config.parts);
    auto* spawner = s.FindObjectOfType<game::EnemySpawner>(true);
    const game::EnemySpawner::SpawnGroup wave =
        game::scenes::LevelTables::Wave({config.enemiesPerWave, 0, 0, 0, 0}, 2, config.enemyHealth, 0.5f);
    game::EnemySpawner::Levels level;
    level.groups.assign(config.groupsPerLevel, wave);
    spawner->levels.fill(level);
    spawner->loopGroups.fill(level);
    InGameUI* ui = s.FindObjectOfType<InGameUI>(true);
    ui->waveCount = config.waveCount;
    ui->testMode = config.testMode;
    if (!config.pickUpGems) s.FindObjectOfType<game::CharacterTrigger>(true)->collectableLayer = engine::LayerMask(0);
    if (config.adjust) config.adjust(s);
}

// The copies of template `prefabName` made in `scene`.
inline std::vector<GameObject*> CopiesOf(Scene& scene, const std::string& prefabName) {
    std::vector<GameObject*> copies;
    for (auto* t : scene.FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject().name() == prefabName + "(Clone)") copies.push_back(&t->gameObject());
    return copies;
}

// A test world with the level scene registered as scenes 1 to 3 and scene 1 loaded.
struct LevelTestScene {
    LevelConfig config;
    engine::TestWorld world;

    explicit LevelTestScene(LevelConfig c = {}, bool load = true) : config(std::move(c)) {
        for (int index = 1; index <= 3; ++index)
            engine::SceneManager::RegisterScene(index, "Level" + std::to_string(index),
                                                [this, index](Scene& s) { BuildLevelScene(s, index, config); });
        if (load) Open(1);
    }
    ~LevelTestScene() { engine::SceneManager::UnregisterAll(); }
    LevelTestScene(const LevelTestScene&) = delete;
    LevelTestScene& operator=(const LevelTestScene&) = delete;

    // Loads scene `index` now and runs its first frame (scene start).
    void Open(int index) {
        world.LoadScene(index);
        world.Step();
        if (!config.pickUpGems) DropGemsAside();
    }
    // The kills' gems drop under an object of their own instead of the driver's gem parent (which
    // the scene start sets), so the ride's end does not pull them in.
    void DropGemsAside() {
        GameObject& aside = scene().CreateGameObject("DroppedGems");
        for (auto& record : ledger().currencies)
            if (record.type == game::CurrencyTypes::Gem) record.objParent = &aside.transform();
    }

    Scene& scene() { return world.scene(); }
    template <class T>
    T& Find() {
        T* found = scene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    InGameUI& ui() { return Find<InGameUI>(); }
    game::EnemySpawner& spawner() { return Find<game::EnemySpawner>(); }
    game::CurrenciesHandler& ledger() { return Find<game::CurrenciesHandler>(); }
    game::CharacterCombat& combat() { return Find<game::CharacterCombat>(); }
    game::CharacterBehavior& hub() { return Find<game::CharacterBehavior>(); }
    engine::Animator& elevatorAnimator() { return *Find<game::ElevatorController>().GetComponent<engine::Animator>(); }

    // Copies made of the driver's upgrade effect `index` (0 health, 1 gun, 2 armour).
    std::size_t UpgradeEffectCopies(int index) {
        return CopiesOf(scene(), ui().upgradeParticles[index].name()).size();
    }

    int activeScene() const { return engine::SceneManager::activeSceneIndex(); }

    // The live enemies, in pool order.
    std::vector<game::EnemyController*> LiveEnemies() {
        std::vector<game::EnemyController*> live;
        for (auto* enemy : scene().FindObjectsOfType<game::EnemyController>(false))
            if (!enemy->IsDead()) live.push_back(enemy);
        return live;
    }
    // Kills every live enemy with one hit each; returns how many died.
    int KillAll() {
        int killed = 0;
        for (auto* enemy : LiveEnemies()) {
            enemy->TakeHit(1000);
            ++killed;
        }
        return killed;
    }

    // The waves of the current level table entry placed so far (first placed first), from the
    // groups' counts that reached 0 since the last call.
    std::vector<int> NewlyPlacedWaves(int levelEntry = 0) {
        std::vector<int> placed;
        const auto& groups = spawner().levels[levelEntry].groups;
        if (seenPlaced_.size() < groups.size()) seenPlaced_.resize(groups.size(), false);
        for (std::size_t w = 0; w < groups.size(); ++w) {
            if (groups[w].TotalCount() == 0 && !seenPlaced_[w]) {
                seenPlaced_[w] = true;
                placed.push_back(static_cast<int>(w));
            }
        }
        return placed;
    }

    // Taps to start (once) and starts a ride from the start zone.
    void StartRide() {
        seenPlaced_.clear();
        InGameUI& driver = ui();
        if (!driver.levelStarted) driver.StartLevel();
        driver.StartElevator();
    }
    // Waits for the ride's first wave (6 s after its start), then kills every placed enemy wave
    // by wave until the ride stops. Returns the waves in the order they were placed.
    std::vector<int> FightRide(int levelEntry = 0) {
        world.StepSeconds(InGameUI::kStartSpawnDelay + 0.1f);
        std::vector<int> order;
        for (int guard = 0; guard < 40 && ui().onFight; ++guard) {
            world.StepSeconds(1.2f);  // the wave's batches come 0.5 s apart at most
            for (int w : NewlyPlacedWaves(levelEntry)) order.push_back(w);
            KillAll();
        }
        for (int w : NewlyPlacedWaves(levelEntry)) order.push_back(w);
        return order;
    }
    std::vector<int> PlayRide(int levelEntry = 0) {
        StartRide();
        return FightRide(levelEntry);
    }

    // Every warning and error logged so far, one per line (for failure messages).
    std::string Problems() {
        std::string out;
        for (const auto& e : world.log().entries)
            if (e.level != engine::LogLevel::Info) out += e.message + "\n";
        return out;
    }

private:
    std::vector<bool> seenPlaced_;
};

}  // namespace leveltest
