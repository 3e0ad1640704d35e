#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game::scenes {

// The level-complete confetti: small coloured pieces (this object's children, made by Build)
// fall over the screen and start again at the top, drifting side to side. Runs on real time so
// it moves whatever the time scale. Every piece is made once; frames only move them.
class ConfettiRain : public engine::Behaviour {
public:
    static constexpr int kPieces = 48;
    static constexpr float kFallSpeed = 420;  // canvas units per second, before each piece's own factor

    // Makes the pieces under this object's RectTransform (a full-screen layer). Call once.
    void Build();

    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        glm::vec2 position{0, 0};  // from the layer's top-left corner, canvas units
        float speed = 1;           // share of kFallSpeed
        float swayPhase = 0;       // radians
        float swayWidth = 0;       // canvas units
    };

    float NextUnit();  // 0..1 from this rain's own generator, so the game's random stream is left alone
    void Scatter(Piece& piece, bool anywhere);

    std::array<Piece, kPieces> pieces_{};
    std::uint32_t state_ = 0x9e3779b9u;
    float clock_ = 0;
};

}  // namespace game::scenes
