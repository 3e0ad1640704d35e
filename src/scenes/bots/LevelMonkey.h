#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
class ScriptedInput;
}  // namespace engine

namespace game::scenes {

// A careless player for a level scene: random drags and long stick walks, walks onto the start
// or shop zone (so that rides, level-ups and the shop come up), taps on whatever button is shown
// (skill cards, the shop's entries, pause, restart, tap to start; never the way out to the
// Armory) and on random spots, Esc, waits, and time-scale changes, in a seeded random order. Step runs after every
// frame; before each action it checks what must hold whatever the player does: no currency
// below 0, no object at a NaN or infinite position, every saved and shown level inside its
// table's range. The first broken invariant ends the run (broken() says which).
class LevelMonkey {
public:
    enum Action { Drag, Walk, Seek, TapButton, TapAnywhere, Escape, Wait, TimeScale, kActionCount };

    LevelMonkey(engine::ScriptedInput& input, std::uint32_t seed, int actions)
        : input_(input), random_(seed), actionsWanted_(actions) {}

    // False once every action has been played or an invariant broke.
    bool Step(engine::Scene& scene);
    int actionsDone() const { return actionsDone_; }
    const std::string& broken() const { return broken_; }
    // One line: actions by kind, the buttons tapped, frames, the first broken invariant if any.
    std::string Summary() const;

private:
    void Check(engine::Scene& scene);
    void Act(engine::Scene& scene);
    // Steers the held stick towards the zone being sought; false once there or out of time.
    bool Steer(engine::Scene& scene);
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    engine::ScriptedInput& input_;
    std::mt19937 random_;
    int actionsWanted_;
    int actionsDone_ = 0;
    int waitFrames_ = 0;
    long frames_ = 0;
    std::array<int, kActionCount> counts_{};
    std::string broken_;
    const char* seeking_ = nullptr;  // tag of the zone a Seek walks to
    int seekFrames_ = 0;
    glm::vec2 stickAnchor_{0, 0};
    std::set<std::string> tapped_;  // names of the buttons tapped, for the summary
};

}  // namespace game::scenes
