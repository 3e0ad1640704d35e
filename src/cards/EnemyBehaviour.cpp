/*
 * Takes damage off a training target and, when its hit points run out, refills them and pays out
 * diamonds through the currency ledger.
 */
#include "cards/EnemyBehaviour.h"

#include "currencies/CurrenciesHandler.h"
#include "helpers/NumberExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Tavik::Cards {

void EnemyBehaviour::TakeDamage(float damage) {
    engine::Log::Info("Training target took " + Helpers::NumberExtensions::ToUnitString(damage) + " damage");
    hp -= damage;
    onDamaged.Invoke(damage);
    if (hp <= 0) Die();
}

void EnemyBehaviour::Die() {
    // Refilled before onDied is invoked, so its listeners find full hit points; a hit of 12 on 5
    // left carries nothing over.
    hp = maxHp;
    onDied.Invoke();
    game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
    if (!ledger) {
        engine::Log::Warning("EnemyBehaviour: no currency ledger; the diamonds are not paid.");
        return;
    }
    ledger->Spawn3DCurrency(kDiamondsPerDeath, game::CurrencyTypes::Diamond,
                            transform().position() + glm::vec3(0, 1, 0), false);
}

}  // namespace Tavik::Cards
