/*
 * Spawn fills an entry and Update ages the live ones, and both finish in Animate, which works out
 * the motion afresh from origin and age, so rounding does not build up in the position. The live
 * entries are those with an index below count_.
 */
#include "platform/services/DamageNumberPool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace engine {

namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Copies the caller's text into the fixed label, cut to fit.
void SetLabel(DamageNumber& number, std::string_view text) {
    // One byte is kept for the terminator: a 20-character text keeps its first 15.
    const std::size_t length = std::min(text.size(), number.label.size() - 1);
    std::memcpy(number.label.data(), text.data(), length);
    number.label[length] = '\0';
}

}  // namespace

void DamageNumberPool::Spawn(glm::vec3 position, float value, std::string_view label, Color color) {
    if (!IsFinite(position) || !std::isfinite(value)) {
        Log::Warning("DamageNumbers: refused a number with a non-finite position or value.");
        return;
    }
    // With room left, count_++ yields the first free slot; when full, count_ stays at kCapacity
    // and the oldest entry is overwritten.
    const std::size_t index = count_ < kCapacity ? count_++ : OldestIndex();
    DamageNumber& number = entries_[index];
    number.origin = position;
    number.value = value;
    number.color = color;
    number.age = 0.0f;
    SetLabel(number, label);
    Animate(number);
}

void DamageNumberPool::Update(float seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) return;
    std::size_t i = 0;
    while (i < count_) {
        DamageNumber& number = entries_[i];
        number.age += seconds;
        if (number.age >= kLifeSeconds) {
            number = entries_[--count_];  // swap the last live entry in; look at it next
            continue;
        }
        Animate(number);
        ++i;
    }
}

std::size_t DamageNumberPool::OldestIndex() const {
    std::size_t oldest = 0;
    // The strict comparison below makes the lowest index win between equal ages.
    for (std::size_t i = 1; i < count_; ++i)
        if (entries_[i].age > entries_[oldest].age) oldest = i;
    return oldest;
}

void DamageNumberPool::Animate(DamageNumber& number) {
    const float t = Mathf::Clamp01(number.age / kLifeSeconds);
    // At half life t is 0.5 and rise 0.75, so the number already stands 1.125 m up.
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    number.position = number.origin + glm::vec3(0.0f, kRiseMetres * rise, 0.0f);
    number.alpha = 1.0f - t;
    const float pop = Mathf::Clamp01(number.age / kPopSeconds);
    // Half a sine wave: scale peaks at 1.35 after 0.075 s, then stays at about 1 because pop is
    // clamped.
    number.scale = 1.0f + kPopAmount * std::sin(Mathf::PI * pop);
}

}  // namespace engine
