/*
 * Rains coloured pieces down a full-screen layer for as long as its object is enabled. Build makes
 * the images once, OnEnable scatters them afresh, and Update moves them and sends each one that
 * has left the bottom back to the top. Positions live in the Piece records and are copied to the
 * rects every frame.
 */
#include "scenes/shaft/hud/LevelHudConfetti.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/content/LevelSprites.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {
constexpr engine::Color kColors[] = {
    Palette::accent, Palette::accentGreen, Palette::accentBlue, Palette::coin, Palette::danger, Palette::rarity[3],
};
}  // namespace

float ConfettiRain::NextUnit() {
    // xorshift32: tiny, deterministic, independent of engine::Random.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never
    // reaches 1.
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

void ConfettiRain::Build() {
    for (int i = 0; i < kPieces; ++i) {
        // Every third piece is a tall strip, 16 of the 48; the others are wider flakes.
        const bool strip = i % 3 == 0;
        const glm::vec2 size = strip ? glm::vec2(10, 30) : glm::vec2(22, 16);
        engine::Image& image = UiKit::Icon(transform(), "Piece" + std::to_string(i), LevelSprites::kWhite, size);
        image.preserveAspect = false;
        image.color = kColors[i % (sizeof(kColors) / sizeof(kColors[0]))];
        auto* rect = image.gameObject().GetComponent<engine::RectTransform>();
        UiKit::Place(image.gameObject(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, size);
        pieces_[i].rect = engine::Ref<engine::RectTransform>(rect);
    }
}

// With a height of 1440, anywhere gives a y from -720 to 720; otherwise the piece starts 30 to 230
// units above the top edge.
void ConfettiRain::Scatter(Piece& piece, bool anywhere) {
    const auto* layer = GetComponent<engine::RectTransform>();
    const float width = layer ? layer->rect().width : 810;
    const float height = layer ? layer->rect().height : 1440;
    // y grows upwards from the top edge: a new piece starts just above the screen; the first
    // shower is spread over the upper half too, so the rain is there the moment the panel opens.
    piece.position = {NextUnit() * width, anywhere ? (NextUnit() - 0.5f) * height : 30 + NextUnit() * 200};
    // A factor from 0.6 to 1.4, so pieces fall at 252 to 588 units per second.
    piece.speed = 0.6f + NextUnit() * 0.8f;
    piece.swayPhase = NextUnit() * 6.2832f;
    piece.swayWidth = 20 + NextUnit() * 50;
}

void ConfettiRain::OnEnable() {
    clock_ = 0;
    for (Piece& piece : pieces_) Scatter(piece, true);
}

void ConfettiRain::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    clock_ += dt;
    const auto* layer = GetComponent<engine::RectTransform>();
    const float height = layer ? layer->rect().height : 1440;
    for (Piece& piece : pieces_) {
        engine::RectTransform* rect = piece.rect.get();
        if (!rect) continue;
        piece.position.y -= kFallSpeed * piece.speed * dt;
        if (piece.position.y < -height - 40) Scatter(piece, false);
        // The sway is added only to the placed position and never stored, so a piece swings about
        // its own column instead of wandering off.
        const float sway = std::sin(clock_ * 2.4f * piece.speed + piece.swayPhase) * piece.swayWidth;
        rect->SetAnchoredPosition({piece.position.x + sway, piece.position.y});
    }
}

}  // namespace game::scenes
