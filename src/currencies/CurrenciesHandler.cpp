#include "currencies/CurrenciesHandler.h"

#include <string>

#include "currencies/GemController.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Transform.h"

#include "helpers/NumberExtensions.h"
#include "helpers/SaturatingMath.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kPickupBusySeconds = 80;  // game time; unused, the pickup pools are not time-driven
constexpr float kIconBusySeconds = 1.5f;  // game time; covers a whole flight at normal speed

std::string SavedName(CurrencyTypes type) { return std::string(ToString(type)); }

// A lent pickup that has been hidden was collected (or has turned into its icon): it is free
// again. This keeps drops from making new copies for ever when a collector only hides the gem.
void ReclaimCollected(Tavik::Helpers::Pool<engine::Rigidbody>& pool) {
    const auto& items = pool.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Rigidbody* body = items[i].value.get();
        if (!items[i].isInUse || !body || body->gameObject().activeSelf()) continue;
        GemController::Stop(body->gameObject());
        pool.SetObjectAvailable(body);
    }
}

}  // namespace

// ----- Currency -----

void CurrenciesHandler::Currency::Init() {
    Load();
    MakePool();
}

void CurrenciesHandler::Currency::MakePool() {
    spawnedObjs = Tavik::Helpers::Pool<engine::Rigidbody>(templateObject, false, kPickupBusySeconds);
}

engine::Rigidbody* CurrenciesHandler::Currency::Get3DObj() {
    ReclaimCollected(spawnedObjs);
    return spawnedObjs.GetAvailableObject();
}

glm::vec3 CurrenciesHandler::Currency::GetTargetPos() const {
    const engine::Transform* target = iconTarget.get();
    return target ? target->position() : glm::vec3(0);
}

void CurrenciesHandler::Currency::Load() { amount = SaveLoadManager::GetCurrency(SavedName(type)); }

void CurrenciesHandler::Currency::Save() const { SaveLoadManager::SetCurrency(SavedName(type), amount); }

void CurrenciesHandler::Currency::Update(std::int64_t delta, bool playAnim, bool fromStart) {
    // Saturated: a saved balance near the top of int64 must not wrap to a debt on the next pickup.
    amount = Tavik::Helpers::SaturatingAdd(amount, delta);
    if (engine::Text* text = amountText.get()) text->SetText(Tavik::Helpers::NumberExtensions::ToUnitString(amount));
    OnChanged.Invoke();
    if (playAnim)
        if (engine::Animator* animator = anim.get()) animator->SetTrigger("pop");
    if (!fromStart) Save();
}

// ----- ledger -----

CurrenciesHandler* CurrenciesHandler::GetInstance() { return engine::SceneInstance<CurrenciesHandler>::Get(); }

void CurrenciesHandler::Awake() {
    CurrenciesHandler* older = engine::SceneInstance<CurrenciesHandler>::Claim(*this);
    if (older && older != this) engine::Destroy(older);  // a newer ledger replaces the older one
    for (Currency& c : currencies) {
        c.Init();
        UpdateCurrency(0, c.type, true, false);  // shows the loaded amount, saves nothing
    }
    icons = Tavik::Helpers::Pool<engine::Image>(floatingIcon, true, kIconBusySeconds);
}

void CurrenciesHandler::MakePools() {
    for (Currency& c : currencies) c.MakePool();
    icons = Tavik::Helpers::Pool<engine::Image>(floatingIcon, true, kIconBusySeconds);
}

void CurrenciesHandler::OnDisable() {
    // Deactivating (or destroying) the ledger's object ends the flights; their icons would
    // otherwise hang on the screen. Disabling only the component lets the flights go on.
    if (gameObject().activeInHierarchy() && !isDestroyed()) return;
    for (const auto& item : icons.items())
        if (engine::Image* icon = item.value.get()) icon->gameObject().SetActive(false);
}

void CurrenciesHandler::OnDestroy() { engine::SceneInstance<CurrenciesHandler>::Release(*this); }

CurrenciesHandler::Currency* CurrenciesHandler::Find(CurrencyTypes type) {
    return const_cast<Currency*>(static_cast<const CurrenciesHandler*>(this)->Find(type));
}

const CurrenciesHandler::Currency* CurrenciesHandler::Find(CurrencyTypes type) const {
    for (const Currency& c : currencies)
        if (c.type == type) return &c;
    const unsigned bit = 1u << (static_cast<unsigned>(type) & 31u);
    if (!(missingReported_ & bit)) {
        missingReported_ |= bit;
        engine::Log::Warning("The currency ledger has no record for " + SavedName(type) +
                             "; it reads as 0 and changes to it are ignored.");
    }
    return nullptr;
}

void CurrenciesHandler::UpdateCurrency(std::int64_t amount, CurrencyTypes type, bool fromStart, bool playAnim) {
    if (Currency* c = Find(type)) c->Update(amount, playAnim, fromStart);
    OnCurrencyChanged.Invoke();
}

CurrencyListener CurrenciesHandler::AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> action) {
    CurrencyListener listener;
    listener.type = type;
    if (Currency* c = Find(type)) {
        listener.id = c->OnChanged.AddListener(std::move(action));
        listener.added = true;
    }
    return listener;
}

bool CurrenciesHandler::RemoveCurrencyOnChangedAction(CurrencyListener& listener) {
    if (!listener.added) return false;
    listener.added = false;
    Currency* c = Find(listener.type);
    return c && c->OnChanged.RemoveListener(listener.id);
}

std::int64_t CurrenciesHandler::GetAmount(CurrencyTypes type) const {
    const Currency* c = Find(type);
    return c ? c->amount : 0;
}

bool CurrenciesHandler::CanBuy(float amount, CurrencyTypes type) const {
    return amount <= static_cast<float>(GetAmount(type));
}

const engine::SpriteRef* CurrenciesHandler::GetCurrencyIcon(CurrencyTypes type) const {
    const Currency* c = Find(type);
    return c ? &c->icon : nullptr;
}

std::string CurrenciesHandler::GetCurrencyName(CurrencyTypes type) const {
    const Currency* c = Find(type);
    return c ? c->name : std::string();
}

void CurrencyAdder::AddCurrency() {
    if (CurrenciesHandler* ledger = CurrenciesHandler::GetInstance())
        ledger->UpdateCurrency(1000, currencyType, false, false);
    else
        engine::Log::Warning("CurrencyAdder: there is no currency ledger in this scene.");
}

}  // namespace game
