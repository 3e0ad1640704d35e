#pragma once

#include "currencies/CurrencyTypes.h"
#include "platform/core/Component.h"

namespace game::scenes {

// Makes the ledger's 3D pickups of one currency before play: the pickup pool grows on demand,
// and a ride's kills drop hundreds of gems that lie on the floor until the ride ends, so without
// this the first busy ride would build pickups (and allocate) in the middle of the fight. Also
// makes room for them under their parent and warms the routines a drop starts. Runs once at
// scene start, after the ledger (create it after the heads-up display).
class PickupPrewarm : public engine::Behaviour {
public:
    CurrencyTypes type = CurrencyTypes::Gem;
    int count = 0;  // pickups made and handed back at once

    void Start() override;
};

}  // namespace game::scenes
