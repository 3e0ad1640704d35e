// The currency ledger's pickups and flights: physical pickups that burst out of a world point,
// and icons that fly to the currency's counter and add their share when they land.
#include <algorithm>
#include <string>
#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "currencies/GemController.h"
#include "helpers/VectorExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {

using Tavik::Helpers::VectorExtensions;

constexpr std::int64_t kMaxObjects = 20;        // pickups or flights per call
constexpr float kTorque = 200;                  // newton-metres, times a random point in the unit ball
constexpr float kTumbleSeconds = 0.85f;         // real time, plus 0.25..0.75, before a pickup turns into its icon
constexpr float kScatterRadius = 500;           // canvas units around the layer's centre
constexpr float kScatterRate = 3;               // 1/s of real time: the scatter takes a third of a second
constexpr float kFlightRate = 2;                // 1/s of real time: the flight to the counter takes half a second
constexpr float kColliderDelaySeconds = 0.25f;  // game time before a dropped gem can be picked up

// Bits of CurrenciesHandler::flightWarnings_, so that a badly set-up scene logs each fault once.
enum FlightWarning : unsigned {
    kNoCanvas = 1u << 0,
    kNoIcon = 1u << 1,
    kNoTemplate = 1u << 2,
    kNoTarget = 1u << 3,
    kInactive = 1u << 4,
};

std::int64_t ObjectCount(std::int64_t amount) { return std::min(amount, kMaxObjects); }

}  // namespace

// ----- the three spawns -----

void CurrenciesHandler::Spawn3DCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 worldPos, bool isFake) {
    if (amount <= 0) return;
    Currency* record = Find(type);
    if (!record) return;
    const std::int64_t n = ObjectCount(amount);
    const std::int64_t share = amount / n;
    // Callers pass amounts that n divides; should one not, the last flight carries the rest, so
    // what was earned is what reaches the ledger.
    const std::int64_t rest = amount - n * share;
    const glm::vec3 target = TargetOf(*record);
    for (std::int64_t i = 0; i < n; ++i) {
        engine::Rigidbody* pickup = Launch(*record, worldPos);
        const std::int64_t carried = isFake ? 0 : share + (i == n - 1 ? rest : 0);
        StartFlight(type, target, carried, pickup, worldPos, true);
    }
}

void CurrenciesHandler::Spawn3DCollectableCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 worldPos,
                                                   bool /*isFake: the character's pickup credits each gem*/) {
    if (amount <= 0) return;
    Currency* record = Find(type);
    if (!record) return;
    const std::int64_t n = ObjectCount(amount);
    for (std::int64_t i = 0; i < n; ++i) {
        engine::Rigidbody* pickup = Launch(*record, worldPos);
        if (!pickup) return;  // no template: logged, and nothing to drop
        engine::BoxCollider* box = pickup->GetComponentInChildren<engine::BoxCollider>(true);
        if (box) box->SetEnabled(false);
        pickup->transform().SetParent(record->objParent.get(), true);
        if (box) StartCoroutine(OpenCollider(engine::Ref<engine::Collider>(box)));
    }
}

void CurrenciesHandler::Spawn2DCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 pos, bool isUI,
                                        bool isFake) {
    Currency* record = Find(type);
    if (!record) return;
    const std::int64_t n = amount > 0 ? ObjectCount(amount) : 0;
    const std::int64_t share = n > 0 ? amount / n : 0;
    const std::int64_t rest = n > 0 ? amount - n * share : 0;
    const glm::vec3 target = TargetOf(*record);
    const glm::vec3 start = isUI ? CanvasPointOfUi(pos) : CanvasPointOfWorld(pos);
    for (std::int64_t i = 0; i < n; ++i) StartFlight(type, target, isFake ? 0 : share, nullptr, start, false);
    StartFlight(type, target, isFake ? 0 : rest, nullptr, start, false);  // with amount 0, the only flight
}

void CurrenciesHandler::ReturnPickup(CurrencyTypes type, engine::Rigidbody& pickup) {
    pickup.gameObject().SetActive(false);
    // A gem pulled to the character must not pull its next drop too.
    GemController::Stop(pickup.gameObject());
    if (Currency* record = Find(type)) record->spawnedObjs.SetObjectAvailable(&pickup);
}

// ----- pickups -----

engine::Rigidbody* CurrenciesHandler::Launch(Currency& record, glm::vec3 worldPos) {
    engine::Rigidbody* body = record.Get3DObj();
    if (!body) {
        WarnOnce(kNoTemplate, "The currency " + record.name +
                                  " has no pickup template: its drops show no pickups (flights still pay).");
        return nullptr;
    }
    body->gameObject().SetActive(true);
    body->transform().SetPosition(worldPos);
    Push(*body);
    return body;
}

void CurrenciesHandler::Push(engine::Rigidbody& body) const {
    body.SetVelocity(glm::vec3(0));
    body.SetAngularVelocity(glm::vec3(0));
    body.AddForce(VectorExtensions::GetRandomBetween(min3DCurrencyExplosionForce, max3DCurrencyExplosionForce));
    body.AddTorque(engine::Random::insideUnitSphere() * kTorque);
}

void CurrenciesHandler::PrewarmColliderDelays(int count) {
    std::vector<engine::Routine> unstarted;  // a routine that never ran gives its frame back
    unstarted.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) unstarted.push_back(OpenCollider(engine::Ref<engine::Collider>()));
}

engine::Routine CurrenciesHandler::OpenCollider(engine::Ref<engine::Collider> mColl) {
    co_await engine::WaitForSeconds{kColliderDelaySeconds};
    if (engine::Collider* collider = mColl.get()) collider->SetEnabled(true);
}

glm::vec3 CurrenciesHandler::TurnIntoIcon(CurrencyTypes type, const engine::Ref<engine::Rigidbody>& pickup,
                                          glm::vec3 fallback) {
    engine::Rigidbody* body = pickup.get();
    if (!body) return fallback;
    const glm::vec3 where = body->transform().position();
    body->gameObject().SetActive(false);
    // The pickup's part is over: the next drop may use it while this icon flies.
    if (Currency* record = Find(type)) record->spawnedObjs.SetObjectAvailable(body);
    return where;
}

// ----- flights -----

void CurrenciesHandler::StartFlight(CurrencyTypes type, glm::vec3 targetPos, std::int64_t amount,
                                    engine::Rigidbody* curr3D, glm::vec3 startPos, bool flight3D) {
    if (!gameObject().activeInHierarchy()) {
        // Routines cannot run on an inactive object; the amount is still owed.
        WarnOnce(kInactive,
                 "The currency ledger is inactive: its flights are skipped and their amounts added at once.");
        if (curr3D) ReturnPickup(type, *curr3D);
        UpdateCurrency(amount, type, false, false);
        return;
    }
    StartCoroutine(
        CurrencyMovement(type, targetPos, amount, engine::Ref<engine::Rigidbody>(curr3D), startPos, flight3D));
}

engine::Routine CurrenciesHandler::CurrencyMovement(CurrencyTypes type, glm::vec3 targetPos, std::int64_t amount,
                                                    engine::Ref<engine::Rigidbody> curr3D, glm::vec3 startPos,
                                                    bool flight3D) {
    glm::vec3 at = startPos;  // the icon's canvas point, kept even when there is no icon to move
    if (flight3D) {
        co_await engine::WaitForSecondsRealtime{kTumbleSeconds + engine::Random::Range(0.25f, 0.75f)};
        at = CanvasPointOfWorld(TurnIntoIcon(type, curr3D, startPos));
    }
    const engine::Ref<engine::Image> icon(TakeIcon(type, at));

    if (!flight3D) {
        // Scatter around the layer's centre, whatever the start.
        const glm::vec3 from = at;
        const glm::vec3 goal(engine::Random::insideUnitCircle() * kScatterRadius, 0);
        for (float t = 0; t < 1;) {
            t += engine::Time::unscaledDeltaTime() * kScatterRate;
            at = from + (goal - from) * outBack.Evaluate(t);
            if (engine::Image* image = icon.get()) image->transform().SetLocalPosition(at);
            co_await engine::NextFrame{};
        }
        co_await engine::WaitForSecondsRealtime{engine::Random::Range(0.1f, 0.45f)};
    }

    const glm::vec3 from = at;
    for (float t = 0; t < 1;) {
        t += engine::Time::unscaledDeltaTime() * kFlightRate;
        at = from + (targetPos - from) * inSine.Evaluate(t);
        if (engine::Image* image = icon.get()) image->transform().SetLocalPosition(at);
        co_await engine::NextFrame{};
    }
    Land(icon, type, amount);
}

engine::Image* CurrenciesHandler::TakeIcon(CurrencyTypes type, glm::vec3 at) {
    engine::Transform* layer = iconLayer.get();
    if (!layer) {
        WarnOnce(kNoIcon, "The currency ledger has no icon layer: flights pay without showing an icon.");
        return nullptr;
    }
    engine::Image* icon = nullptr;
    // The time-out may lend an icon that is still flying when the game runs fast (at time scale 3,
    // 1.5 s of game time pass in half a second of real time). A flying icon is active under the
    // layer; a fresh copy is not under it yet, a landed one is inactive. Each refused icon is
    // marked busy again, so the pool moves on to the next one or makes a new copy.
    for (std::size_t tries = icons.items().size() + 1; tries > 0 && !icon; --tries) {
        icon = icons.GetAvailableObject();
        if (!icon) break;
        if (icon->gameObject().activeSelf() && icon->transform().parent() == layer) icon = nullptr;
    }
    if (!icon) {
        WarnOnce(kNoIcon, "The currency ledger has no floating icon template: flights pay without showing an icon.");
        return nullptr;
    }
    const Currency* record = Find(type);
    if (record) icon->SetSprite(record->icon);
    icon->gameObject().SetActive(true);
    icon->transform().SetParent(layer, false);
    icon->transform().SetLocalScale(record ? record->iconScale : glm::vec3(1));
    icon->transform().SetLocalPosition(at);
    return icon;
}

void CurrenciesHandler::Land(const engine::Ref<engine::Image>& icon, CurrencyTypes type, std::int64_t amount) {
    if (engine::Image* image = icon.get()) {
        image->gameObject().SetActive(false);
        icons.SetObjectAvailable(image);
    }
    UpdateCurrency(amount, type, false, false);
}

// ----- canvas points -----

glm::vec3 CurrenciesHandler::CanvasPointOfWorld(glm::vec3 worldPos) const {
    const engine::Canvas* target = canvas.get();
    if (!target) {
        WarnOnce(kNoCanvas, "The currency ledger has no canvas: its icons fly from and to the screen's centre.");
        return glm::vec3(0);
    }
    return VectorExtensions::WorldToCanvasPoint(worldPos, *target, cam.get());
}

glm::vec3 CurrenciesHandler::CanvasPointOfUi(glm::vec3 worldPos) const {
    const engine::Canvas* target = canvas.get();
    if (!target) {
        WarnOnce(kNoCanvas, "The currency ledger has no canvas: its icons fly from and to the screen's centre.");
        return glm::vec3(0);
    }
    if (const engine::Camera* camera = canvasCam.get())
        return VectorExtensions::WorldToCanvasPoint(worldPos, *target, camera);
    // An overlay canvas has no camera: its world units are screen pixels.
    const glm::vec2 pixels = target->pixelSize();
    if (pixels.x <= 0 || pixels.y <= 0) return glm::vec3(0);
    const glm::vec2 screen = target->WorldToScreenPoint(worldPos);
    return VectorExtensions::ViewPortToCanvasPoint(glm::vec3(screen / pixels, 0), *target);
}

glm::vec3 CurrenciesHandler::TargetOf(const Currency& record) const {
    if (!record.iconTarget) {
        WarnOnce(kNoTarget,
                 "The currency " + record.name + " has no icon target: its icons fly to the screen's centre.");
        return glm::vec3(0);
    }
    return CanvasPointOfUi(record.GetTargetPos());
}

void CurrenciesHandler::WarnOnce(unsigned bit, std::string_view message) const {
    if (flightWarnings_ & bit) return;
    flightWarnings_ |= bit;
    engine::Log::Warning(message);
}

}  // namespace game
