/*
 * Plays levels by holding the on-screen joystick and tapping the interface, one decision a frame.
 * Step first lets Watch compare the game with what it saw last frame, which updates the totals and
 * tells when a ride begins or ends; then come the time limits, the fail panel and card picking,
 * and only then the current phase. The floor phases walk between the shop and start zones, the
 * ride phase dodges, and the failed phase restarts the level. A joystick press lasts over many
 * frames, so code that stops walking has to go through ReleaseStick. When the scene brings a new
 * level driver, the state tied to the old one is dropped and the phases start over.
 */
#include "scenes/bots/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "character/CharacterBehavior.h"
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
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "scenes/shaft/RideFacts.h"

namespace game::scenes {

namespace {

constexpr float kArriveMetres = 0.25f;  // close enough to a zone's centre to stand still

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The first camera being switched on marks the floor view; without that camera the fight flag
// decides.
bool OnFloor(const InGameUI& ui) {
    if (ui.cameras.empty() || !ui.cameras[0]) return !ui.onFight;
    return ui.cameras[0]->activeSelf();
}

// A sum over all skills, so Watch sees a card taken as a rise, whichever skill it went to.
int SkillTotal(const InGameUI& ui) {
    int total = 0;
    for (int level : ui.characterSkillLevels) total += level;
    return total;
}

int IncrementalTotal() {
    int total = 0;
    for (int id = 0; id < IncrementalId::kCount; ++id) total += SaveLoadManager::GetIncrementalLevel(id);
    return total;
}

// A floor point beside the shop pad and well clear of both pads (1.8 m to the side of the line
// between them, 0.8 m on towards the start pad), from where either pad is a straight walk.
glm::vec3 ClearSpot(glm::vec3 start, glm::vec3 shop) {
    // Start (0, 0, 4) and shop (0, 0, 0) give away = (0, 0, 4) and side = (1, 0, 0), so the spot
    // is (1.8, 0, 0.8): beside the shop and a little towards the start pad.
    glm::vec3 away = start - shop;
    away.y = 0;
    const float length = glm::length(away);
    // Pads less than a centimetre apart give no direction to divide by, so the side falls back to
    // +x and the step towards the start pad is dropped.
    const glm::vec3 side = length > 0.01f ? glm::vec3(away.z, 0, -away.x) / length : glm::vec3(1, 0, 0);
    return glm::vec3(shop.x, start.y, shop.z) + side * 1.8f + (length > 0.01f ? away / length : glm::vec3(0)) * 0.8f;
}

const char* PhaseName(int phase) {
    // Callers index this with the phase cast to int, so the names have to stand in the order of
    // the Phase values; a new phase needs its name at the same place.
    static constexpr const char* kNames[] = {"settle",
                                             "tap to start",
                                             "floor",
                                             "walk to the shop",
                                             "shop",
                                             "wait clear of the zones",
                                             "walk to the start zone",
                                             "wait for the ride",
                                             "ride",
                                             "failed",
                                             "done"};
    return phase >= 0 && phase < static_cast<int>(std::size(kNames)) ? kNames[phase] : "?";
}

}  // namespace

void LevelBot::Advance(Phase next, int waitFrames) {
    // Only a real change is logged, but the wait and the frame count are set again even when the
    // phase stays the same.
    if (next != phase_)
        engine::Log::Info("Level bot, frame " + std::to_string(frame_) + ": " + PhaseName(static_cast<int>(phase_)) +
                          " -> " + PhaseName(static_cast<int>(next)));
    phase_ = next;
    wait_ = waitFrames;
    phaseFrames_ = 0;
}

void LevelBot::Fail(const std::string& why) {
    failure_ = why;
    engine::Log::Error("Level bot: " + why);
    // The session must not end with the pointer still pressed on the joystick.
    ReleaseStick();
    phase_ = Phase::Done;
}

bool LevelBot::TapUi(engine::GameObject& object) {
    auto* rt = object.GetComponent<engine::RectTransform>();
    if (!rt || !object.activeInHierarchy()) return false;
    input_.Tap(rt->ScreenRect().center());
    return true;
}

engine::GameObject* LevelBot::Zone(engine::Scene& scene, const char* tag) const { return scene.FindWithTag(tag); }

void LevelBot::ReleaseStick() {
    // Makes the call harmless when nothing is held, so any branch may release without checking.
    if (!stickHeld_) return;
    input_.Release();
    stickHeld_ = false;
}

void LevelBot::Steer(engine::Scene& scene, glm::vec2 direction, float tilt) {
    auto* stick = scene.FindObjectOfType<engine::Joystick>();
    const float length = glm::length(direction);
    // Without a joystick or a usable direction the stick is let go; this also keeps the division
    // by length below away from zero.
    if (!stick || length < 1e-4f) {
        ReleaseStick();
        return;
    }
    // The stick maps straight onto the floor: right is +x, up is +z.
    const float radius = stick->baseRect() ? stick->baseRect()->ScreenRect().width * 0.5f : 80.0f;
    // Direction (3, 4) at tilt 0.5 and radius 80 puts the knob 24 right of the anchor and 32 above
    // it. The result is used only once the stick is held, because the anchor is set by the press.
    const glm::vec2 knob = stickAnchor_ + direction / length * radius * std::clamp(tilt, 0.0f, 1.0f);
    if (!stickHeld_) {
        const engine::RectTransform* zone = stick->zone();
        const engine::Rect area = zone ? zone->ScreenRect() : engine::Rect{0, 0, 540, 720};
        // The press lands in the middle of the zone's width, 30 % of the way up: (270, 216) in the
        // 540 x 720 fallback. This first call only presses; the tilt follows with the next one.
        stickAnchor_ = {area.x + area.width * 0.5f, area.y + area.height * 0.3f};
        input_.Press(stickAnchor_);
        stickHeld_ = true;
    } else {
        input_.Move(knob);
    }
}

// To be called every frame until it returns true. A failure also returns false, so callers just
// break out, and the next Step sees Done.
bool LevelBot::WalkTowards(engine::Scene& scene, glm::vec3 target) {
    auto* hub = scene.FindObjectOfType<CharacterBehavior>();
    if (!hub || !scene.FindObjectOfType<engine::Joystick>()) {
        Fail("no character or joystick to walk with");
        return false;
    }
    const glm::vec3 at = hub->transform().position();
    // Height is left out, so a zone whose pivot sits above or below the floor can still be
    // reached.
    const glm::vec2 delta{target.x - at.x, target.z - at.z};
    const float distance = glm::length(delta);
    if (distance < kArriveMetres) {
        ReleaseStick();
        return true;
    }
    // Full tilt far away, a gentler one close in so the character stops on the spot.
    Steer(scene, delta, std::clamp(distance / 0.8f, 0.35f, 1.0f));
    // The tilt above is full from 0.8 m outward, 0.5 at 0.4 m, and never under 0.35, so the last
    // stretch does not stall.
    return false;
}

bool LevelBot::Goals() const {
    // This goal looks at the number of rides alone, whether they were cleared or lost. The other
    // one needs every count below at once, including a restart, which is counted when the Failed
    // phase taps the button.
    if (goal_ == Goal::RidesOnly) return ridesOver_ >= ridesWanted_;
    return rides_ >= 3 && ridesCleared_ >= 1 && cardsTaken_ >= 1 && purchases_ >= 1 && restarts_ >= 1;
}

bool LevelBot::FloorPhase() const {
    // AwaitRide is left out because it expects the ride and moves on by itself; Step uses this
    // list to catch rides that begin earlier.
    return phase_ == Phase::Floor || phase_ == Phase::WalkToShop || phase_ == Phase::Shop || phase_ == Phase::Rest ||
           phase_ == Phase::WalkToStart;
}

// The ride is over for good once its end fill has raised the level number and the gems
// gathered at the stop have had their level-up (the game runs at normal speed again).
bool LevelBot::EndOfRideOver(InGameUI& ui) const {
    // The exact comparison is intended for the normal speed of 1: a paused or slowed game counts
    // as not over yet.
    return !ui.endLerp && engine::Time::timeScale() == 1.0f && !Active(ui.skillPanel);
}

// Counts what the player saw happen this frame: kills, coins, cards, purchases, rides.
void LevelBot::Watch(engine::Scene& scene, InGameUI& ui) {
    // A kill is an enemy that turns dead; pooled enemies come back alive for the next wave.
    bool killed = false;
    for (const EnemyController* enemy : scene.FindObjectsOfType<EnemyController>(true)) {
        const engine::ObjectId id = enemy->instanceId();
        // Generation and index together form the key: generation 2, index 5 becomes 2 * 2^32 + 5.
        // An index used again under a new generation therefore gets its own entry.
        bool& wasDead = enemyDead_[(static_cast<std::uint64_t>(id.generation) << 32) | id.index];
        if (enemy->IsDead() && !wasDead) {
            ++kills_;
            if (riding_) ride_.killedHealth += enemy->maxHealth;
            killed = true;
        }
        wasDead = enemy->IsDead();
    }
    if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance()) {
        const std::int64_t coins = ledger->GetAmount(CurrencyTypes::Coins);
        // Only rises are added, so spending does not reduce the total: 100, 130, 90, 95 counts 30
        // + 5 = 35 earned.
        if (coins_ >= 0 && coins > coins_) coinsEarned_ += coins - coins_;
        coins_ = coins;
    }
    const int skills = SkillTotal(ui);
    // -1 means nothing seen yet; the first look only records the total, so skills already held are
    // not counted as cards taken.
    if (skillTotal_ >= 0 && skills > skillTotal_) {
        cardsTaken_ += skills - skillTotal_;
        engine::Log::Info("Level bot, frame " + std::to_string(frame_) + ": took the card '" + tappedCard_ + "'");
    }
    skillTotal_ = skills;
    const int incrementals = IncrementalTotal();
    if (incrementalTotal_ >= 0 && incrementals > incrementalTotal_) purchases_ += incrementals - incrementalTotal_;
    incrementalTotal_ = incrementals;
    // Keeps the highest level seen, even if the saved number were to drop later.
    levelReached_ = std::max(levelReached_, SaveLoadManager::GetFakeLevel());
    WatchHealth(scene);

    const bool floor = OnFloor(ui);
    // levelFinished keeps the closing moments of a ride from being taken for a new one, and below
    // it holds back the "cleared" verdict until that sequence is over.
    if (!floor && !riding_ && !ui.levelFinished) BeginRide(scene, ui);
    if (riding_) {
        // waveIndex counts from 0, so index 0 is wave 1; the last-wave mark is not an index and is
        // replaced by the wave count.
        ride_.wave = ui.waveIndex == InGameUI::kLastWaveMark ? ui.waveCount : ui.waveIndex + 1;
        if (killed) ExtendRideDeadline(scene);
    }
    if (floor && riding_ && !ui.levelFinished) {
        ++ridesCleared_;
        EndRide(ui, "cleared");
    }
    if (riding_ && ui.levelFailed) {
        ++deaths_;
        EndRide(ui, "failed");
    }
}

bool LevelBot::Step(engine::Scene& scene) {
    ++frame_;
    ++phaseFrames_;
    if (phase_ == Phase::Done) return false;
    auto* ui = scene.FindObjectOfType<InGameUI>();
    if (!ui) {
        Fail("no level driver in scene " + std::to_string(scene.buildIndex()));
        return false;
    }
    // A reload makes a new driver (the old one's Ref reads null): everything seen is new.
    if (driver_.get() != ui) {
        driver_ = engine::Ref<InGameUI>(ui);
        stickHeld_ = false;
        stepOffShop_ = false;
        enemyDead_.clear();
        // Back to "nothing seen yet", so the new scene's first values become the baseline. The
        // coin and incremental totals are not reset here.
        skillTotal_ = -1;
        health_ = -1;
        riding_ = false;
        // A bot that is already settling keeps its current wait; this matters on the first step,
        // when any driver is new.
        if (phase_ != Phase::Settle) Advance(Phase::Settle, 20);
    }
    // Comes before the deadline check, so that a kill in this very frame can still extend the
    // deadline.
    Watch(scene, *ui);
    if (riding_ && engine::Time::timeAsDouble() > ride_.deadline) {
        const RideFacts facts = RideFacts::For(ride_.level);
        // Held at 0, since the health killed can exceed the expected total. It is worked out
        // before EndRide closes the ride's record.
        const double left = std::max(0.0, facts.ExpectedTotalHealth() - ride_.killedHealth);
        EndRide(*ui, "cut off");
        Fail("the ride of level " + std::to_string(ride_.level) + " brought no kill in time (about " +
             std::to_string(static_cast<int>(left)) + " enemy health left)");
        return false;
    }
    // Rides are exempt because they have their own deadline, checked above; this limit is for
    // getting stuck between them.
    if (!riding_ && phaseFrames_ > kPhaseFrameLimit) {
        Fail(std::string("stuck at '") + PhaseName(static_cast<int>(phase_)) + "' for " +
             std::to_string(kPhaseFrameLimit) + " frames");
        return false;
    }
    // The fail panel overrides whatever phase is running. Failed is excluded so that its wait is
    // not restarted every frame, and Settle so that a fresh start is not interrupted.
    if (Active(ui->levelFailPanel) && phase_ != Phase::Failed && phase_ != Phase::Settle) {
        ReleaseStick();
        Advance(Phase::Failed, 40);
    }
    // A ride that starts under the bot (the start zone filled while it stood there) is a ride:
    // say so instead of carrying on as if it were still on the floor.
    if (riding_ && FloorPhase()) {
        engine::Log::Info("Level bot, frame " + std::to_string(frame_) +
                          ": the start zone filled under the character; the ride is on");
        ReleaseStick();
        Advance(Phase::Ride, 0);
    }
    // Only decisions pause here; Watch has already run, so nothing that happens during a wait goes
    // uncounted.
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    // Card choice comes before the phases because it can be offered during any of them; a step
    // that handles one does nothing else.
    if (PickCard(*ui)) {
        ReleaseStick();
        return true;
    }
    // One pending frame does not hold the phases back, two or more do, so a queued tap finishes
    // before the next decision.
    if (input_.pendingFrames() > 1) return true;

    switch (phase_) {
        case Phase::Settle:
            // Checked here too, because a restart can be the last thing the goals were missing.
            if (Goals()) {
                phase_ = Phase::Done;
                return false;
            }
            Advance(Phase::TapToStart, 0);
            break;
        case Phase::TapToStart:
            if (ui->levelStarted) {
                Advance(Phase::Floor, 10);
            } else if (Active(ui->tapToStartPanel)) {
                TapUi(*ui->tapToStartPanel);
                wait_ = 10;
            }
            break;
        case Phase::Floor:
            if (!OnFloor(*ui)) break;
            shoppedThisVisit_ = false;
            // Off the start pad at once: standing on it starts the next ride before the shop.
            Advance(ShouldShop(*ui) ? Phase::WalkToShop : Phase::Rest, 0);
            break;
        case Phase::WalkToShop: {
            // The zones come back 2.4 s after a stop; wait for them where the ride left us.
            engine::GameObject* shop = Zone(scene, "ShopArea");
            if (!shop) {
                // The count starts at entry to the phase, so a zone that is merely late is waited
                // for and only a lasting absence fails.
                if (phaseFrames_ > kZoneWaitFrames) Fail("no shop zone on the floor");
                break;
            }
            if (WalkTowards(scene, shop->transform().position())) Advance(Phase::Shop, 0);
            break;
        }
        case Phase::Shop: ShopStep(*ui); break;
        case Phase::Rest: {
            engine::GameObject* start = Zone(scene, "StartLevel");
            if (!start || !start->activeInHierarchy()) {
                if (phaseFrames_ > kZoneWaitFrames) Fail("no start zone on the floor");
                break;
            }
            const glm::vec3 shop =
                Zone(scene, "ShopArea") ? Zone(scene, "ShopArea")->transform().position() : glm::vec3(0);
            if (!WalkTowards(scene, ClearSpot(start->transform().position(), shop))) break;
            stepOffShop_ = false;
            // The character stays on the clear spot until the ride's aftermath is done, so the
            // goals and the shop decision below see the final numbers.
            if (!EndOfRideOver(*ui)) break;
            if (Goals()) {
                phase_ = Phase::Done;
                return false;
            }
            // Level-ups at the stop can pay nothing, but a visit that has not shopped yet may.
            Advance(!shoppedThisVisit_ && ShouldShop(*ui) ? Phase::WalkToShop : Phase::WalkToStart, 0);
            break;
        }
        case Phase::WalkToStart: {
            engine::GameObject* start = Zone(scene, "StartLevel");
            if (!start) {
                Fail("no start zone");
                break;
            }
            if (WalkTowards(scene, start->transform().position())) Advance(Phase::AwaitRide, 0);
            break;
        }
        case Phase::AwaitRide:
            // Nothing steers here: the character stands on the pad until Watch reports the ride,
            // or the frame limit ends the wait.
            if (riding_) Advance(Phase::Ride, 0);
            break;
        case Phase::Ride:
            // Both conditions are needed: the ride is closed and the finishing sequence is over,
            // so the floor is ready to walk on.
            if (!riding_ && !ui->levelFinished) {
                ReleaseStick();
                Advance(Phase::Floor, 30);
                break;
            }
            // When the bot is waiting to die it does not dodge.
            if (!AwaitingDeath()) Dodge(scene);
            break;
        case Phase::Failed:
            // While the scene loads, the old panel may still be there; tapping it again would
            // count a second restart.
            if (ui->isLoading) break;
            if (Goals()) {
                phase_ = Phase::Done;
                return false;
            }
            if (Active(ui->levelFailPanel)) {
                if (engine::Transform* restart = ui->levelFailPanel->transform().Find("Restart")) {
                    TapUi(restart->gameObject());
                    ++restarts_;
                    // If the new scene arrives sooner, the driver change in Step moves to Settle
                    // and replaces the rest of this wait.
                    wait_ = 120;  // the transition covers the screen, then the scene reloads
                } else {
                    Fail("the fail panel has no restart button");
                }
            }
            break;
        case Phase::Done: return false;
    }
    return true;
}

std::string LevelBot::Summary() const {
    std::string s = "level bot: level " + std::to_string(levelReached_) + " reached, ";
    s += std::to_string(rides_) + " ride(s) (" + std::to_string(ridesCleared_) + " cleared), ";
    s += std::to_string(kills_) + " kills, " + std::to_string(coinsEarned_) + " coins, ";
    s += std::to_string(cardsTaken_) + " card(s) taken, " + std::to_string(purchases_) + " purchase(s), ";
    s += std::to_string(deaths_) + " death(s), " + std::to_string(restarts_) + " restart(s), ";
    s += std::to_string(frame_) + " frames";
    // Three endings: a failure gives its reason, a phase other than Done means the caller stopped
    // stepping first, and a finished session adds nothing.
    if (!failure_.empty()) {
        s += " (stopped: " + failure_ + ")";
    } else if (phase_ != Phase::Done) {
        s += std::string(" (stopped: the frame limit came first, at '") + PhaseName(static_cast<int>(phase_)) + "')";
    }
    return s;
}

}  // namespace game::scenes
