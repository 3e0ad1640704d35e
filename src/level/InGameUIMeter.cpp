// The distance meter (a ride is 100 m: ride n runs from (n - 1) x 100 m to n x 100 m), the rise
// of the level number at the end of a ride, the 3D level numbers and the prize count-up.
#include <algorithm>
#include <cstdio>
#include <string>

#include "level/InGameUI.h"

#include "currencies/CurrenciesHandler.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Routine;

namespace {

constexpr float kMetresPerRide = 100;
constexpr float kStartFillTarget = 0.1f;  // bar value the start fill creeps to
constexpr float kStartFillRate = 0.01f;   // bar per second
constexpr float kKillShare = 0.8f;        // the bar share the ride's kills cover, above the start fill
constexpr float kNearStepRate = 0.007f;   // a step that starts within 0.1 of its target
constexpr float kFarStepRate = 0.02f;
constexpr float kEndFillFastRate = 0.2f;   // bar per second below 0.8
constexpr float kEndFillSlowRate = 0.05f;  // from 0.8 on
constexpr float kEndFillSlowFrom = 0.8f;

float MeterValue(const engine::Ref<engine::Slider>& slider) { return slider ? slider->value() : 0.f; }

void SetMeterValue(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace

void InGameUI::SetMeterText() {
    if (!meterSliderText) return;
    // The ride's last wave is cleared: the label shows the floor reached at once, while the bar
    // still fills up to it (a figure short of the stop would read as a floor not yet reached).
    const float bar = endLerp ? 1.0f : MeterValue(meterSlider);
    const float metres = bar * kMetresPerRide +
                         (static_cast<float>(LevelNumber()) * kMetresPerRide - kMetresPerRide);
    // Formatted into a fixed buffer: the label changes every frame of a fill.
    std::snprintf(meterLabel_, sizeof meterLabel_, "%.1fm", static_cast<double>(metres));
    meterSliderText->SetText(meterLabel_);
}

void InGameUI::SetStartMeter() {
    deadEnemy = 0;
    SetMeterValue(meterSlider, 0);
    SetMeterText();
}

void InGameUI::RoutineStarter(engine::RoutineHandle routine, Routine enumerator) {
    if (routine.valid()) StopCoroutine(routine);
    elevatorSliderRoutine = StartCoroutine(std::move(enumerator));
}

Routine InGameUI::StartLerp() {
    float v = 0;
    do {
        v += kStartFillRate * engine::Time::deltaTime();
        SetMeterValue(meterSlider, v);
        SetMeterText();
        co_await engine::NextFrame{};
    } while (v < kStartFillTarget);
    SetMeterValue(meterSlider, kStartFillTarget);
    SetMeterText();
}

void InGameUI::StartMeter(int allEnemies) {
    allEnemy = allEnemies;
    RoutineStarter(elevatorSliderRoutine, StartLerp());
}

void InGameUI::SetMeter(int deadEnemies) {
    deadEnemy += deadEnemies;
    if (deadEnemy < allEnemy && !endLerp) CalculateMeter();
}

void InGameUI::CalculateMeter() {
    // The tokens in brackets are the meter's own log words, kept so old logs still search the same.
    engine::Log::Info("Distance meter: a kill steps the bar on (LerpTest)");
    RoutineStarter(elevatorSliderRoutine, LerpCalculatedValue());
    SetMeterText();
}

Routine InGameUI::LerpCalculatedValue() {
    // allEnemy is above deadEnemy here (SetMeter's condition), so the division is safe.
    auto target = [this] {
        return static_cast<float>(deadEnemy) / static_cast<float>(allEnemy) * kKillShare + kStartFillTarget;
    };
    float v = MeterValue(meterSlider);
    float T = target();
    const float rate = T - v < 0.1f ? kNearStepRate : kFarStepRate;
    while (true) {
        T = target();
        if (v >= T) break;
        // v can be 0 when the start fill was cut off by a death; step from there without dividing by 0.
        const float from = std::max(v, 1e-4f);
        v = v + engine::Time::deltaTime() * rate * T / from;
        SetMeterValue(meterSlider, v);
        SetMeterText();
        co_await engine::NextFrame{};
    }
    SetMeterValue(meterSlider, T);
    SetMeterText();
}

void InGameUI::EndMeter() {
    engine::Log::Info("Distance meter: the ride is over, the end fill runs (EndTest)");
    endLerp = true;
    endLerpValue = MeterValue(meterSlider);
    tempLevel = LevelNumber();
    RoutineStarter(elevatorSliderRoutine, EndLerp());
}

Routine InGameUI::EndLerp() {
    float v = MeterValue(meterSlider);
    while (v < 1) {
        const float speed = v < kEndFillSlowFrom ? kEndFillFastRate : kEndFillSlowRate;
        v += speed * engine::Time::deltaTime();
        SetMeterValue(meterSlider, v);
        SetMeterText();
        co_await engine::NextFrame{};
    }
    FinishEndFill();
}

void InGameUI::FinishEndFill() {
    SetMeterValue(meterSlider, 1);
    endLerp = false;
    SetMeterText();
    SaveLoadManager::IncreaseFakeLevel();
    const int levelNumber = LevelNumber();
    ShowLevelNumbers(levelNumber);
    if (levelNumber >= kLoopFromLevel) LevelLoop = true;
    SetStartMeter();
}

Routine InGameUI::GeneratePrizeMoney() {
    if (prizeMoneyText) prizeMoneyText->SetText("0");
    co_await engine::WaitForSeconds{0.7f};
    float t = 0;
    bool created = false;
    while (t < 1) {
        const int shown = static_cast<int>(std::clamp(t, 0.f, 1.f) * static_cast<float>(levelEndPrizeMoney));
        if (prizeMoneyText) prizeMoneyText->SetText("+" + std::to_string(shown));
        t += 5 * engine::Time::deltaTime();
        co_await engine::NextFrame{};
        if (!created && t > 0.5f) {
            created = true;
            StartCoroutine(CreateMoney());
        }
    }
    if (prizeMoneyText) prizeMoneyText->SetText("+" + std::to_string(levelEndPrizeMoney));
    co_await engine::WaitForSeconds{0.25f};
}

Routine InGameUI::CreateMoney() {
    const int count = std::min(levelEndPrizeMoney, maxLevelPrizeIconCount);
    for (int i = 0; i < count; ++i) {
        CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
        if (ledger && prizeMoneyText) {
            engine::Transform* parent = prizeMoneyText->transform().parent();
            const glm::vec3 from = parent ? parent->position() : prizeMoneyText->transform().position();
            ledger->Spawn2DCurrency(0, CurrencyTypes::Coins, from, false, false);
        }
        if (i % 5 == 0) co_await engine::WaitForSeconds{engine::Random::Range(0.f, 0.025f)};
    }
}

}  // namespace game
