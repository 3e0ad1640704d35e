#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "currencies/CurrencyListener.h"
#include "currencies/CurrencyTypes.h"
#include "helpers/Pool.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRef.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class Collider;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The ledger of the game's currencies: amounts, their on-screen counters, their saved state
// ("Currency_" + the type's member name, as decimal text) and change notifications. One ledger
// is registered per scene; everything reaches it through GetInstance().
//
// It also shows earned currency as things that move: physical pickups that burst out of a world
// point, and flat icons that fly across the screen to the currency's counter and add their share
// when they land (CurrenciesHandlerFlights.cpp). Flights run on real time, so they keep their pace
// while the game is slowed or paused; the pickups' physics runs on game time.
class CurrenciesHandler : public engine::Behaviour {
public:
    // One currency; the list is authored with the scene. Move-only (it owns its pickup pool).
    class Currency {
    public:
        std::string name;
        std::int64_t amount = 0;  // may go negative if a caller spends without checking
        glm::vec3 iconScale{1, 1, 1};
        CurrencyTypes type = CurrencyTypes::Coins;
        engine::Event<> OnChanged;
        engine::Ref<engine::Text> amountText;  // optional on-screen counter
        engine::Ref<engine::Animator> anim;    // the counter's animation, trigger "pop"
        engine::SpriteRef icon;
        engine::Ref<engine::Transform> objParent;  // parent of dropped collectable pickups; none: the scene root
        // The 3D pickup: a Rigidbody on the root with a BoxCollider on it or below it. (The
        // authored name "template" is a C++ keyword.)
        engine::Prefab templateObject;
        engine::Ref<engine::Transform> iconTarget;  // the counter's icon, where flights end
        // This currency's pickups, lent until given back (ReturnPickup, or a landed flight).
        Tavik::Helpers::Pool<engine::Rigidbody> spawnedObjs;

        // Scene start: loads the saved amount and makes `spawnedObjs` from `templateObject`.
        void Init();
        // (Re)makes `spawnedObjs`: not time-driven, busy 80 s (unused while not time-driven).
        void MakePool();
        // A pickup for a new drop: a pickup that was collected (inactive) is reused before a new
        // copy of the template is made. nullptr without a template.
        engine::Rigidbody* Get3DObj();
        // World position of `iconTarget` (the origin without one).
        glm::vec3 GetTargetPos() const;
        // Adds `delta`, refreshes the counter, raises OnChanged, pops the counter if asked,
        // and saves unless `fromStart` (note the order of the two flags).
        void Update(std::int64_t delta, bool playAnim, bool fromStart);
        void Save() const;
        void Load();
        const engine::SpriteRef& Icon() const { return icon; }
    };

    // The registered ledger; with none registered, the first one in the active scene is
    // registered and returned (nullptr if the scene has none).
    static CurrenciesHandler* GetInstance();

    std::vector<Currency> currencies;
    engine::Event<> OnCurrencyChanged;

    // ----- flights (set with the scene; see ConfigureCurrencyFlights in scenes/) -----
    engine::Prefab floatingIcon;                             // template of the flying icon (an Image on its root)
    engine::Ref<engine::Transform> iconLayer;                // where icons fly: a rectangle centred on the canvas
    engine::Ref<engine::Camera> cam;                         // the world camera
    engine::Ref<engine::Camera> canvasCam;                   // the canvas's camera; none for an overlay canvas
    engine::Ref<engine::Canvas> canvas;                      // canvas points are relative to its centre
    engine::AnimationCurve outBack;                          // easing of the 2D scatter, 0..1 over t 0..1
    engine::AnimationCurve inSine;                           // easing of the flight to the counter
    glm::vec3 min3DCurrencyExplosionForce{-150, 150, -150};  // newtons, lower corner of the random push
    glm::vec3 max3DCurrencyExplosionForce{150, 450, 150};    // newtons, upper corner
    // The flying icons: time-driven, busy 1.5 s of game time; flights also give theirs back on
    // landing, and never take an icon that is still flying.
    Tavik::Helpers::Pool<engine::Image> icons;

    // Pickups burst out of `worldPos`, tumble for 1.1 to 1.6 s of real time, then turn into icons
    // that fly to the counter; each adds amount / min(amount, 20) on landing (0 when `isFake`).
    // Nothing happens for an amount of 0 or less.
    void Spawn3DCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 worldPos, bool isFake);
    // min(amount, 20) pickups burst out of `worldPos` under the record's `objParent` and stay until
    // picked up; their colliders open after 0.25 s of game time. They add nothing by themselves.
    void Spawn3DCollectableCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 worldPos, bool isFake);
    // Icons appear over `pos` (an interface point when `isUI`, else a world point), scatter and
    // fly to the counter: min(amount, 20) flights of the share, then one of the remainder (the only
    // one, carrying 0, when `amount` is 0). `isFake` makes every flight carry 0.
    void Spawn2DCurrency(std::int64_t amount, CurrencyTypes type, glm::vec3 pos, bool isUI, bool isFake);
    // A pickup was collected: it is hidden, its GemController switched off, and it goes back to `type`'s pool
    // for the next drop. A body the pool does not hold is only hidden.
    void ReturnPickup(CurrencyTypes type, engine::Rigidbody& pickup);
    // Makes the icon pool and every record's pickup pool from their templates. Scene start does it;
    // call it again after setting the templates on a ledger that has already started.
    void MakePools();

    // Adds `amount` (negative to spend) to `type`. `fromStart` true means "do not save";
    // `playAnim` pops the counter. The record's own notification runs before OnCurrencyChanged,
    // and both see the new amount.
    void UpdateCurrency(std::int64_t amount, CurrencyTypes type, bool fromStart, bool playAnim);
    // Calls `action` after every change of `type`'s amount. Returns the handle that removes it;
    // a listener that captures its owner must be removed when the owner goes.
    CurrencyListener AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> action);
    // Removes a listener added above; false when it was never added or is already gone.
    bool RemoveCurrencyOnChangedAction(CurrencyListener& listener);
    std::int64_t GetAmount(CurrencyTypes type) const;
    // True when `amount` is not above the current amount, compared in single precision.
    bool CanBuy(float amount, CurrencyTypes type) const;
    const engine::SpriteRef* GetCurrencyIcon(CurrencyTypes type) const;
    std::string GetCurrencyName(CurrencyTypes type) const;

    // First record of `type`, or nullptr (logged once per type) when the scene has none.
    Currency* Find(CurrencyTypes type);
    const Currency* Find(CurrencyTypes type) const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One flight: for a 3D flight (`flight3D`) the pickup tumbles first and the icon appears over
    // it (over `startPos`, a world point, if the pickup is gone); a 2D flight's icon appears at the
    // canvas point `startPos` and scatters. Then the icon flies to `targetPos` (a canvas point) and
    // `amount` is added on landing.
    engine::Routine CurrencyMovement(CurrencyTypes type, glm::vec3 targetPos, std::int64_t amount,
                                     engine::Ref<engine::Rigidbody> curr3D, glm::vec3 startPos, bool flight3D);
    // Waits 0.25 s of game time, then enables `mColl`.
    engine::Routine OpenCollider(engine::Ref<engine::Collider> mColl);
public:
    // Makes and drops `count` of the pickups' collider delays before play, so that their
    // coroutine frames wait in the frame pool for a burst of drops (each drop starts one per
    // pickup, and a wave's last kills can stack several drops inside the delay).
    void PrewarmColliderDelays(int count);

private:

    void StartFlight(CurrencyTypes type, glm::vec3 targetPos, std::int64_t amount, engine::Rigidbody* curr3D,
                     glm::vec3 startPos, bool flight3D);
    // A pickup from the record's pool, active at `worldPos`, pushed; nullptr (logged) without one.
    engine::Rigidbody* Launch(Currency& record, glm::vec3 worldPos);
    void Push(engine::Rigidbody& body) const;
    // Hides the tumbling pickup and gives it back; returns where it was (or `fallback`).
    glm::vec3 TurnIntoIcon(CurrencyTypes type, const engine::Ref<engine::Rigidbody>& pickup, glm::vec3 fallback);
    // An icon showing `type`, placed at the canvas point `at`; nullptr (logged once) without one.
    engine::Image* TakeIcon(CurrencyTypes type, glm::vec3 at);
    void Land(const engine::Ref<engine::Image>& icon, CurrencyTypes type, std::int64_t amount);

    // Canvas point over a world point as the world camera sees it.
    glm::vec3 CanvasPointOfWorld(glm::vec3 worldPos) const;
    // Canvas point of an interface element's world position.
    glm::vec3 CanvasPointOfUi(glm::vec3 worldPos) const;
    glm::vec3 TargetOf(const Currency& record) const;
    void WarnOnce(unsigned bit, std::string_view message) const;

    mutable unsigned missingReported_ = 0;  // bit per type already reported missing
    mutable unsigned flightWarnings_ = 0;   // bit per flight set-up fault already reported
};

// Adds 1000 of one currency when its on-screen control is pressed.
class CurrencyAdder : public engine::Behaviour {
public:
    CurrencyTypes currencyType = CurrencyTypes::Coins;
    void AddCurrency();
};

}  // namespace game
