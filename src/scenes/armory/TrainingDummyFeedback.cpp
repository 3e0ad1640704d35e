#include "scenes/armory/TrainingDummyFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "cards/EnemyBehaviour.h"
#include "helpers/NumberExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/services/DamageNumbers.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SoundBoard.h"

namespace game::scenes {

namespace {

constexpr engine::Color kFlashGlow{0.75f, 0.55f, 0.45f, 1};  // warm white, added to the lit colour

// "10", "11.5", "1.5K": the damage as the card panel writes it, one decimal at most, halves
// away from zero. Below 1000 it is written into `out` without touching the heap (a tap is
// play, not set-up); larger hits are rare and take the helpers' unit text.
std::string_view DamageLabel(float damage, std::array<char, 16>& out, std::string& large) {
    if (std::fabs(damage) >= 1000.0f) {
        large = Tavik::Helpers::NumberExtensions::ToUnitString(damage);
        return large;
    }
    const float tenths = std::round(damage * 10.0f);
    const bool whole = std::fmod(tenths, 10.0f) == 0.0f;
    const int n = whole ? std::snprintf(out.data(), out.size(), "%.0f", tenths / 10.0f)
                        : std::snprintf(out.data(), out.size(), "%.1f", tenths / 10.0f);
    return std::string_view(out.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

void TrainingDummyFeedback::Start() {
    auto* target = GetComponent<Tavik::Cards::EnemyBehaviour>();
    if (!target) return;
    target_ = target;
    damagedListener_ = target->onDamaged.AddListener([this](float damage) { OnHit(damage); });
    diedListener_ = target->onDied.AddListener([this] { OnBroken(); });
}

void TrainingDummyFeedback::OnDestroy() {
    if (Tavik::Cards::EnemyBehaviour* target = target_.get()) {
        target->onDamaged.RemoveListener(damagedListener_);
        target->onDied.RemoveListener(diedListener_);
    }
}

void TrainingDummyFeedback::OnHit(float damage) {
    ++hits_;
    const Tavik::Cards::EnemyBehaviour* target = target_.get();
    breaking_ = target && target->hp <= 0;
    flashLeft_ = kFlashSeconds;
    ApplyFlash();
    // A fixed little pattern of sideways offsets and pitches, not the game's random stream (the
    // card draws use that): quick hits do not stack and repeated taps do not sound mechanical.
    static constexpr float kSideways[] = {0.9f, -0.9f, 0.55f, -0.55f, 1.0f};
    static constexpr float kPitch[] = {1.0f, 1.05f, 0.95f, 1.03f, 0.97f};
    const std::size_t step = static_cast<std::size_t>(hits_) % std::size(kSideways);
    const glm::vec3 above = transform().position() + glm::vec3(kSideways[step] * kNumberJitter, kNumberHeight, 0);
    std::array<char, 16> digits{};
    std::string large;
    engine::DamageNumbers::Spawn(above, damage, DamageLabel(damage, digits, large),
                                 breaking_ ? Palette::coin : engine::Color::white());
    SoundBoard::Play("hit", 1.0f, kPitch[step]);
}

void TrainingDummyFeedback::OnBroken() { SoundBoard::Play("pickup", 1.0f); }

void TrainingDummyFeedback::Update() {
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - engine::Time::unscaledDeltaTime());
    ApplyFlash();
}

void TrainingDummyFeedback::ApplyFlash() {
    const float k = flashAmount();
    const engine::Color glow{kFlashGlow.r * k, kFlashGlow.g * k, kFlashGlow.b * k, 1};
    for (const auto& material : flashMaterials)
        if (material) material->SetEmission(glow);
}

}  // namespace game::scenes
