#include "scenes/shaft/PickupPrewarm.h"

#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game::scenes {

namespace {
// Pickups whose collider delay (0.25 s) can run at once: four full drops of 20.
constexpr int kColliderDelaysAtOnce = 80;
}  // namespace

void PickupPrewarm::Start() {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    if (!ledger) {
        engine::Log::Warning("PickupPrewarm: no currency ledger in the scene; pickups will be made during play");
        return;
    }
    for (CurrenciesHandler::Currency& record : ledger->currencies) {
        if (record.type != type) continue;
        std::vector<engine::Rigidbody*> made;
        made.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            if (engine::Rigidbody* pickup = record.Get3DObj()) made.push_back(pickup);
        // An inactive pickup counts as collected: the next drop takes it back.
        for (engine::Rigidbody* pickup : made) pickup->gameObject().SetActive(false);
        // Dropped pickups gather under the record's parent; each drop also waits out its
        // collider delay in a routine of the ledger's.
        if (engine::Transform* parent = record.objParent.get())
            parent->ReserveChildren(static_cast<std::size_t>(parent->childCount() + count));
        ledger->PrewarmColliderDelays(kColliderDelaysAtOnce);
        return;
    }
}

}  // namespace game::scenes
