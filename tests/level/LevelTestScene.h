#pragma once

// A small level scene for the level driver's tests: the driver with every display it drives, the
// real spawner, enemy pool, elevator, character hub and health, ledger, audio manager, one 3D
// level number and the tutorial. Registered as scenes 1 to 3 (one builder) so that the driver's
// scene checks, restarts and moves to the next scene run through the real scene manager.
//
// Each level table entry has `groupsPerLevel` waves; wave w places `enemiesPerWave` enemies on
// road 1, so the wave that was placed can be read from which group's count went to 0.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/AudioManager.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "character/Sound.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/ElevatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ObjectPooler.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/NumberSetter.h"
#include "level/SaveLoadManager.h"
#include "level/TutorialBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/LevelCharacter.h"
#include "scenes/shaft/LevelTables.h"
#include "scenes/shaft/hud/LevelHud.h"

namespace leveltest {

using engine::GameObject;
using engine::Scene;
using game::CurrencyTypes;
using game::InGameUI;

struct LevelConfig {
    int waveCount = 8;
    int groupsPerLevel = 12;
    int enemiesPerWave = 1;
    int enemyHealth = 6;  // SpawnGroup::healt: exclusive bound, so every enemy has 5 health
    bool testMode = false;
    bool withTutorial = true;
    bool withGun = false;  // the game's gun in the character's hands (it never fires here)
    int levelCountOfGame = 3;
    float characterHealth = 10;
    // Price by incremental level 0..15: 10, 20, ..., 160.
    std::vector<int> prices = [] {
        std::vector<int> p;
        for (int l = 0; l <= 15; ++l) p.push_back(10 * (l + 1));
        return p;
    }();
};

inline void SetActive(GameObject& go, bool value) { go.SetActive(value); }

inline GameObject& Child(Scene& s, const char* name, GameObject& parent) {
    return s.CreateGameObject(name, &parent.transform());
}

inline engine::Text& TextElement(Scene& s, const char* name, GameObject& parent) {
    GameObject& go = Child(s, name, parent);
    go.AddComponent<engine::RectTransform>();
    return go.AddComponent<engine::Text>();
}

inline engine::Slider& SliderElement(Scene& s, const char* name, GameObject& parent) {
    GameObject& go = Child(s, name, parent);
    go.AddComponent<engine::RectTransform>();
    return go.AddComponent<engine::Slider>();
}

inline engine::Image& ImageElement(Scene& s, const char* name, GameObject& parent) {
    GameObject& go = Child(s, name, parent);
    go.AddComponent<engine::RectTransform>();
    return go.AddComponent<engine::Image>();
}

// Three digit slots of ten digit models each.
inline void BuildNumberSign(Scene& s, GameObject& sign) {
    for (const char* slotName : {"first", "middle", "last"}) {
        GameObject& slot = Child(s, slotName, sign);
        for (int d = 0; d < 10; ++d) Child(s, ("digit" + std::to_string(d)).c_str(), slot).SetActive(false);
    }
}

inline void BuildLevelScene(Scene& s, const LevelConfig& config) {
    // The ledger: one record per currency.
    // The ledger: one record per currency; killed enemies drop gem pickups under the gem parent.
    GameObject& gems = s.CreateGameObject("Gems");
    auto& ledger = s.CreateGameObject("Currencies").AddComponent<game::CurrenciesHandler>();
    for (CurrencyTypes t : {CurrencyTypes::Coins, CurrencyTypes::Gem, CurrencyTypes::Diamond, CurrencyTypes::Cubes}) {
        game::CurrenciesHandler::Currency c;
        c.type = t;
        c.name = std::string(game::ToString(t));
        if (t == CurrencyTypes::Gem) {
            c.objParent = &gems.transform();
            c.templateObject = engine::Prefab("GemPickup", [](GameObject& root) {
                root.AddComponent<engine::Rigidbody>();
                root.AddComponent<engine::BoxCollider>();
            });
        }
        ledger.currencies.push_back(std::move(c));
    }

    auto& audio = s.CreateGameObject("Audio").AddComponent<game::AudioManager>();
    game::Sound click;
    click.name = "buttonClick";
    click.volume = 0.8f;
    click.clip = engine::AudioClip::Create("click", 44100, 1, std::vector<float>(441, 0.0f));  // 10 ms of quiet
    audio.sounds.push_back(click);

    // The character: hub and health, at the floor's centre.
    GameObject& character = s.CreateGameObject("Character");
    auto& combat = character.AddComponent<game::CharacterCombat>();
    combat.characterHealth = config.characterHealth;
    auto& hub = character.AddComponent<game::CharacterBehavior>();
    // World skill 0, the blades: one set per level, all hidden until picked.
    GameObject& blades = Child(s, "Blades", character);
    for (int i = 0; i < 5; ++i) Child(s, ("bladeSet" + std::to_string(i + 1)).c_str(), blades).SetActive(false);
    blades.SetActive(false);
    hub.skillOnWorld = {&blades};
    if (config.withGun) game::scenes::BuildLevelGun(Child(s, "GunPivot", character), s.CreateGameObject("Enemies"));

    // The enemy pool: bare enemies (no bodies) are enough to walk, die and pay.
    auto& pooler = s.CreateGameObject("Pool").AddComponent<game::ObjectPooler>();
    game::ObjectPooler::Pool pool;
    pool.objectType = game::ObjectPooler::ObjectType::Enemy;
    pool.size = 40;
    pool.templateObject = engine::Prefab("Enemy", [](GameObject& root) { root.AddComponent<game::EnemyController>(); });
    pooler.pools.push_back(std::move(pool));

    // The spawner: five roads high on the walls, and the level table.
    GameObject& spawnerObject = s.CreateGameObject("Spawner");
    auto& spawner = spawnerObject.AddComponent<game::EnemySpawner>();
    for (int r = 0; r < game::EnemySpawner::kRoadCount; ++r) {
        GameObject& road = Child(s, ("road" + std::to_string(r + 1)).c_str(), spawnerObject);
        road.transform().SetPosition({-2.0f + r, 11, 4});
        spawner.roads[r] = &road;
    }
    const game::EnemySpawner::SpawnGroup wave =
        game::scenes::LevelTables::Wave({config.enemiesPerWave, 0, 0, 0, 0}, 2, config.enemyHealth, 0.5f);
    game::EnemySpawner::Levels level;
    level.groups.assign(config.groupsPerLevel, wave);
    spawner.levels.fill(level);
    spawner.loopGroups.fill(level);

    // The elevator.
    GameObject& elevatorObject = s.CreateGameObject("Elevator");
    elevatorObject.AddComponent<engine::Animator>();
    elevatorObject.AddComponent<game::ElevatorController>();

    // The 3D level number.
    GameObject& sign = s.CreateGameObject("LevelSign");
    BuildNumberSign(s, sign);
    sign.AddComponent<game::NumberSetter>();

    // Floor: the two zones' areas and the camera rigs.
    GameObject& startArea = s.CreateGameObject("StartArea");
    GameObject& shopArea = s.CreateGameObject("ShopArea");
    auto& startAreaAnim = startArea.AddComponent<engine::Animator>();
    auto& shopAreaAnim = shopArea.AddComponent<engine::Animator>();
    startArea.transform().SetPosition({0, 0, 0.4f});
    shopArea.transform().SetPosition({-1.9f, 0, -2});
    GameObject& floorCamera = s.CreateGameObject("FloorCamera");
    GameObject& rideCamera = s.CreateGameObject("RideCamera");

    // The heads-up display: the driver on the canvas object with its scaler.
    GameObject& canvas = s.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& ui = canvas.AddComponent<InGameUI>();
    ui.levelCountOfGame = config.levelCountOfGame;
    ui.levelEndPrizeMoney = 30;
    ui.maxLevelPrizeIconCount = 12;
    ui.waveCount = config.waveCount;
    ui.testMode = config.testMode;
    ui.levelIndicator = &Child(s, "LevelIndicator", canvas);
    ui.levelText = &TextElement(s, "LevelText", canvas);
    ui.nextLevelText = &TextElement(s, "NextLevelText", canvas);
    ui.pausePanel = &Child(s, "PausePanel", canvas);
    ui.pausePanel->SetActive(false);
    ui.tapToStartPanel = &Child(s, "TapToStart", canvas);
    ui.pauseButton = &Child(s, "PauseButton", canvas);
    ui.levelCompletePanel = &Child(s, "LevelComplete", canvas);
    ui.levelCompletePanel->SetActive(false);
    ui.confettiRain = &Child(s, "Confetti", canvas);
    ui.confettiRain->SetActive(false);
    GameObject& happy = Child(s, "HappyEmojis", canvas);
    GameObject& sad = Child(s, "SadEmojis", canvas);
    for (int i = 0; i < 3; ++i) {
        Child(s, ("happy" + std::to_string(i)).c_str(), happy);
        Child(s, ("sad" + std::to_string(i)).c_str(), sad);
    }
    ui.happyEmojisHolder = &happy.transform();
    ui.sadEmojisHolder = &sad.transform();
    ui.prizeMoneyText = &TextElement(s, "PrizeMoney", *ui.levelCompletePanel);
    ui.levelFailPanel = &Child(s, "LevelFail", canvas);
    ui.levelFailPanel->SetActive(false);
    ui.soundIcon = &ImageElement(s, "SoundIcon", *ui.pausePanel);
    ui.soundOnSprite = engine::SpriteRef("sound_on");
    ui.soundOffSprite = engine::SpriteRef("sound_off");
    ui.volumeSlider = &SliderElement(s, "Volume", *ui.pausePanel);
    ui.volumeSlider->SetValueWithoutNotify(1);
    GameObject& hapticSwitch = Child(s, "HapticSwitch", *ui.pausePanel);
    ui.hapticFillImage = &ImageElement(s, "Fill", hapticSwitch);
    ui.hapticHandleImage = &ImageElement(s, "Handle", hapticSwitch);
    GameObject& notificationSwitch = Child(s, "NotificationSwitch", *ui.pausePanel);
    ui.notificationFillImage = &ImageElement(s, "Fill", notificationSwitch);
    ui.notificationHandleImage = &ImageElement(s, "Handle", notificationSwitch);
    ui.fillToggleOnSprite = engine::SpriteRef("fill_on");
    ui.fillToggleOffSprite = engine::SpriteRef("fill_off");
    ui.handleToggleOnSprite = engine::SpriteRef("handle_on");
    ui.handleToggleOffSprite = engine::SpriteRef("handle_off");
    ui.transitionCircleAnim = &Child(s, "Transition", canvas).AddComponent<engine::Animator>();
    ui.progressSlider = &SliderElement(s, "Progress", canvas);
    ui.Incrementals = &Child(s, "Shop", canvas);
    ui.IncrementalsAnim = &ui.Incrementals->AddComponent<engine::Animator>();
    ui.Incrementals->SetActive(false);
    ui.incrementalPrices = config.prices;
    ui.elevatorAreas = {&startAreaAnim, &shopAreaAnim};
    ui.cameras = {&floorCamera, &rideCamera};
    for (int i = 0; i < 3; ++i) {
        const std::string fxName = "UpgradeFx" + std::to_string(i);
        // Each effect's own rotation is a distinct turn about y, so a copy shows whose it took.
        ui.upgradeParticles.emplace_back(
            fxName, [](GameObject&) {}, glm::angleAxis(glm::radians(30.0f * (i + 1)), glm::vec3(0, 1, 0)));
    }
    ui.skillPanel = &Child(s, "SkillPanel", canvas);
    auto& cards = ui.skillPanel->AddComponent<game::SkillCardPanel>();
    cards.skill_Cards = game::scenes::LevelSkillCards();
    cards.cardParent = &Child(s, "Cards", *ui.skillPanel);
    cards.cardTemplate = engine::Prefab("CardView", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
        root.AddComponent<game::SkillCardController>();
    });
    ui.skillPanel->SetActive(false);
    ui.xpBar = &SliderElement(s, "XpBar", canvas);
    ui.GemsP = &gems.transform();
    GameObject& gunIcons = Child(s, "GunIcons", *ui.Incrementals);
    for (int i = 0; i < 6; ++i) Child(s, ("gun" + std::to_string(i)).c_str(), gunIcons);
    ui.GunIcons = &gunIcons.transform();
    GameObject& gunStars = Child(s, "GunStars", *ui.Incrementals);
    for (int i = 0; i < 3; ++i) Child(s, "lit", Child(s, ("star" + std::to_string(i)).c_str(), gunStars));
    ui.GunStars = &gunStars.transform();
    ui.characterLevelText = &TextElement(s, "CharacterLevel", canvas);
    ui.meterSlider = &SliderElement(s, "Meter", canvas);
    ui.meterSliderText = &TextElement(s, "MeterText", canvas);
    for (int id = 0; id < game::IncrementalId::kCount; ++id) {
        GameObject& entryObject = Child(s, ("Entry" + std::to_string(id)).c_str(), *ui.Incrementals);
        InGameUI::Incremental entry;
        GameObject& buttonObject = Child(s, "Buy", entryObject);
        buttonObject.AddComponent<engine::RectTransform>();
        buttonObject.AddComponent<engine::Image>();
        entry.increnmentalButton = &buttonObject.AddComponent<engine::Button>();
        buttonObject.AddComponent<engine::Animator>();
        entry.priceText = &TextElement(s, "Price", entryObject);
        entry.levelText = &TextElement(s, "Level", entryObject);
        entry.disableCover = &Child(s, "Cover", entryObject);
        ui.IncrementalObj.push_back(entry);
    }

    if (config.withTutorial) {
        GameObject& tutorialObject = s.CreateGameObject("Tutorial");
        auto& tutorial = tutorialObject.AddComponent<game::TutorialBehaviour>();
        tutorial.TutorialObjects = {&startArea, &shopArea};
        tutorial.player = &character;
        tutorial.Point = &s.CreateGameObject("Point");
        auto& line = Child(s, "Line", tutorialObject).AddComponent<engine::LineRenderer>();
        line.SetPositionCount(2);
        line.material = std::make_shared<engine::Material>("guide");
        line.SetEnabled(false);
        tutorial.lR = &line;
    }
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
                                                [this](Scene& s) { BuildLevelScene(s, config); });
        if (load) Open(1);
    }
    ~LevelTestScene() { engine::SceneManager::UnregisterAll(); }
    LevelTestScene(const LevelTestScene&) = delete;
    LevelTestScene& operator=(const LevelTestScene&) = delete;

    // Loads scene `index` now and runs its first frame (scene start).
    void Open(int index) {
        world.LoadScene(index);
        world.Step();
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
