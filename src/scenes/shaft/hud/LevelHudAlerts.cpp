/*
 * Warns of low health with a red edge and a heartbeat, and puts the joystick away once the level
 * is finished. Start finds the combat and audio objects and hides the edge. LateUpdate then asks
 * HealthLow each frame, keeps the beat timer and hands an opacity to ShowEdge.
 */
#include "scenes/shaft/hud/LevelHudAlerts.h"

#include <cmath>

#include "character/AudioManager.h"
#include "character/CharacterCombat.h"
#include "level/ComfortSettings.h"
#include "level/InGameUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "scenes/content/LevelSounds.h"

namespace game::scenes {

void LevelHudAlerts::Start() {
    combat_ = scene().FindObjectOfType<CharacterCombat>(true);
    audio_ = scene().FindObjectOfType<AudioManager>(true);
    ShowEdge(0);
}

bool LevelHudAlerts::HealthLow() const {
    const CharacterCombat* combat = combat_.get();
    const InGameUI* driver = ui.get();
    // A maximum of zero or less counts as no warning, so health that is not set up yet cannot
    // light the edge. With a maximum of 100, 25 health warns and 35 does not.
    if (!combat || combat->dead || combat->characterMaxHealth <= 0) return false;
    if (driver && driver->levelFinished) return false;
    return combat->characterHealth < kLowHealthShare * combat->characterMaxHealth;
}

void LevelHudAlerts::LateUpdate() {
    const InGameUI* driver = ui.get();
    if (engine::Joystick* stick = joystick.get(); stick && driver && driver->levelFinished && stick->enabled())
        stick->SetEnabled(false);  // releases the stick and hides its base

    const bool low = HealthLow();
    if (low && !warning_) {
        reducedMotion_ = ComfortSettings::ReducedMotion();  // read once per warning, not per frame
        sinceBeat_ = kBeatSeconds;                           // the first beat at once
    }
    warning_ = low;
    if (!low) {
        ShowEdge(0);
        return;
    }
    sinceBeat_ += engine::Time::deltaTime();
    if (sinceBeat_ >= kBeatSeconds) {
        sinceBeat_ = 0;
        if (AudioManager* audio = audio_.get()) audio->Play(LevelSounds::kHeartbeat);
    }
    if (reducedMotion_) {
        ShowEdge(kSteadyAlpha);
        return;
    }
    // A quick swell on the beat that fades before the next one.
    const float fade = std::exp(-sinceBeat_ * 5.0f);
    // On the beat fade is 1 and the opacity 0.6; just before the next, at 0.85 seconds, fade is
    // about 0.014 and the opacity about 0.156.
    ShowEdge(kPulseLowAlpha + (kPulseHighAlpha - kPulseLowAlpha) * fade);
}

void LevelHudAlerts::ShowEdge(float alpha) {
    engine::Image* image = edge.get();
    if (!image) return;
    image->gameObject().SetActive(alpha > 0);
    image->color.a = alpha;
}

}  // namespace game::scenes
