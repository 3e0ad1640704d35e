#pragma once

namespace engine {
class Transform;
}

namespace game::scenes {

// Builds the Armory's stats shop into `contentArea` (a full-stretch RectTransform of the
// STATS tab, 960 canvas units high): one row per stat with icon, name, description, level,
// from/to effect and a hold-to-buy price button, and the StatsHandler that sells them for
// coins through the scene's currency ledger. Build the ledger first or in the same build.
void BuildStatsShop(engine::Transform& contentArea);

}  // namespace game::scenes
