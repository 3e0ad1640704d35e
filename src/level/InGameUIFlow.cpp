// Level flow: scene start, developer keys, rides and their waves, failure, completion and the
// moves between scenes.
#include <string>

#include "level/InGameUI.h"

#include "character/AudioManager.h"
#include "character/CharacterBehavior.h"
#include "currencies/CurrenciesHandler.h"
#include "currencies/GemController.h"
#include "enemies/ElevatorController.h"
#include "enemies/EnemySpawner.h"
#include "level/ComfortSettings.h"
#include "level/GameTime.h"
#include "level/NumberSetter.h"
#include "level/SaveLoadManager.h"
#include "level/TutorialBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/app/SceneManager.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::Routine;
using engine::SceneManager;

namespace {

void SetActive(const engine::Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

// ----- scene start ------------------------------------------------------------------------------

void InGameUI::Start() {
    engine::Time::SetTargetFrameRate(ComfortSettings::TargetFrameRate());
    // The slow motion's routine frame, made now for the first level-up in the middle of a ride
    // (a routine that never ran gives its frame back to the pool).
    { const engine::Routine unstarted = LerpTimeScale(1); }

    engine::Scene& here = scene();
    audioManager = here.FindObjectOfType<AudioManager>();
    spawner = here.FindObjectOfType<EnemySpawner>();
    elevator = here.FindObjectOfType<ElevatorController>();
    characterBehavior = here.FindObjectOfType<CharacterBehavior>();
    numbers.clear();
    for (NumberSetter* setter : here.FindObjectsOfType<NumberSetter>()) numbers.emplace_back(setter);
    tutorialBehaviour = here.FindObjectOfType<TutorialBehaviour>();
    if (!audioManager) engine::Log::Warning("InGameUI: the scene has no AudioManager; button sounds are skipped");
    if (!spawner) engine::Log::Warning("InGameUI: the scene has no EnemySpawner; rides place no enemies");
    if (!elevator) engine::Log::Warning("InGameUI: the scene has no ElevatorController; the elevator stays still");
    if (!characterBehavior) engine::Log::Warning("InGameUI: the scene has no CharacterBehavior");

    GameTime::SetTimeScale(1);

    // A damaged store can name a scene that is not a level scene (the Armory, or none at all).
    int sceneNumber = SaveLoadManager::GetLastPlayedLevel();
    if (sceneNumber < 1 || sceneNumber > levelCountOfGame) {
        engine::Log::Warning("InGameUI: saved scene number " + std::to_string(sceneNumber) + " is outside 1.." +
                             std::to_string(levelCountOfGame) + "; opening scene 1");
        sceneNumber = 1;
        SaveLoadManager::SetLastPlayedLevel(sceneNumber);
    }
    // The load takes effect after this frame; the rest of the start still runs here.
    if (sceneNumber != SceneManager::activeSceneIndex()) SceneManager::LoadScene(sceneNumber);

    characterSkillLevels.fill(0);
    if (characterBehavior) characterBehavior->SetSpeedLevel();

    const int levelNumber = LevelNumber();
    ShowLevelNumbers(levelNumber);
    if (levelNumber >= kLoopFromLevel) LevelLoop = true;

    // Gems are this scene's experience only; they never carry over.
    if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
        ledger->UpdateCurrency(-ledger->GetAmount(CurrencyTypes::Gem), CurrencyTypes::Gem, false, false);

    RescaleCanvas();
    SetCamera(0);
    LoadSkills();
    // Bought armour and health live only in the store; the character starts each scene without
    // them (the gun rebuilds itself), so hand them over once, after the saved skills.
    if (characterBehavior) {
        characterBehavior->UpdateArmour();
        characterBehavior->UpdateHealth();
    }

    if (volumeSlider) volumeListener_ = volumeSlider->onValueChanged.AddListener([this](float) { HandleVolume(); });

    HandleSoundandHapticStates();
    UpdateIncrementalUI();
    SendLevelEvents(0);

    level = SaveLoadManager::GetCharacterLevel();
    SetStartMeter();
    SetNeededXP();
    UpdateXpBar();
}

void InGameUI::OnDestroy() {
    // The slider may outlive the driver (it is a separate object); its listener captures `this`.
    if (volumeSlider && volumeListener_ >= 0) volumeSlider->onValueChanged.RemoveListener(volumeListener_);
    volumeListener_ = -1;
}

// ----- developer keys ---------------------------------------------------------------------------

void InGameUI::Update() {
    if (engine::DeveloperMode::Enabled()) DeveloperKeys();
    using engine::Input;
    // A window that loses focus or is minimised must not let the game play on unseen; Esc opens
    // the pause menu and closes it again, as the pause and resume buttons do.
    if (Input::windowFocusLost() && CanPause()) PauseGame();
    if (Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (IsPaused())
            ResumeGame();
        else if (CanPause())
            PauseGame();
    }
}

void InGameUI::DeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::C)) {
        SetActive(levelCompletePanel, false);
        StartCoroutine(LevelComplete());
    }
    if (Input::GetKeyDown(KeyCode::F)) {
        SetActive(levelFailPanel, false);
        StartCoroutine(LevelFail());
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
            ledger->UpdateCurrency(100, CurrencyTypes::Coins, false, false);
    }
    if (Input::GetKeyDown(KeyCode::A)) {
        if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
            ledger->Spawn3DCurrency(100, CurrencyTypes::Coins, glm::vec3(0, 0, 0), false);
    }
    if (Input::GetKeyDown(KeyCode::T)) {
        if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
            ledger->UpdateCurrency(21, CurrencyTypes::Gem, false, false);
        UpdateXpBar();
    }
}

// ----- tap to start and the ride ----------------------------------------------------------------

void InGameUI::StartLevel() {
    levelStarted = true;
    SetActive(tapToStartPanel, false);
    TutorialStep(0);
}

void InGameUI::StartElevator() {
    // A ride that starts while the last ride's end fill still runs would cut it off, and the level
    // number would never rise: finish it first, so that this ride plays the next level.
    if (endLerp) {
        StopCoroutine(elevatorSliderRoutine);
        elevatorSliderRoutine = {};
        FinishEndFill();
    }

    for (const auto& area : elevatorAreas)
        if (area) area->SetTrigger("close");
    Invoke(&InGameUI::CloseElevetorUI, kCloseAreasDelay);
    if (!testMode) Invoke(&InGameUI::StartSpawn, kStartSpawnDelay);

    const int levelNumber = LevelNumber();
    for (const auto& number : numbers)
        if (number) number->NumberSet(levelNumber);

    if (elevator) {
        elevator->ChangeState("Start", 1);
        elevator->ChangeState("Speed", 1);
    }
    if (characterBehavior) characterBehavior->ChangeMovement(true);
    SetCamera(1);
    allEnemy = spawner ? spawner->GetLevelCount(levelNumber - 1) : 0;
    RoutineStarter(elevatorSliderRoutine, StartLerp());
    Invoke(&InGameUI::StartFight, kStartFightDelay);
    TutorialStep(1);
}

void InGameUI::CloseElevetorUI() {
    for (const auto& area : elevatorAreas)
        if (area) area->gameObject().SetActive(false);
}

void InGameUI::StartFight() { onFight = true; }

void InGameUI::StartSpawn() {
    if (spawner) spawner->DoSpawn(waveIndex);
}

void InGameUI::OpenElevetorUI() {
    for (const auto& area : elevatorAreas) {
        if (!area) continue;
        area->gameObject().SetActive(true);
        area->SetTrigger("open");
    }
}

// ----- waves ------------------------------------------------------------------------------------

void InGameUI::WaveEnd() { WaveUpdate(); }

void InGameUI::WaveUpdate() {
    // Blades and projectiles still in flight can clear a wave after the character's death; that
    // must neither stop the ride nor raise the level number the restart will replay.
    if (levelFailed) return;

    const int next = waveIndex + 1;
    waveIndex = next;
    if (next == kLastWaveMark + 1) {
        waveIndex = 0;
        StopElevator();
        EndMeter();
        return;
    }
    if (!spawner) return;
    if (next == waveCount - 1) {
        waveIndex = kLastWaveMark;
        spawner->DoSpawn(waveCount - 1);
    } else if (next == kLastWaveMark) {
        spawner->DoSpawn(waveCount - 1);
    } else {
        spawner->DoSpawn(next);
    }
}

void InGameUI::StopElevator() {
    UpdateIncrementalUI();
    if (characterBehavior) characterBehavior->ChangeMovement(false);
    if (elevator) {
        elevator->ChangeState("Stop", 1);
        elevator->ChangeState("Speed", 4);
    }
    SetCamera(0);
    Invoke(&InGameUI::OpenElevetorUI, kOpenAreasDelay);

    // The gems left on the floor fly to the character.
    if (GemsP && characterBehavior) {
        engine::Transform& character = characterBehavior->transform();
        const int count = GemsP->childCount();
        for (int i = 0; i < count; ++i) {
            engine::Transform* gem = GemsP->GetChild(i);
            if (!gem || !gem->gameObject().activeSelf()) continue;
            GemController::Pull(gem->gameObject(), character);
        }
    }
    onFight = false;
    TutorialStep(2);
}

// ----- failure and completion -------------------------------------------------------------------

// A finished level stays finished: the complete panel is left only by NEXT and the fail panel only
// by RESTART. Enemies still on the floor can kill the character under the complete panel, and
// that death must not cover the panel with a failure (nor reset the skills the level earned).
Routine InGameUI::LevelFail() {
    if (levelFinished && !levelFailed) {
        engine::Log::Info("Level driver: the level is complete; a death after it fails nothing.");
        co_return;
    }
    SendLevelEvents(2);
    SaveLoadManager::SetSkillLevelZero(kSkillSlotCount);
    SaveLoadManager::SetCharacterLevelZero();
    ShowRandomChild(sadEmojisHolder.get());
    levelFailed = true;
    levelFinished = true;
    co_await engine::WaitForSeconds{kEndPanelDelay};
    DisableUIObjs();
    SetActive(levelFailPanel, true);
}

Routine InGameUI::LevelComplete() {
    if (levelFailed) {
        engine::Log::Info("Level driver: the level has failed; it cannot be completed now.");
        co_return;
    }
    SendLevelEvents(1);
    ShowRandomChild(happyEmojisHolder.get());
    levelFinished = true;
    co_await engine::WaitForSeconds{kEndPanelDelay};
    DisableUIObjs();
    SetActive(confettiRain, true);
    SetActive(levelCompletePanel, true);
    StartCoroutine(GeneratePrizeMoney());
}

void InGameUI::DisableUIObjs() {
    SetActive(pauseButton, false);
    SetActive(levelIndicator, false);
    if (progressSlider) progressSlider->gameObject().SetActive(false);
}

void InGameUI::ShowRandomChild(engine::Transform* holder) {
    if (!holder || holder->childCount() == 0) return;
    const int count = holder->childCount();
    for (int i = 0; i < count; ++i) holder->GetChild(i)->gameObject().SetActive(false);
    holder->GetChild(engine::Random::Range(0, count))->gameObject().SetActive(true);
}

// ----- scene changes ----------------------------------------------------------------------------

void InGameUI::RestartLevel() {
    if (isLoading) return;
    StartCoroutine(Restart());
}

void InGameUI::LoadNextLevel() {
    if (isLoading) return;
    StartCoroutine(Load());
}

Routine InGameUI::Restart() {
    isLoading = true;
    GameTime::SetTimeScale(1);
    PlaySelectionHaptic();
    PlayButtonClick();
    if (transitionCircleAnim) transitionCircleAnim->SetBool("on", true);
    co_await engine::WaitForSeconds{kRestartDelay};
    SceneManager::LoadScene(SceneManager::activeSceneIndex());
}

Routine InGameUI::Load() {
    isLoading = true;
    GameTime::SetTimeScale(1);
    PlaySelectionHaptic();
    PlayButtonClick();
    if (transitionCircleAnim) transitionCircleAnim->SetBool("on", true);
    SaveLoadManager::IncreaseFakeLevel();
    co_await engine::WaitForSecondsRealtime{kNextLevelDelay};
    const int active = SceneManager::activeSceneIndex();
    if (active == levelCountOfGame) {
        SaveLoadManager::SetLastPlayedLevel(1);
        SceneManager::LoadScene(1);
    } else {
        // The load takes effect after the frame, so `active` is still this scene's index.
        SceneManager::LoadScene(active + 1);
        SaveLoadManager::SetLastPlayedLevel(active + 1);
    }
}

// ----- analytics and screen ---------------------------------------------------------------------

void InGameUI::SendLevelEvents(int id) {
    switch (id) {
        case 0: engine::Analytics::LevelStarted(LevelNumber()); break;
        case 1: engine::Analytics::LevelCompleted(LevelNumber()); break;
        case 2: engine::Analytics::LevelFailed(LevelNumber()); break;
        default: break;
    }
}

void InGameUI::SetCamera(int value) {
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i)
        if (cameras[i]) cameras[i]->SetActive(i == value);
}

void InGameUI::RescaleCanvas() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const glm::vec2 screen = engine::Input::screenSize();
    if (screen.x <= 0) return;
    const float ratio = screen.y / screen.x;
    float width = 2560;
    if (ratio < 1.6f)
        width = 4100;
    else if (ratio < 1.95f)
        width = 3000;
    scaler->SetReferenceResolution(glm::vec2(width, 1440));
}

// ----- helpers ----------------------------------------------------------------------------------

void InGameUI::TutorialStep(int state) {
    if (tutorialBehaviour && !tutorialBehaviour->Tutorial) tutorialBehaviour->TutorialState(state);
}

int InGameUI::LevelNumber() { return SaveLoadManager::GetFakeLevel(); }

void InGameUI::ShowLevelNumbers(int levelNumber) {
    if (levelText) levelText->SetText(std::to_string(levelNumber));
    if (nextLevelText) nextLevelText->SetText(std::to_string(levelNumber + 1));
}

void InGameUI::PlayButtonClick() {
    if (audioManager) audioManager->Play("buttonClick");
}

}  // namespace game
