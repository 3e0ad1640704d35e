#pragma once

#include "currencies/CurrencyTypes.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Prefab.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace game {
class CurrenciesHandler;
}

namespace game::scenes {

// The authored look of earned currency: the 3D pickup of each currency, the flying icon and the
// two easing curves of the flights.
class CurrencyPickups {
public:
    // Pickups live on their own layer, named "Collectable" by ConfigureCurrencyFlights, so that
    // the character's pickup query finds them and taps on the world pass through them.
    static constexpr int kPickupLayer = 9;
    static constexpr float kIconSize = 96;  // canvas units on the 1080 x 1920 reference canvas

    // The pickup of `type`: a tumbling body (Rigidbody on the root, 2 kg) with a child "Body"
    // that carries the mesh and the BoxCollider. Gems' bodies are tagged "Collectable": the
    // character collects them and hides the root. Coins are gold discs, diamonds cyan
    // octahedra, gems green faceted stones, cubes purple boxes.
    static engine::Prefab PickupTemplate(CurrencyTypes type);
    // The flying icon: a centred 96 x 96 Image that takes no pointer hits (icons fly over
    // buttons); the ledger sets its sprite per flight.
    static engine::Prefab FloatingIconTemplate();
    // Easing of the scatter: overshoots to about 1.1 and settles at 1.
    static engine::AnimationCurve OutBack();
    // Easing of the flight to the counter: slow start, full speed on arrival.
    static engine::AnimationCurve InSine();
};

// Sets `handler` up for pickups and flights: the flying icon and its layer `iconLayer` (a
// full-screen rectangle centred on `canvas`, drawn above the rest of the screen), the cameras,
// the curves, and for every record without one a pickup template and, when it has a counter but
// no icon target, the counter's "Icon" child (or the counter itself) as its target. Call it while
// building the scene, before or after the ledger has started; the pools are made anew.
void ConfigureCurrencyFlights(CurrenciesHandler& handler, engine::Transform& iconLayer, engine::Camera& worldCamera,
                              engine::Canvas& canvas);

}  // namespace game::scenes
