#pragma once

// The JSON form of a card's saved state, kept out of Card.h so that only the code that writes or
// reads the saved collection (CardsHandler.cpp, and tests that inspect the store) compiles the
// JSON library.
#include "cards/Card.h"
#include "platform/prefs/JsonRecord.h"

namespace Tavik::Cards {

SHAFTFIRE_JSON_RECORD(Card::SaveUnit, id, count, level)

}  // namespace Tavik::Cards
