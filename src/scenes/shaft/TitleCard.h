#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// What a window shows while the first scene is built: the shaft's title over its colour, drawn
// once before anything else so that a player never looks at a black window. `sceneIndex` picks
// the shaft's look (a non-level index shows the first shaft's).
void BuildTitleCard(engine::Scene& scene, int sceneIndex);

}  // namespace game::scenes
