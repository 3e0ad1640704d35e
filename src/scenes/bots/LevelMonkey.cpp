/*
 * Plays a level scene with weighted random input and looks for broken state between actions. Step
 * runs once a frame: it first steers a zone walk in progress, then lets waits and queued input run
 * out, and only then calls Check and, if nothing broke, Act. Act queues input on the scripted
 * source, sets a wait or the time scale, or starts a walk that Steer carries on over later frames.
 * The first failure is kept in broken_, which stops the run for good.
 */
#include "scenes/bots/LevelMonkey.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "character/CharacterBehavior.h"
#include "currencies/CurrenciesHandler.h"
#include "level/GameTime.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace game::scenes {

namespace {

// Indexed by LevelMonkey::Action, as is kWeights, so a change to the enum's order must be made in
// both tables. The weights have to add up to 100, because Act's draw walks down them without a
// bounds check.
constexpr const char* kActionNames[LevelMonkey::kActionCount] = {
    "drags", "walks", "walks to a zone", "button taps", "random taps", "Esc presses", "waits", "time-scale changes"};
// How often each action is drawn, out of 100: mostly play (walks, drags, buttons).
constexpr int kWeights[LevelMonkey::kActionCount] = {15, 12, 15, 30, 8, 4, 12, 4};
// StartLevel stands here twice, so two seeks in three head for it.
constexpr const char* kZones[] = {"StartLevel", "StartLevel", "ShopArea"};
// Counted in calls to Steer, not in game seconds, so a seek still runs out while the time scale is
// 0.
constexpr int kSeekFrameLimit = 60 * 6;
constexpr float kArriveMetres = 0.3f;
constexpr float kTimeScales[] = {0.0f, 0.1f, 0.3f, 0.5f, 1.0f, 1.0f, 2.0f, 3.0f};

bool Finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Both ends count as inside. An empty result means the value is in range, and Check's lambda
// ignores empty results.
std::string InRange(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) return {};
    return std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

}  // namespace

bool LevelMonkey::Step(engine::Scene& scene) {
    if (!broken_.empty()) return false;
    ++frames_;
    // A seek takes the whole frame. When Steer ends it, waitFrames_ has just been set, so this
    // call falls into the wait below and no new action starts yet.
    if (seeking_ && Steer(scene)) return true;
    if (waitFrames_ > 0 || input_.pendingFrames() > 0) {
        // This also counts down while only queued input is pending, so it can go below 0. The test
        // above is for > 0 and new waits assign the counter instead of adding to it, so nothing
        // carries over.
        --waitFrames_;
        return true;
    }
    Check(scene);
    // The action count is compared after Check, so the effects of the last action are examined
    // too.
    if (!broken_.empty() || actionsDone_ >= actionsWanted_) return false;
    Act(scene);
    ++actionsDone_;
    return true;
}

void LevelMonkey::Check(engine::Scene& scene) {
    // Only the first failure is kept, so the order of the checks below decides which one is
    // reported when several break at once.
    const auto breaks = [this](const std::string& what) {
        if (broken_.empty() && !what.empty()) broken_ = what + " (after " + std::to_string(actionsDone_) + " actions)";
    };
    if (const CurrenciesHandler* ledger = CurrenciesHandler::GetInstance()) {
        for (CurrencyTypes type : {CurrencyTypes::Coins, CurrencyTypes::Gem, CurrencyTypes::Diamond,
                                   CurrencyTypes::Cubes})
            if (ledger->GetAmount(type) < 0)
                breaks(std::string(ToString(type)) + " is " + std::to_string(ledger->GetAmount(type)));
    }
    for (const engine::Transform* t : scene.FindObjectsOfType<engine::Transform>(true))
        if (!Finite(t->position())) breaks("'" + t->gameObject().name() + "' is at a position that is not a number");
    breaks(InRange("the level number", SaveLoadManager::GetFakeLevel(), 1, SaveLoadManager::kMaxFakeLevel));
    breaks(InRange("the character level", SaveLoadManager::GetCharacterLevel(), 0, SaveLoadManager::kMaxCharacterLevel));
    for (int id = 0; id < IncrementalId::kCount; ++id)
        breaks(InRange("an incremental level", SaveLoadManager::GetIncrementalLevel(id), 0,
                       SaveLoadManager::kMaxIncrementalLevel));
    for (int id = 0; id < InGameUI::kSkillSlotCount; ++id)
        breaks(InRange("a skill level", SaveLoadManager::GetSkillLevel(id), 0, SaveLoadManager::kMaxSkillLevel));
    if (const InGameUI* ui = scene.FindObjectOfType<InGameUI>()) {
        breaks(InRange("the shown character level", ui->level, 0, SaveLoadManager::kMaxCharacterLevel));
        for (int level : ui->characterSkillLevels)
            breaks(InRange("a shown skill level", level, 0, SaveLoadManager::kMaxSkillLevel));
    }
}

void LevelMonkey::Act(engine::Scene& scene) {
    // A draw of 50 loses 15, 12 and 15 for the first three actions, leaving 8, which is below the
    // 30 of TapButton, so that is the action played.
    int pick = Between(0, 99);
    int action = 0;
    while (pick >= kWeights[action]) pick -= kWeights[action++];
    ++counts_[action];
    const glm::vec2 screen = engine::Input::screenSize();
    const auto anywhere = [&] { return glm::vec2(Between(0.0f, screen.x), Between(0.0f, screen.y)); };
    switch (action) {
        case Drag: input_.Drag(anywhere(), anywhere(), Between(2, 40)); break;
        case Walk: {
            // The stick lives in the lower part of the screen: hold it and steer for a while.
            glm::vec2 at{Between(0.2f, 0.8f) * screen.x, Between(0.55f, 0.9f) * screen.y};
            input_.Press(at);
            const int legs = Between(1, 4);
            int frame = 0;
            for (int leg = 0; leg < legs; ++leg) {
                // Each leg aims relative to the point of the press, not to the end of the previous
                // leg, so the offset stays within 120 on either axis.
                const glm::vec2 to = at + glm::vec2(Between(-120.0f, 120.0f), Between(-120.0f, 120.0f));
                // The frame adds up over the legs: legs of 30 and 50 give moves at 30 and 80, and
                // the release at 81.
                frame += Between(20, 90);
                input_.Move(to, frame);
            }
            input_.Release(frame + 1);
            break;
        }
        case Seek: {
            seeking_ = kZones[Between(0, static_cast<int>(std::size(kZones)) - 1)];
            seekFrames_ = 0;
            const engine::Joystick* stick = scene.FindObjectOfType<engine::Joystick>();
            const engine::RectTransform* area = stick ? stick->zone() : nullptr;
            const engine::Rect rect = area ? area->ScreenRect() : engine::Rect{0, 0, screen.x, screen.y};
            // The press stays down after this action; Steer moves it from this anchor and releases
            // it when the seek ends.
            stickAnchor_ = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.3f};
            input_.Press(stickAnchor_);
            break;
        }
        case TapButton: {
            std::vector<engine::Button*> shown;
            for (engine::Button* b : scene.FindObjectsOfType<engine::Button>())
                if (b->gameObject().activeInHierarchy() && b->gameObject().name() != "ArmoryButton") shown.push_back(b);
            // With no button to tap, a random spot is tapped instead, though counts_ still records
            // a button tap.
            if (shown.empty()) {
                input_.Tap(anywhere());
                break;
            }
            engine::Button* button = shown[static_cast<std::size_t>(Between(0, static_cast<int>(shown.size()) - 1))];
            if (auto* rect = button->GetComponent<engine::RectTransform>()) {
                input_.Tap(rect->ScreenRect().center());
                tapped_.insert(button->gameObject().name());
            }
            break;
        }
        case TapAnywhere: input_.Tap(anywhere()); break;
        case Escape: input_.PressKey(engine::KeyCode::Escape); break;
        case Wait: waitFrames_ = Between(1, 120); break;
        case TimeScale:
            GameTime::SetTimeScale(kTimeScales[Between(0, static_cast<int>(std::size(kTimeScales)) - 1)]);
            break;
        default: break;
    }
}

bool LevelMonkey::Steer(engine::Scene& scene) {
    const engine::GameObject* zone = scene.FindWithTag(seeking_);
    const CharacterBehavior* hub = scene.FindObjectOfType<CharacterBehavior>();
    glm::vec2 delta{0, 0};
    if (zone && hub) {
        const glm::vec3 to = zone->transform().position() - hub->transform().position();
        delta = {to.x, to.z};
    }
    // The missing objects and the arrival are tested before the frame count, so only frames spent
    // walking are counted. The arrival test also keeps a zero length away from the division below.
    if (!zone || !hub || glm::length(delta) < kArriveMetres || ++seekFrames_ > kSeekFrameLimit) {
        input_.Release();
        seeking_ = nullptr;
        // Stand there a while, as a player does, so that the zone's fill can complete.
        waitFrames_ = Between(30, 240);
        return false;
    }
    // The stick maps straight onto the floor (as the level bot steers it): +x and +z.
    input_.Move(stickAnchor_ + delta / glm::length(delta) * 70.0f);
    return true;
}

std::string LevelMonkey::Summary() const {
    std::string line = "level monkey: " + std::to_string(actionsDone_) + " actions (";
    for (int i = 0; i < kActionCount; ++i)
        line += (i ? ", " : "") + std::to_string(counts_[i]) + " " + kActionNames[i];
    line += ") in " + std::to_string(frames_) + " frames; buttons tapped:";
    for (const std::string& name : tapped_) line += " " + name;
    line += "; ";
    line += broken_.empty() ? "every invariant held" : "BROKEN: " + broken_;
    return line;
}

}  // namespace game::scenes
