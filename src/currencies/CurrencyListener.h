#pragma once

#include "currencies/CurrencyTypes.h"

namespace game {

// A listener on one currency record of the ledger, as AddCurrencyOnChangedAction returns it.
// Give it back to RemoveCurrencyOnChangedAction when its owner goes (OnDestroy); a default one,
// or one the ledger could not add (no record of `type`), removes nothing.
struct CurrencyListener {
    CurrencyTypes type = CurrencyTypes::Coins;
    int id = 0;          // the record's event listener id
    bool added = false;  // false when the ledger had no record of `type`
};

}  // namespace game
