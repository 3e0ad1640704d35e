// The level bot during a ride: keeping clear of the enemies, the ride's time limit and the
// line it writes when the ride is over.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/GunController.h"
#include "currencies/CurrenciesHandler.h"
#include "enemies/EnemyController.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "scenes/bots/LevelBot.h"
#include "scenes/shaft/LevelWorld.h"
#include "scenes/shaft/RideFacts.h"

namespace game::scenes {

namespace {

// A thumb re-aims the stick about ten times a second, not every frame.
constexpr int kSteerFrames = 6;
// Enemies closer than this on the floor (metres) make the character move away; farther ones
// are left to the gun. An enemy hits from 1 m.
constexpr float kEvadeMetres = 2.2f;
constexpr float kThreatMetres = 4.5f;      // enemies within this push the escape direction
constexpr float kWallHeightMetres = 2.0f;  // enemies still higher up the wall are no threat yet
constexpr float kWallMarginMetres = 1.2f;  // the character keeps this far from the floor's edges
// Where the character waits for the enemies: the middle of the near half, farthest from the
// roads on the side walls and the far wall.
constexpr glm::vec2 kHome{0.0f, ShaftLayout::kNearZ + 1.8f};
constexpr float kHomeMetres = 0.6f;  // close enough to the waiting spot
// The ride's limit: the spawner's own time, the start of the ride, and three times the time
// the gun alone needs for the health still to kill (a margin for misses and walking).
constexpr double kRideStartSeconds = 8;
constexpr double kKillTimeMargin = 3;
constexpr const char* kSkillNames[10] = {"double shot", "diagonal", "blast",  "burn",      "freeze",
                                         "blades",      "speed",    "health", "coin plus", "fire rate"};

float CharacterHealth(engine::Scene& scene) {
    auto* hub = scene.FindObjectOfType<CharacterBehavior>();
    const CharacterCombat* combat = hub ? hub->character_Combat.get() : nullptr;
    return combat ? combat->characterHealth : -1;
}

// The gun's damage a second, without skills: the floor of what the character deals.
double GunDamagePerSecond(engine::Scene& scene) {
    auto* hub = scene.FindObjectOfType<CharacterBehavior>();
    const GunController* gun = hub ? hub->gunController.get() : nullptr;
    if (!gun || gun->damage <= 0) return 1;
    return gun->damage / std::max(0.05f, gun->gunCoolDown);
}

}  // namespace

bool LevelBot::AwaitingDeath() const {
    return goal_ == Goal::FullSession && ridesCleared_ >= 1 && cardsTaken_ >= 1 && purchases_ >= 1 && deaths_ == 0;
}

void LevelBot::WatchHealth(engine::Scene& scene) {
    const float health = CharacterHealth(scene);
    if (riding_ && health_ >= 0 && health >= 0 && health < health_) {
        ride_.damageTaken += health_ - health;
        // Who hit: an attacking boss if there is one, else a regular enemy.
        ride_.lastHitByBoss = false;
        for (const EnemyController* enemy : scene.FindObjectsOfType<EnemyController>())
            if (enemy->onAttack && !enemy->IsDead() && enemy->boss) ride_.lastHitByBoss = true;
    }
    health_ = health;
}

void LevelBot::BeginRide(engine::Scene& scene, InGameUI& ui) {
    riding_ = true;
    ++rides_;
    ride_ = RideLog{};
    ride_.level = SaveLoadManager::GetFakeLevel();
    for (int id = 0; id < IncrementalId::kCount; ++id)
        ride_.upgrades[static_cast<std::size_t>(id)] = SaveLoadManager::GetIncrementalLevel(id);
    ride_.skillsAtStart = ui.characterSkillLevels;
    ride_.startFrame = frame_;
    ride_.wave = 1;
    ride_.coinsAtStart = coins_ < 0 ? 0 : coins_;
    ExtendRideDeadline(scene);
}

void LevelBot::ExtendRideDeadline(engine::Scene& scene) {
    const RideFacts facts = RideFacts::For(ride_.level);
    double alive = 0;
    for (const EnemyController* enemy : scene.FindObjectsOfType<EnemyController>())
        if (!enemy->IsDead()) alive += std::max(0.0f, enemy->health);
    const double left = std::max(alive, facts.ExpectedTotalHealth() - ride_.killedHealth);
    const double seconds = kRideStartSeconds + facts.spawnSeconds + kKillTimeMargin * left / GunDamagePerSecond(scene);
    ride_.deadline = engine::Time::timeAsDouble() + seconds;
}

void LevelBot::EndRide(InGameUI& ui, const char* result) {
    riding_ = false;
    ++ridesOver_;
    ReleaseStick();
    // Cards: the skills the character held during the ride (at its end), by name and level.
    std::string cards;
    int cardCount = 0;
    for (std::size_t slot = 0; slot < ui.characterSkillLevels.size() && slot < 10; ++slot) {
        const int level = ui.characterSkillLevels[slot];
        if (level <= 0) continue;
        cardCount += level;
        if (!cards.empty()) cards += ", ";
        cards += std::string(kSkillNames[slot]) + " " + std::to_string(level);
    }
    const bool cleared = std::string_view(result) == "cleared";
    char line[512];
    std::snprintf(
        line, sizeof line,
        "level bot ride %d: level %d, upgrades gun %d armour %d health %d, %d card(s)%s%s%s, %s%s%s, "
        "%d frames, %.1f damage taken, %lld coins earned",
        ridesOver_, ride_.level, ride_.upgrades[0], ride_.upgrades[1], ride_.upgrades[2], cardCount,
        cards.empty() ? "" : " (", cards.c_str(), cards.empty() ? "" : ")", result,
        cleared ? "" : (" in wave " + std::to_string(ride_.wave) + " of " + std::to_string(ui.waveCount)).c_str(),
        cleared ? "" : (ride_.lastHitByBoss ? ", last hit by a boss" : ", last hit by a regular enemy"),
        frame_ - ride_.startFrame, ride_.damageTaken,
        static_cast<long long>(std::max<std::int64_t>(0, coins_ - ride_.coinsAtStart)));
    rideLines_.emplace_back(line);
    engine::Log::Info(line);
}

void LevelBot::Dodge(engine::Scene& scene) {
    if (steerWait_ > 0) {
        --steerWait_;
        return;
    }
    steerWait_ = kSteerFrames;
    auto* hub = scene.FindObjectOfType<CharacterBehavior>();
    if (!hub) return;
    const glm::vec3 at = hub->transform().position();
    const glm::vec2 p{at.x, at.z};
    glm::vec2 escape{0, 0};
    float nearest = 1e9f;
    for (const EnemyController* enemy : scene.FindObjectsOfType<EnemyController>()) {
        if (enemy->IsDead()) continue;
        const glm::vec3 e = enemy->transform().position();
        if (e.y - at.y > kWallHeightMetres) continue;
        glm::vec2 away = p - glm::vec2(e.x, e.z);
        const float distance = std::max(0.05f, glm::length(away));
        nearest = std::min(nearest, distance);
        if (distance > kThreatMetres) continue;
        // Close enemies push hardest; a boss hits harder, so it pushes twice as hard.
        escape += away / distance * ((enemy->boss ? 2.0f : 1.0f) / (distance * distance));
    }
    // The floor's edges push back, so an escape runs along a wall instead of into it.
    const float edges[4] = {p.x - -ShaftLayout::kHalfWidth, ShaftLayout::kHalfWidth - p.x, p.y - ShaftLayout::kNearZ,
                            ShaftLayout::kFarZ - p.y};
    const glm::vec2 inward[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    glm::vec2 walls{0, 0};
    for (int i = 0; i < 4; ++i)
        if (edges[i] < kWallMarginMetres) walls += inward[i] * (kWallMarginMetres - edges[i]);

    if (nearest < kEvadeMetres) {
        const float pressure = glm::length(escape);
        const glm::vec2 direction = (pressure > 0 ? escape / pressure : glm::vec2(0)) + walls * 1.5f;
        Steer(scene, direction, 1.0f);
        return;
    }
    const glm::vec2 toHome = kHome - p;
    if (glm::length(toHome) > kHomeMetres) {
        Steer(scene, toHome, std::clamp(glm::length(toHome) / 0.8f, 0.35f, 1.0f));
        return;
    }
    ReleaseStick();
}

}  // namespace game::scenes
