#pragma once

#include <memory>

namespace Tavik::Cards {
class CardDB;
}

namespace game::scenes {

// The Armory's authored card database ("Armory"): 25 equipment cards from most common to
// rarest. Each call builds a fresh database, so a rebuilt scene starts from the saved state.
std::shared_ptr<Tavik::Cards::CardDB> BuildArmoryCardDatabase();

}  // namespace game::scenes
