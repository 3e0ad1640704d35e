#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "level/SkillSlot.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class ScriptedInput;
}  // namespace engine

namespace game {
class CharacterBehavior;
class InGameUI;
}  // namespace game

namespace game::scenes {

// Plays a level scene through the real pointer input, as a good player would: taps to start,
// drags the joystick to walk onto the zones, shops at every floor visit until nothing it can
// pay for is left below MAX (the cheapest upgrade first, so the three stay level; the gun, then
// health, then armour on equal prices), steers away from the enemies during rides (the gun aims
// by itself), takes the level-up card its priority list ranks highest (kCardPriority), and
// after a failure taps restart. Step runs after every frame and queues input on the scripted
// source; the scene is read only to see where things are and whether a step is done.
//
// Goals: FullSession ends once it has played three rides or more (at least one cleared), taken
// a card, bought an upgrade, failed and restarted; to get its death on a fresh save it stops
// dodging and shopping once everything but the death is done. RidesOnly ends once `rides` rides
// are over (cleared, or failed and restarted), on any save. Either fails (finished() false, the
// reason in the summary) when a step takes longer than any play of it should: a floor step 90 s,
// a ride a limit worked out from its enemies' remaining health and the gun's damage.
class LevelBot {
public:
    enum class Goal { FullSession, RidesOnly };

    explicit LevelBot(engine::ScriptedInput& input, Goal goal = Goal::FullSession, int rides = 3)
        : input_(input), goal_(goal), ridesWanted_(rides) {}

    // False once the session is over (finished, or stuck past its time limit).
    bool Step(engine::Scene& scene);
    bool finished() const { return phase_ == Phase::Done && failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int rides() const { return rides_; }                // rides started
    int ridesCleared() const { return ridesCleared_; }  // rides whose last wave was cleared
    int levelReached() const { return levelReached_; }
    // One line: levels reached, kills, coins, cards taken, purchases, deaths and restarts, frames.
    std::string Summary() const;
    // One line per ride over, in order: level, upgrades, cards, result, frames, damage taken.
    const std::vector<std::string>& rideLines() const { return rideLines_; }

    // Frames a floor step may take before the bot gives up on it (a minute and a half of play).
    static constexpr int kPhaseFrameLimit = 60 * 90;
    // Frames to wait for a zone or panel to show: the zones reopen 2.4 s after a stop.
    static constexpr int kZoneWaitFrames = 60 * 10;
    // Skill slots in the order the bot takes their cards: damage first (fire rate, the gun's
    // double shot 0 and diagonal volley 1, the blades, the burning 3, blast 2 and freezing 4
    // grenades), then survival (health), then comfort (speed, coins).
    static constexpr std::array<int, SkillSlot::kCount> kCardPriority = {
        SkillSlot::kFireRate,         0, 1, SkillSlot::kSpinningBlades, 3, 2, 4, SkillSlot::kHealth, SkillSlot::kSpeed,
        SkillSlot::kExtraCoinsPerKill};

private:
    enum class Phase { Settle, TapToStart, Floor, WalkToShop, Shop, Rest, WalkToStart, AwaitRide, Ride, Failed, Done };

    // What the bot saw of the ride under way, for its line.
    struct RideLog {
        int level = 0;
        std::array<int, 3> upgrades{};
        std::array<int, 10> skillsAtStart{};
        int startFrame = 0;
        float damageTaken = 0;
        bool lastHitByBoss = false;
        int wave = 0;  // 1-based wave being fought
        std::int64_t coinsAtStart = 0;
        double killedHealth = 0;  // max health of the enemies killed this ride
        double deadline = 0;      // game seconds: the ride is stuck when no kill comes before
    };

    void Advance(Phase next, int waitFrames = 10);
    void Fail(const std::string& why);
    bool TapUi(engine::GameObject& object);
    // Holds the stick and steers the character towards `target` on the floor; true on arrival.
    bool WalkTowards(engine::Scene& scene, glm::vec3 target);
    // Holds the stick tilted along `direction` (x, z on the floor), `tilt` 0..1 of full.
    void Steer(engine::Scene& scene, glm::vec2 direction, float tilt);
    void ReleaseStick();
    void Watch(engine::Scene& scene, InGameUI& ui);
    void WatchHealth(engine::Scene& scene);
    bool PickCard(InGameUI& ui);
    bool ShouldShop(InGameUI& ui) const;
    // The entry the shop rule buys next, or -1: the cheapest affordable one below MAX.
    int NextPurchase(InGameUI& ui) const;
    void ShopStep(InGameUI& ui);
    // FullSession on a character that no longer dies easily: everything but the death is done,
    // so the bot stands still in rides and stops shopping until a ride kills it.
    bool AwaitingDeath() const;
    void Dodge(engine::Scene& scene);
    bool Goals() const;
    bool EndOfRideOver(InGameUI& ui) const;
    bool FloorPhase() const;
    void BeginRide(engine::Scene& scene, InGameUI& ui);
    void EndRide(InGameUI& ui, const char* result);
    void ExtendRideDeadline(engine::Scene& scene);
    engine::GameObject* Zone(engine::Scene& scene, const char* tag) const;

    engine::ScriptedInput& input_;
    Goal goal_;
    int ridesWanted_;
    Phase phase_ = Phase::Settle;
    engine::Ref<InGameUI> driver_;  // the scene being played; a reload makes a new one
    int frame_ = 0;
    int wait_ = 30;
    int phaseFrames_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickAnchor_{0, 0};
    int cardWait_ = 0;
    std::string tappedCard_;  // title of the card last tapped
    int steerWait_ = 0;       // frames until the next dodge decision
    bool shoppedThisVisit_ = false;
    bool stepOffShop_ = false;  // leave the shop pad sideways before heading elsewhere

    // What the summary reports.
    int levelReached_ = 0;
    int rides_ = 0;
    int ridesCleared_ = 0;
    int ridesOver_ = 0;
    int kills_ = 0;
    std::int64_t coinsEarned_ = 0;
    int cardsTaken_ = 0;
    int purchases_ = 0;
    int deaths_ = 0;
    int restarts_ = 0;
    std::string failure_;
    std::vector<std::string> rideLines_;

    // Last seen values, to count changes.
    std::unordered_map<std::uint64_t, bool> enemyDead_;  // by instance id: dead when last seen
    std::int64_t coins_ = -1;
    int skillTotal_ = -1;
    int incrementalTotal_ = -1;
    float health_ = -1;
    bool riding_ = false;
    RideLog ride_;
};

}  // namespace game::scenes
