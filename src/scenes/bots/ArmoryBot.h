#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Scene;
class ScriptedInput;
}  // namespace engine

namespace game::scenes {

// Plays the Armory through the real pointer input, as a player would: taps the training dummy
// until the diamonds for a pack have landed, opens the CARDS tab, buys the one-card pack,
// collects the reveal, opens an owned card (scrolling the grid with the wheel until the tile is
// in view) and equips it into the first slot; a card already equipped counts as done.
// Step runs after every frame and queues taps on the scripted input; the screen is read only
// to find where to tap and whether a step is done. It works from any saved state.
class ArmoryBot {
public:
    explicit ArmoryBot(engine::ScriptedInput& input) : input_(input) {}

    // False once the session is over (finished, or stuck past its time limit).
    bool Step(engine::Scene& scene);
    bool finished() const { return phase_ == Phase::Done; }
    // Finished every step; false when it stopped on a failure or has not finished.
    bool succeeded() const { return finished() && failure_.empty(); }
    // Why it stopped early, in words; empty when it did not.
    const std::string& failure() const { return failure_; }
    // One line: diamonds earned, cards bought, the card equipped.
    std::string Summary() const;

private:
    enum class Phase {
        Settle,
        EarnDiamonds,
        OpenCards,
        BuyPack,
        CollectReveal,
        OpenCard,
        Equip,
        PickSlot,
        Verify,
        Done
    };

    bool TapUi(engine::Scene& scene, const char* name);
    bool TapUi(engine::GameObject& object);
    bool TapDummy(engine::Scene& scene);
    // An owned card's tile, preferring one not yet equipped.
    engine::GameObject* OwnedCardTile(engine::Scene& scene) const;
    // True when `tile` lies wholly inside the grid's view; otherwise turns the wheel toward it.
    bool ScrollIntoView(engine::Scene& scene, engine::GameObject& tile);
    void CountEarnings();
    static const char* Doing(Phase phase);
    void Advance(Phase next, int waitFrames = 20);
    void Fail(const std::string& why);

    engine::ScriptedInput& input_;
    Phase phase_ = Phase::Settle;
    int frame_ = 0;
    int wait_ = 30;
    int phaseFrames_ = 0;
    std::int64_t diamondsSeen_ = -1;  // the balance at the last step, to add up what lands
    int boughtSeen_ = 0;              // cards bought by the last step
    std::int64_t diamondsEarned_ = 0;
    int boughtAtStart_ = -1;
    int cardsBought_ = 0;
    std::string equipped_;
    std::string failure_;
    int dummyTaps_ = 0;
};

}  // namespace game::scenes
