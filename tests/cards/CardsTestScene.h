#pragma once

#include <string>

#include "cards/CardBehaviour.h"
#include "cards/CardPanel.h"
#include "cards/CardRevealStage.h"
#include "cards/CardsHandler.h"
#include "currencies/CurrenciesHandler.h"
#include "level/InfoPanel.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/armory/ArmoryCards.h"
#include "scenes/kit/UiKit.h"

// The Armory's cards page on its own: a 1080 x 1920 reference canvas on the 540 x 960 test
// screen, an event system, a ledger with coins and diamonds, a 1032 x 960 content area and an
// overlay, then game::scenes::BuildCardsScreen. Start has not run yet: tweak the handler
// first, then Step().
struct CardsTestScene {
    engine::TestWorld world;
    Tavik::Cards::CardsHandler* handler = nullptr;
    game::CurrenciesHandler* ledger = nullptr;

    CardsTestScene() {
        Tavik::Cards::CardsHandler::IsEquipping = false;
        Build();
    }

    void Build() {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.SetLayer(5);
        canvas.AddComponent<engine::RectTransform>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.matchWidthOrHeight = 0.5f;
        canvas.AddComponent<engine::Canvas>();
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<game::CurrenciesHandler>();
        for (game::CurrencyTypes t : {game::CurrencyTypes::Coins, game::CurrencyTypes::Diamond}) {
            game::CurrenciesHandler::Currency c;
            c.type = t;
            c.name = std::string(game::ToString(t));
            ledger->currencies.push_back(std::move(c));
        }
        engine::GameObject& page = game::scenes::UiKit::Element(canvas.transform(), "CardsPage");
        game::scenes::UiKit::Place(page, {0, 0}, {1, 0}, {0.5f, 0}, {0, 54}, {-48, 960});
        engine::GameObject& overlay = game::scenes::UiKit::Element(canvas.transform(), "Overlay");
        game::scenes::UiKit::Fill(overlay);
        game::scenes::BuildCardsScreen(page.transform(), overlay.transform());
        scene.EndBuild();
        handler = scene.FindObjectOfType<Tavik::Cards::CardsHandler>();
    }

    // Destroys every object and builds the page again, so everything re-reads the store.
    void Rebuild() {
        for (engine::GameObject* root : world.scene().GetRootGameObjects()) world.scene().Destroy(*root);
        world.Step();
        Tavik::Cards::CardsHandler::IsEquipping = false;
        Build();
        world.Step();
    }

    void GiveDiamonds(std::int64_t amount) {
        ledger->UpdateCurrency(amount, game::CurrencyTypes::Diamond, false, false);
    }

    engine::GameObject* Find(const std::string& name) const { return world_scene().Find(name); }
    engine::Scene& world_scene() const { return const_cast<engine::TestWorld&>(world).scene(); }

    // The first object called `name` below `parentName`, active or not.
    engine::Transform* Child(const std::string& parentName, const std::string& name) const {
        for (engine::GameObject* root : world_scene().GetRootGameObjects())
            if (engine::Transform* parent =
                    root->name() == parentName ? &root->transform() : root->transform().Find(parentName))
                return parent->Find(name);
        return nullptr;
    }

    // Taps the centre of an element through scripted input and the event system.
    void Tap(const engine::Transform& target) {
        const auto* rt = target.GetComponent<engine::RectTransform>();
        world.input().Tap(rt->ScreenRect().center());
        world.Step(3);
    }

    Tavik::Cards::CardPanel& panel() const { return *Tavik::Cards::CardPanel::GetInstance(); }

    // Lets the reveal start, then taps its large card once for every card it shows one by one,
    // until the summary offers COLLECT (`afterEachTap` runs after every tap); false when it never
    // did within 40 taps.
    template <class F>
    bool TapThroughReveal(F afterEachTap) {
        world.StepSeconds(0.2f);
        Tavik::Cards::CardRevealStage* stage = handler->revealStage.get();
        for (int taps = 0; taps < 40; ++taps) {
            if (handler->boughtCardButton->activeInHierarchy()) return true;
            if (!stage || !stage->waiting()) {
                world.Step();
                continue;
            }
            Tap(stage->transform());
            afterEachTap();
        }
        return handler->boughtCardButton->activeInHierarchy();
    }
    bool TapThroughReveal() {
        return TapThroughReveal([] {});
    }
};
