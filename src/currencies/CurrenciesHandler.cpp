#include "currencies/CurrenciesHandler.h"

#include <string>

#include "helpers/NumberExtensions.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
std::string SavedName(CurrencyTypes type) { return std::string(ToString(type)); }
}  // namespace

// ----- Currency -----

void CurrenciesHandler::Currency::Init() { Load(); }

void CurrenciesHandler::Currency::Load() { amount = SaveLoadManager::GetCurrency(SavedName(type)); }

void CurrenciesHandler::Currency::Save() const { SaveLoadManager::SetCurrency(SavedName(type), amount); }

void CurrenciesHandler::Currency::Update(std::int64_t delta, bool playAnim, bool fromStart) {
    amount += delta;
    if (engine::Text* text = amountText.get()) text->SetText(Tavik::Helpers::NumberExtensions::ToUnitString(amount));
    OnChanged.Invoke();
    if (playAnim)
        if (engine::Animator* animator = anim.get()) animator->SetTrigger("pop");
    if (!fromStart) Save();
}

// ----- ledger -----

engine::Ref<CurrenciesHandler>& CurrenciesHandler::Instance() {
    static engine::Ref<CurrenciesHandler> instance;
    return instance;
}

CurrenciesHandler* CurrenciesHandler::GetInstance() {
    if (CurrenciesHandler* registered = Instance().get()) return registered;
    engine::Scene* scene = engine::Scene::Active();
    CurrenciesHandler* found = scene ? scene->FindObjectOfType<CurrenciesHandler>() : nullptr;
    Instance() = engine::Ref<CurrenciesHandler>(found);
    return found;
}

void CurrenciesHandler::Awake() {
    CurrenciesHandler* older = Instance().get();
    if (older && older != this) engine::Destroy(older);  // a newer ledger replaces the older one
    Instance() = engine::Ref<CurrenciesHandler>(this);
    for (Currency& c : currencies) {
        c.Init();
        UpdateCurrency(0, c.type, true, false);  // shows the loaded amount, saves nothing
    }
}

void CurrenciesHandler::OnDestroy() {
    if (Instance().get() == this) Instance().Reset();
}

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

void CurrenciesHandler::AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> action) {
    if (Currency* c = Find(type)) c->OnChanged.AddListener(std::move(action));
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
