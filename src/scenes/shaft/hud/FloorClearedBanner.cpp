#include "scenes/shaft/hud/FloorClearedBanner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game::scenes {

namespace {
std::int64_t Coins() {
    const CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    return ledger ? ledger->GetAmount(CurrencyTypes::Coins) : 0;
}
}  // namespace

void FloorClearedBanner::Start() {
    if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

void FloorClearedBanner::LateUpdate() {
    const InGameUI* driver = ui.get();
    if (!driver) return;
    if (driver->onFight && !fighting_) coinsAtRideStart_ = Coins();
    // The ride stops when its last wave is cleared; a failed level stops nothing.
    if (!driver->onFight && fighting_ && !driver->levelFailed) Show();
    fighting_ = driver->onFight;
    if (shownAt_ >= 0 && (engine::Time::unscaledTime() - shownAt_ >= kShowSeconds || driver->levelFinished)) {
        shownAt_ = -1;
        if (engine::GameObject* b = banner.get()) b->SetActive(false);
    }
}

void FloorClearedBanner::Show() {
    // The level number is the floor reached; it rises once the meter's end fill is over.
    // Written into a buffer of its own: the title is too long for a string kept in place, and
    // every cleared ride shows it.
    std::array<char, 48> line{};
    if (engine::Text* t = title.get()) {
        const int n = std::snprintf(line.data(), line.size(), "FLOOR %d CLEARED!", SaveLoadManager::GetFakeLevel());
        t->SetText(std::string_view(line.data(), static_cast<std::size_t>(std::clamp(n, 0, int(line.size()) - 1))));
    }
    if (engine::Text* c = coins.get()) c->SetText("+" + std::to_string(Coins() - coinsAtRideStart_));
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    shownAt_ = engine::Time::unscaledTime();
}

}  // namespace game::scenes
