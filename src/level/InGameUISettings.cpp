// Settings and pause: master volume with its icon, the haptics and notifications switches,
// pause and resume, the hidden triple speed, custom analytics events.
#include "level/InGameUI.h"

#include "character/AudioManager.h"
#include "level/GameTime.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace game {

void InGameUI::HandleSoundandHapticStates() {
    hapticIsOn = SaveLoadManager::GetHapticState();
    // Switched-off haptics mean no pulse at all, from any part of the game.
    engine::Haptics::SetEnabled(hapticIsOn);
    // Without notifying: the listener would save the value back and play a haptic at scene start.
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(SaveLoadManager::GetSoundVolume());
    ShowSoundIcon();
    currentSwitchState_ = SwitchState::Off;
    ShowSwitch(hapticFillImage.get(), hapticHandleImage.get(), hapticIsOn);
}

void InGameUI::HandleVolume() {
    if (!volumeSlider) return;
    SaveLoadManager::SetSoundVolume(volumeSlider->value());
    ShowSoundIcon();
    PlaySelectionHaptic();
    if (audioManager) audioManager->ChangeVolume();
}

void InGameUI::ToggleHaptic() {
    const bool on = !SaveLoadManager::GetHapticState();
    hapticIsOn = on;
    SaveLoadManager::SetHapticState(on ? 1 : 0);
    engine::Haptics::SetEnabled(on);
    currentSwitchState_ = SwitchState::On;
    ShowSwitch(hapticFillImage.get(), hapticHandleImage.get(), hapticIsOn);
    PlaySelectionHaptic();
    PlayButtonClick();
}

void InGameUI::ToggleNotification() {
    // No setting of its own: it mirrors the haptics switch.
    ShowSwitch(notificationFillImage.get(), notificationHandleImage.get(), hapticIsOn);
    PlaySelectionHaptic();
    PlayButtonClick();
}

void InGameUI::PauseGame() {
    if (pausePanel) pausePanel->SetActive(true);
    paused_ = true;
    PlaySelectionHaptic();
    PlayButtonClick();
    GameTime::SetTimeScale(0);
}

void InGameUI::ResumeGame() {
    paused_ = false;
    PlaySelectionHaptic();
    PlayButtonClick();
    // A pause over the level-up's cards returns to the cards, still frozen; a scaled delay could
    // not run then, so the menu closes at once.
    if (skillPanel && skillPanel->activeSelf()) {
        ClosePausePanel();
        return;
    }
    // Time runs again before the close is scheduled, so the 0.2 s delay can elapse.
    GameTime::SetTimeScale(1);
    Invoke(&InGameUI::ClosePausePanel, kClosePausePanelDelay);
}

bool InGameUI::CanPause() const { return pausePanel && !paused_ && !levelFinished && !isLoading; }

void InGameUI::ClosePausePanel() {
    if (pausePanel) pausePanel->SetActive(false);
}

void InGameUI::IncreaseTimeScale() {
    timescalePressCount += 1;
    if (timescalePressCount < kSpeedUpPresses) return;
    GameTime::SetTimeScale(kSpeedUpScale);
    timescalePressCount = 0;
    paused_ = false;
    if (pausePanel) pausePanel->SetActive(false);
}

void InGameUI::SendCustomEvent(std::string eventName, int parameter) {
    engine::Analytics::CustomEvent(std::move(eventName), parameter);
}

void InGameUI::ShowSoundIcon() {
    if (!soundIcon || !volumeSlider) return;
    soundIcon->SetSprite(volumeSlider->value() < kSoundOffBelow ? soundOffSprite : soundOnSprite);
}

void InGameUI::ShowSwitch(engine::Image* fill, engine::Image* handle, bool on) {
    if (fill) fill->SetSprite(on ? fillToggleOnSprite : fillToggleOffSprite);
    if (!handle) return;
    handle->SetSprite(on ? handleToggleOnSprite : handleToggleOffSprite);
    if (auto* rect = handle->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(on ? kSwitchHandleX : -kSwitchHandleX, kSwitchHandleY));
}

void InGameUI::PlaySelectionHaptic() { engine::Haptics::Play(engine::HapticPreset::Selection); }

}  // namespace game
