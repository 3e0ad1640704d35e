/*
 * Links the HUD to the built world, then turns changes in the game's state into sounds. Awake
 * connects the currency flights, the gems' parent and the guide line's ends. Start records the
 * opening amounts, level and wave, and from then on LateUpdate chooses the music and compares the
 * present values with those of the frame before. Each check plays its sound first and then stores
 * the new value, so a change is heard once.
 */
#include "scenes/shaft/hud/LevelHudCues.h"

#include "character/AudioManager.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/GunController.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/EnemySpawner.h"
#include "level/InGameUI.h"
#include "level/TutorialBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/DamageNumbers.h"
#include "platform/ui/Canvas.h"
#include "scenes/kit/CurrencyPickups.h"
#include "scenes/content/LevelSounds.h"

namespace game::scenes {

namespace {

// The first camera being active means the floor is shown. Without that camera the driver's onFight
// flag decides instead.
bool OnFloor(const InGameUI& ui) {
    if (ui.cameras.empty() || !ui.cameras[0]) return !ui.onFight;
    return ui.cameras[0]->activeSelf();
}

}  // namespace

void LevelHudCues::Awake() { LinkWorld(); }

void LevelHudCues::LinkWorld() {
    engine::Scene& here = scene();
    CurrenciesHandler* handler = ledger.get();
    // Cameras register as they are enabled, after every Awake: find the main one by its tag.
    engine::GameObject* mainCamera = here.FindWithTag("MainCamera");
    engine::Camera* camera = mainCamera ? mainCamera->GetComponent<engine::Camera>() : nullptr;
    // A missing icon layer or canvas also ends in the warning below, although its text names only
    // the camera and the ledger.
    if (handler && iconLayer && canvas && camera) {
        ConfigureCurrencyFlights(*handler, *iconLayer, *camera, *canvas);
    } else {
        engine::Log::Warning("Level HUD: no main camera or ledger; earned coins will not fly to their counter");
    }
    InGameUI* driver = ui.get();
    // The gem record takes its parent from the driver; while GemsP is null the record keeps the
    // one it has.
    if (handler && driver && driver->GemsP)
        for (CurrenciesHandler::Currency& record : handler->currencies)
            if (record.type == CurrencyTypes::Gem) record.objParent = driver->GemsP;

    if (auto* tutorial = here.FindObjectOfType<TutorialBehaviour>(true)) {
        engine::GameObject* start = here.FindWithTag("StartLevel");
        engine::GameObject* shop = here.FindWithTag("ShopArea");
        auto* character = here.FindObjectOfType<CharacterBehavior>(true);
        // The start zone is entry 0 and the shop entry 1. Both entries are made even when a zone
        // is not found, so the other keeps its index.
        tutorial->TutorialObjects = {engine::Ref<engine::GameObject>(start), engine::Ref<engine::GameObject>(shop)};
        if (character) tutorial->player = engine::Ref<engine::GameObject>(&character->gameObject());
        if (!start || !shop || !character)
            engine::Log::Warning("Level HUD: the guide line lacks its start zone, shop zone or character");
    }
}

// Takes the present values as the baseline. Without this, coins, gems or a level already held at
// the start could sound like a fresh gain in the first frame.
void LevelHudCues::Start() {
    if (CurrenciesHandler* handler = ledger.get()) {
        coins_ = handler->GetAmount(CurrencyTypes::Coins);
        gems_ = handler->GetAmount(CurrencyTypes::Gem);
    }
    if (const InGameUI* driver = ui.get()) {
        level_ = driver->level;
        waveIndex_ = driver->waveIndex;
    }
    PlayMusic();
}

void LevelHudCues::Play(std::string_view name) {
    if (const InGameUI* driver = ui.get())
        if (AudioManager* audio = driver->audioManager.get()) audio->Play(name);
}

void LevelHudCues::PlayMusic() {
    const InGameUI* driver = ui.get();
    AudioManager* audio = driver ? driver->audioManager.get() : nullptr;
    if (!audio) return;
    // The calm loop on the floor, the driving one on a ride; the same name plays on untouched.
    audio->setBackgroundSound(false, OnFloor(*driver) ? LevelSounds::kMusic1 : LevelSounds::kMusic2);
}

void LevelHudCues::PlayEventSounds() {
    const InGameUI* driver = ui.get();
    if (!driver) return;
    // Unscaled time lets the gap between pickup sounds run out even while the game is stopped.
    const float now = engine::Time::unscaledTime();

    if (CurrenciesHandler* handler = ledger.get()) {
        const std::int64_t coins = handler->GetAmount(CurrencyTypes::Coins);
        if (coins > coins_ && now - lastCoinSound_ >= kPickupSoundGap) {
            Play(LevelSounds::kCoin);
            lastCoinSound_ = now;
        }
        // Stored even when the gap kept the sound back, so a gain inside the gap is dropped and
        // not played late. A burst of coins over several frames thus gives one sound per gap.
        coins_ = coins;
        const std::int64_t gems = handler->GetAmount(CurrencyTypes::Gem);
        if (gems > gems_ && now - lastGemSound_ >= kPickupSoundGap) {
            Play(LevelSounds::kGemPickup);
            lastGemSound_ = now;
        }
        gems_ = gems;
    }

    if (const CharacterBehavior* hub = driver->characterBehavior.get()) {
        if (const GunController* gun = hub->gunController.get()) {
            if (gun->lastFireTime != lastFire_ && gun->fireStart) Play(LevelSounds::kShot);
            // Stored whether or not the shot sounded, so a fire time that changed while fireStart
            // was false is not heard later.
            lastFire_ = gun->lastFireTime;
        }
        if (const CharacterCombat* combat = hub->character_Combat.get()) {
            // The blow that brings health to zero plays no hurt sound. Healing only raises the
            // stored value for the next comparison.
            if (combat->characterHealth < health_ && combat->characterHealth > 0) Play(LevelSounds::kCharacterHurt);
            health_ = combat->characterHealth;
        }
    }

    // With one enemy left, a death that refills the count to 8 shows no drop, since 8 is not below
    // 1; only the changed index gives it away. Several deaths in one frame make one sound.
    if (const EnemySpawner* spawner = driver->spawner.get()) {
        // A wave's last death asks for the next wave in the same call, which refills the count:
        // the wave index moving on is that death.
        if (spawner->spawnMemory < waveEnemies_ || driver->waveIndex != waveIndex_) Play(LevelSounds::kEnemyDeath);
        waveEnemies_ = spawner->spawnMemory;
        waveIndex_ = driver->waveIndex;
    }

    // A number spawned this frame has not aged yet (the pool ages after LateUpdate); while the
    // game stands still nothing ages, so only a moving frame counts its new numbers.
    if (engine::Time::deltaTime() > 0)
        for (const engine::DamageNumber& number : engine::DamageNumbers::Active())
            if (number.age == 0.0f) {
                Play(LevelSounds::kHit);
                // One hit sound is enough for a frame, however many numbers appeared in it.
                break;
            }

    if (driver->level > level_) Play(LevelSounds::kLevelUp);
    level_ = driver->level;
    // Failure is tested first and also bars the completion sound, so a level that is both finished
    // and failed plays only the failure.
    if (driver->levelFailed && !failed_)
        Play(LevelSounds::kFailure);
    else if (driver->levelFinished && !finished_ && !driver->levelFailed)
        Play(LevelSounds::kLevelComplete);
    failed_ = driver->levelFailed;
    finished_ = driver->levelFinished;
}

void LevelHudCues::LateUpdate() {
    PlayMusic();
    PlayEventSounds();
}

}  // namespace game::scenes
