#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/SaveLoadManager.h"
#include "level/SkillSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/SpriteRef.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AudioManager;
class CharacterBehavior;
class ElevatorController;
class EnemySpawner;
class NumberSetter;
class TutorialBehaviour;

// The level driver: one per level scene. Runs play from scene start through the elevator rides
// and their waves to failure (or completion) and the move to the next scene, and owns the
// heads-up display. Its concerns are spread over files:
//   InGameUIFlow.cpp          scene start, developer keys, rides and waves, failure, scene changes
//   InGameUIExperience.cpp    gems, character level, the slow motion and the level-up cards
//   InGameUIIncrementals.cpp  the floor shop of permanent upgrades
//   InGameUIMeter.cpp         the distance meter, the level number's rise, the prize count-up
//   InGameUISettings.cpp      volume, haptics, pause and the hidden speed-up
//
// Fields are public: authored scenes and tests set them directly. "authored" fields are set by
// the scene builder (scenes/shaft/); "run" fields start fresh in every scene (what must survive
// is in SaveLoadManager).
// The scene must also hold one AudioManager, EnemySpawner, ElevatorController and
// CharacterBehavior, any number of NumberSetters, at most one TutorialBehaviour, and a
// CanvasScaler on this driver's own object.
class InGameUI : public engine::Behaviour {
public:
    enum class SwitchState { Off = 0, On = 1 };

    // One entry of the incremental shop (its index in IncrementalObj is the incremental's id).
    struct Incremental {
        engine::Ref<engine::Button> increnmentalButton;  // its object carries an Animator ("pop")
        engine::Ref<engine::Text> priceText;
        int price = 0;  // run: refreshed by UpdateIncrementalUI
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::GameObject> disableCover;  // shown while the entry cannot be bought
    };

    // ----- tunables of the flow -----
    static constexpr int kSkillSlotCount = SkillSlot::kCount;
    static constexpr int kMaxSkillLevel = SaveLoadManager::kMaxSkillLevel;
    static constexpr int kMaxIncrementalLevel = SaveLoadManager::kMaxIncrementalLevel;
    static constexpr const char* kMaxedPriceText = "MAX";  // the price of an upgrade at its top level
    static constexpr int kLastWaveMark = 7;          // waveIndex of a ride's last wave
    static constexpr int kLoopFromLevel = 5;         // LevelLoop from this level number on
    static constexpr float kStartSpawnDelay = 6;     // s after the ride's start
    static constexpr float kCloseAreasDelay = 1;     // s
    static constexpr float kStartFightDelay = 1;     // s
    static constexpr float kOpenAreasDelay = 2.4f;   // s after the ride's stop
    static constexpr float kEndPanelDelay = 0.2f;    // s between failure/completion and its panel
    static constexpr float kRestartDelay = 1;        // s of the transition before a reload
    static constexpr float kNextLevelDelay = 0.5f;   // real s before the next scene loads
    static constexpr float kSlowMotionScale = 0.3f;  // before a card choice
    static constexpr float kSpeedUpScale = 3;        // the hidden speed-up
    static constexpr int kSpeedUpPresses = 5;
    static constexpr float kClosePausePanelDelay = 0.2f;  // s
    static constexpr float kCloseShopDelay = 0.2f;        // s
    static constexpr float kSoundOffBelow = 0.05f;        // volume below which the icon reads off
    static constexpr float kSwitchHandleX = 45;           // switch handle, canvas units
    static constexpr float kSwitchHandleY = -5.4f;

    // ----- fields, in their authored order -----
    int levelCountOfGame = 3;                                  // authored: scene index of the last level scene
    int levelEndPrizeMoney = 0;                                // authored
    engine::Ref<engine::GameObject> levelIndicator;            // authored
    engine::Ref<engine::Text> levelText;                       // authored: the level number
    engine::Ref<engine::GameObject> nextLevelIndicator;        // authored
    engine::Ref<engine::Text> nextLevelText;                   // authored: the level number + 1
    engine::Ref<engine::GameObject> openPackPanel;             // authored
    engine::Ref<engine::GameObject> pausePanel;                // authored
    engine::Ref<engine::GameObject> tapToStartPanel;           // authored
    engine::Ref<engine::GameObject> receivedRewardsPanel;      // authored
    engine::Ref<engine::GameObject> rewardsHolder;             // authored
    engine::Ref<engine::GameObject> pauseButton;               // authored
    engine::Ref<engine::GameObject> coinCounter;               // authored
    engine::Ref<engine::GameObject> winCam;                    // authored
    engine::Ref<engine::GameObject> levelCompletePanel;        // authored
    engine::Ref<engine::GameObject> confettiRain;              // authored
    engine::Prefab moneyTemplate;                              // authored
    engine::Ref<engine::Transform> happyEmojisHolder;          // authored: one child shown on completion
    engine::Ref<engine::Text> prizeMoneyText;                  // authored
    engine::Ref<engine::Text> completedPercentageText;         // authored
    engine::Ref<engine::GameObject> levelFailPanel;            // authored
    engine::Ref<engine::Transform> sadEmojisHolder;            // authored: one child shown on failure
    engine::Ref<engine::Image> soundIcon;                      // authored
    engine::SpriteRef soundOnSprite;                           // authored
    engine::SpriteRef soundOffSprite;                          // authored
    engine::Ref<engine::Slider> volumeSlider;                  // authored: master volume 0..1
    engine::Ref<engine::Image> hapticHandleImage;              // authored
    engine::Ref<engine::Image> hapticFillImage;                // authored
    engine::Ref<engine::Image> notificationHandleImage;        // authored
    engine::Ref<engine::Image> notificationFillImage;          // authored
    engine::SpriteRef fillToggleOnSprite;                      // authored
    engine::SpriteRef fillToggleOffSprite;                     // authored
    engine::SpriteRef handleToggleOnSprite;                    // authored
    engine::SpriteRef handleToggleOffSprite;                   // authored
    engine::Ref<engine::Animator> transitionCircleAnim;        // authored: bool "on" before a scene change
    engine::Ref<engine::Animator> chestAnim;                   // authored
    engine::Ref<engine::Slider> progressSlider;                // authored: hidden at the end of a level
    engine::Ref<engine::Slider> enemyProgressSlider;           // authored
    engine::Ref<engine::Text> progressPercentageText;          // authored
    bool soundIsOn = false;
    bool hapticIsOn = false;                                   // run
    bool levelFinished = false;                                // run: failed or completed
    bool levelStarted = false;                                 // run: the player tapped to start
    bool levelFailed = false;                                  // run
    int maxLevelPrizeIconCount = 0;                            // authored: cap on flying prize coins
    engine::Ref<AudioManager> audioManager;                    // run
    bool testMode = false;                                     // authored: rides never spawn
    engine::Ref<EnemySpawner> spawner;                         // run
    engine::Ref<engine::GameObject> Incrementals;              // authored: the shop panel
    engine::Ref<engine::Animator> IncrementalsAnim;            // authored: "Open", "Close"
    int waveCount = 8;                                         // authored: waves in a level's table
    std::vector<int> incrementalPrices;                        // authored: price by level 0..15
    std::vector<engine::Ref<engine::Animator>> elevatorAreas;  // authored: "open", "close"
    std::vector<engine::Ref<engine::GameObject>> cameras;      // authored: 0 floor, 1 ride
    std::vector<engine::Prefab> upgradeParticles;              // authored: at least three effects
    engine::Ref<engine::GameObject> skillPanel;                // authored: carries the SkillCardPanel
    engine::Ref<engine::Slider> xpBar;                         // authored
    float lerpDuration = 0.5f;                                 // authored: slow-motion blend, scaled s
    engine::Ref<engine::Transform> GemsP;                      // authored: parent of the dropped gems
    engine::Ref<engine::Transform> GunIcons;                   // authored: gun tier pictures
    engine::Ref<engine::Transform> GunStars;                   // authored: three stars, child 0 lit
    engine::Ref<engine::Text> characterLevelText;              // authored
    engine::Ref<engine::Slider> meterSlider;                   // authored
    engine::Ref<engine::Text> meterSliderText;                 // authored
    int allEnemy = 0;                                          // run: regular enemies of the level
    int deadEnemy = 0;                                         // run: deaths counted in this ride
    SwitchState CurrentSwitchState() const { return currentSwitchState_; }  // run, nothing reads it
    void SetCurrentSwitchState(SwitchState value) { currentSwitchState_ = value; }
    std::vector<Incremental> IncrementalObj;                  // authored: ids 0 gun, 1 armour, 2 health
    bool LevelLoop = false;                                   // run: level number 5 and above
    bool onFight = false;                                     // run: the ride's fighting phase
    engine::Ref<ElevatorController> elevator;                 // run
    engine::Ref<CharacterBehavior> characterBehavior;         // run
    std::vector<engine::Ref<NumberSetter>> numbers;           // run: every 3D level number
    engine::Ref<TutorialBehaviour> tutorialBehaviour;         // run: may be absent
    engine::RoutineHandle elevatorSliderRoutine;              // run: the meter routine last started
    std::array<int, kSkillSlotCount> characterSkillLevels{};  // run: 0..5 each
    float endLerpValue = 0;                                   // run
    int neededLevelXp = 0;                                    // run
    int level = 0;                                            // run: character level (shown + 1)
    int waveIndex = 0;                                        // run: 7 marks the ride's last wave
    int tempLevel = 0;                                        // run
    bool endLerp = false;                                     // run: the end fill is running
    engine::RoutineHandle timeRoutine;                        // run: the slow motion while it runs
    bool isLoading = false;                                   // run: a scene change has begun
    int timescalePressCount = 0;                              // run

    // ===== flow (InGameUIFlow.cpp) =====
    void Start() override;
    // Pause on a lost window focus, Esc in and out of the pause menu; with --dev the developer
    // keys C, F, Space, A, T.
    void Update() override;
    void DeveloperKeys();
    // The tap-to-start control.
    void StartLevel();
    // The start zone's full fill: closes the areas, starts the elevator and the ride's timers
    // (areas hidden after 1 s, fighting after 1 s, first wave after 6 s). An end fill still
    // running from the last ride is finished first, so this ride plays the next level number.
    void StartElevator();
    void CloseElevetorUI();  // delayed call: hides the floor's areas
    void StartSpawn();       // delayed call: asks the spawner for wave `waveIndex`
    void StartFight();       // delayed call: onFight = true
    void OpenElevetorUI();   // delayed call: shows the areas again and plays their "open"
    // The spawner: the wave's last enemy died.
    void WaveEnd();
    // Asks for the next wave, or stops the ride after its last (waveIndex 7). Ignored once the
    // level has failed: kills after the death neither stop the ride nor raise the level number.
    void WaveUpdate();
    // The ride's last wave is cleared: shopping mode, floor camera, the floor's gems fly to the
    // character, the areas reopen 2.4 s later.
    void StopElevator();
    // The character's death (the hub starts it on its own object) and developer key F.
    engine::Routine LevelFail();
    // Developer key C only.
    engine::Routine LevelComplete();
    // The fail panel's restart control: reloads this scene (once).
    void RestartLevel();
    // The complete panel's control: the next scene, wrapping after levelCountOfGame (once).
    void LoadNextLevel();
    engine::Routine Restart();  // transition, 1 scaled s, reload of the active scene
    engine::Routine Load();     // level number + 1, transition, 0.5 real s, the next scene
    // 0 started, 1 completed, 2 failed, with the level number; other ids send nothing.
    void SendLevelEvents(int id);
    // Activates cameras[value] only.
    void SetCamera(int value);
    // Canvas reference width by the screen's height / width: 4100 below 1.6, 3000 below 1.95,
    // else 2560 (height 1440). Needs a CanvasScaler on this object.
    void RescaleCanvas();
    void DisableUIObjs();  // hides the pause button, level box and progress bar

    // ===== experience and level-up (InGameUIExperience.cpp) =====
    // "LVL n" and the gems the next level needs: 10 at level 0, else 20 x level + 20.
    void SetNeededXP();
    // Refreshes the bar from the gem balance; levels up once when the need is met (the whole
    // balance is spent). No level-up once the level has failed.
    void UpdateXpBar();
    // true: the hub's level-up effect, then the slow motion and card choice; a level-up while a
    // choice is under way waits for it and gets its own afterwards (one card per level-up, never
    // two slow motions at once). false (the card panel closing): time scale 1, panel hidden, the
    // next waiting level-up's slow motion.
    void ActivateSkillCards(bool activate);
    // Level-ups still waiting for their card choice.
    int pendingLevelUps() const { return pendingLevelUps_; }
    // A panel (a level-up on its way to its cards, the cards, the pause menu, the end of the
    // level) holds the game: the floor's gauges stand still.
    bool PanelHoldsGame() const;
    // 1 scaled s, a blend to `targetTimeScale` over lerpDuration scaled s, then a freeze (0) with
    // three cards, or time scale 1 again when fewer than three slots can rise (or after a failure).
    engine::Routine LerpTimeScale(float targetTimeScale);
    // A picked card: raises slot GlobalIndex and activates skill Index (gun or world) unless passive.
    void ActivateSkill(int Index, bool onWorld, bool passive, int GlobalIndex);
    // Raises slot `Index` (0..9) by one up to 5, applies it through the hub, plays its effect, saves.
    void SetCharacterBuff(int Index);
    // Scene start: restores the ten saved slots into the character.
    void LoadSkills();
    void LoadCharacterBuff(int Index);

    // ===== incremental shop (InGameUIIncrementals.cpp) =====
    void OpenIncrementals();   // the shop zone's full fill
    void CloseIncrementals();  // the character left the shop zone: hidden 0.2 s later
    void WithWaitClose();
    void IncrementalsActivate(bool value);
    // Prices, levels, gun pictures and stars, and what the coins can buy right now.
    void UpdateIncrementalUI();
    // Pays the entry's price, raises the saved level (at most 15) and applies it to the character.
    void BuyIncremental(int id);

    // ===== distance meter and rewards (InGameUIMeter.cpp) =====
    void SetStartMeter();         // no deaths, bar 0
    engine::Routine StartLerp();  // the ride's start fill: 0.01 a second up to 0.1
    void StartMeter(int allEnemies);
    // The spawner, with 1 for each counted death.
    void SetMeter(int deadEnemies);
    void CalculateMeter();
    // One step toward deadEnemy / allEnemy x 0.8 + 0.1.
    engine::Routine LerpCalculatedValue();
    // The ride's last wave is cleared: fill to 1, then the level number rises.
    void EndMeter();
    engine::Routine EndLerp();
    // "(bar x 100 + level number x 100 - 100)m" with one decimal; allocates nothing.
    void SetMeterText();
    // Stops `routine` if it runs, starts `enumerator` and stores its handle in elevatorSliderRoutine.
    void RoutineStarter(engine::RoutineHandle routine, engine::Routine enumerator);
    engine::Routine GeneratePrizeMoney();  // the level-complete count-up (shown, not credited)
    engine::Routine CreateMoney();         // flying coins of 0 over the prize text

    // ===== settings and pause (InGameUISettings.cpp) =====
    // Scene start: the saved volume and haptic setting onto the menu (and onto engine::Haptics).
    void HandleSoundandHapticStates();
    void HandleVolume();        // the volume slider moved: saves it, icon, audio volumes
    void ToggleHaptic();        // saves the flipped setting; while off no haptic preset plays
    void ToggleNotification();  // only shows the haptic setting; saves nothing
    void PauseGame();           // pause panel, time scale 0
    // Time scale 1 and the panel closes 0.2 s later; over a level-up's cards the game stays
    // frozen for the choice and the panel closes at once.
    void ResumeGame();
    bool IsPaused() const { return paused_; }
    // The pause menu can open: not already open, the level neither over nor being left.
    bool CanPause() const;
    void ClosePausePanel();
    void IncreaseTimeScale();  // the hidden control: every fifth press sets triple speed
    static void SendCustomEvent(std::string eventName, int parameter);

    void OnDestroy() override;

private:
    // Tutorial step `state`, only when the scene has a tutorial that is not over.
    void TutorialStep(int state);
    // The saved level number (SaveLoadManager reads a damaged one as 1).
    static int LevelNumber();
    void ShowLevelNumbers(int levelNumber);
    // The end fill's last steps: bar 1, level number + 1, texts, LevelLoop, meter reset.
    void FinishEndFill();
    // Shows one child of `holder` chosen at random, hiding the others.
    static void ShowRandomChild(engine::Transform* holder);
    void ShowSwitch(engine::Image* fill, engine::Image* handle, bool on);
    void ShowSoundIcon();
    void PlayButtonClick();
    static void PlaySelectionHaptic();

    SwitchState currentSwitchState_ = SwitchState::Off;
    int volumeListener_ = -1;  // id of HandleVolume on volumeSlider, -1 when none
    int pendingLevelUps_ = 0;  // level-ups that came while a card choice was under way
    bool paused_ = false;      // the pause menu froze the game
    char meterLabel_[32]{};    // the meter's label, formatted without allocating
};

}  // namespace game
