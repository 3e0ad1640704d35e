#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class ScriptedInput;
}  // namespace engine

namespace game {
class InGameUI;
}

namespace game::scenes {

// Plays a level scene through the real pointer input, as a player would: taps to start, drags
// the joystick to walk the character onto the start zone and stands through the ride, taps a
// card at each level-up choice, walks onto the shop zone once it can pay and taps a buy button,
// and after a failure taps restart. Step runs after every frame and queues input on the
// scripted source; the scene is read only to see where things are and whether a step is done.
//
// The session ends once it has played three rides or more (at least one cleared), taken a card,
// bought an upgrade, failed and restarted; with `goal` RidesOnly it ends once `rides` rides are
// cleared and their end is over (level number raised, level-up taken). It fails (finished() false, the
// reason in the summary) when a step takes longer than any play of it should.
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

    // Frames a step may take before the bot gives up on it (a minute and a half of play).
    static constexpr int kPhaseFrameLimit = 60 * 90;

private:
    enum class Phase { Settle, TapToStart, Floor, WalkToShop, Shop, WalkToStart, AwaitRide, Ride, Failed, Done };

    void Advance(Phase next, int waitFrames = 10);
    void Fail(const std::string& why);
    bool TapUi(engine::GameObject& object);
    // Holds the stick and steers the character towards `target` on the floor; true on arrival.
    bool WalkTowards(engine::Scene& scene, glm::vec3 target);
    void ReleaseStick();
    void Watch(engine::Scene& scene, InGameUI& ui);
    bool PickCard(engine::Scene& scene, InGameUI& ui);
    bool ShouldShop(InGameUI& ui) const;
    bool Goals() const;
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
    bool stepOffShop_ = false;  // leave the shop pad sideways before heading for the start pad

    // What the summary reports.
    int levelReached_ = 0;
    int rides_ = 0;
    int ridesCleared_ = 0;
    int kills_ = 0;
    std::int64_t coinsEarned_ = 0;
    int cardsTaken_ = 0;
    int purchases_ = 0;
    int deaths_ = 0;
    int restarts_ = 0;
    std::string failure_;

    // Last seen values, to count changes.
    std::unordered_map<std::uint64_t, bool> enemyDead_;  // by instance id: dead when last seen
    std::int64_t coins_ = -1;
    int skillTotal_ = -1;
    int incrementalTotal_ = -1;
    bool onFloor_ = true;
    bool riding_ = false;
};

}  // namespace game::scenes
