#include "scenes/shaft/LevelLayers.h"

#include "platform/physics/LayerMask.h"
#include "scenes/kit/CurrencyPickups.h"

namespace game::scenes {

// The gems the character collects are the ledger's pickups: one layer for both.
static_assert(LevelLayers::kCollectable == CurrencyPickups::kPickupLayer);

void NameLevelLayers() {
    engine::LayerMask::SetLayerName(LevelLayers::kEnemy, "Enemy");
    engine::LayerMask::SetLayerName(LevelLayers::kCollectable, "Collectable");
    engine::LayerMask::SetLayerName(LevelLayers::kZone, "Zone");
    engine::LayerMask::SetLayerName(LevelLayers::kWall, "Wall");
    engine::LayerMask::SetLayerName(LevelLayers::kStop, "Stop");
    engine::LayerMask::SetLayerName(LevelLayers::kProjectile, "Projectile");
    engine::LayerMask::SetLayerName(LevelLayers::kCharacter, "Character");
}

}  // namespace game::scenes
