#pragma once

namespace engine {
class Transform;
}

namespace game::scenes {

// The CARDS page of the Armory: equip slots, pack level, the two packs, the collection scroll
// view, and (on `overlayLayer`) the bought-cards reveal, the card panel and the info panel,
// with the CardsHandler, CardPanel and InfoPanel that drive them. `contentArea` is the page's
// full-stretch content RectTransform (1032 x 960 canvas units on the reference canvas).
void BuildCardsScreen(engine::Transform& contentArea, engine::Transform& overlayLayer);

}  // namespace game::scenes
