#include "cards/PlayerBehaviour.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cards/CardsHandler.h"
#include "cards/EnemyBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "stats/StatsHandler.h"

namespace Tavik::Cards {

namespace {
// The exact value in the fewest digits (11.5, not 12 or 11.500000): the log is for developers.
std::string ShortestText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // Standard libraries without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same float, which is the same text for the
    // ordinary values the log shows (11.5, 12, 0.25).
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
#endif
}
}  // namespace

void PlayerBehaviour::Start() {
    CardsHandler* handler = CardsHandler::GetInstance();
    if (!handler) return;
    for (const CardPtr& card : handler->GetEquippedCards()) {
        if (!card) continue;
        engine::Log::Info("Equipped: " + card->Name() + ", damage " + ShortestText(card->Damage()));
    }
}

float PlayerBehaviour::Damage() const {
    Stats::StatsHandler* stats = Stats::StatsHandler::GetInstance();
    return baseDamage * (stats ? stats->GetStatValue(Stats::StatTypes::Attack) : 1.0f);
}

void PlayerBehaviour::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = cam.get();
    if (!camera) return;
    // A tap on a button or panel is the interface's, not a hit on the world behind it.
    if (engine::EventSystem* events = engine::EventSystem::Of(scene()))
        if (events->IsPointerOverGameObject()) return;
    const glm::vec2 pointer = engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), hit, kReach,
                                  engine::LayerMask::GetMask("Enemy")))
        return;
    if (!hit.transform) return;
    if (EnemyBehaviour* enemy = hit.transform->GetComponentInParent<EnemyBehaviour>()) enemy->TakeDamage(Damage());
}

}  // namespace Tavik::Cards
