#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "currencies/CurrenciesHandler.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/CurrencyPickups.h"

// A screen like the game's: a world camera at (0, 0, -10) looking at the origin, an overlay
// canvas scaled from 1080 x 1920 (the test screen is 540 x 960, so the scale is 0.5 and canvas
// points run over ±540 x ±960), a counter per currency whose "Icon" sits at the canvas point
// kCounterIcon, an icon layer on top, a parent for dropped gems, and the authored pickups and
// flights. Landings are recorded per currency with the real time at which they happened.
class FlightTestScene {
public:
    static constexpr glm::vec2 kCounterIcon{-440, 885};  // canvas units from the centre

    struct Landing {
        double realTime;
        std::int64_t amount;
    };

    engine::TestWorld world;
    game::CurrenciesHandler* ledger = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Transform* layer = nullptr;
    engine::Transform* gems = nullptr;
    std::vector<Landing> landings[4];

    explicit FlightTestScene(bool configure = true, std::uint32_t seed = 12345) : world(seed) {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.transform().SetPosition({0, 0, -10});

        engine::GameObject& canvasObject = scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<engine::RectTransform>();
        auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.matchWidthOrHeight = 0.5f;
        canvas = &canvasObject.AddComponent<engine::Canvas>();

        gems = &scene.CreateGameObject("Gems").transform();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<game::CurrenciesHandler>();
        for (int t = 0; t < 4; ++t) ledger->currencies.push_back(Record(static_cast<game::CurrencyTypes>(t)));
        ledger->Find(game::CurrencyTypes::Gem)->objParent = engine::Ref<engine::Transform>(gems);

        engine::GameObject& layerObject = Element("IconLayer", canvas->transform());
        layerObject.GetComponent<engine::RectTransform>()->Stretch();
        layer = &layerObject.transform();
        if (configure) game::scenes::ConfigureCurrencyFlights(*ledger, *layer, *camera, *canvas);
        scene.EndBuild();

        for (int t = 0; t < 4; ++t) {
            const auto type = static_cast<game::CurrencyTypes>(t);
            ledger->AddCurrencyOnChangedAction(type, [this, type, last = std::int64_t{0}]() mutable {
                const std::int64_t now = ledger->GetAmount(type);
                landings[static_cast<int>(type)].push_back({engine::Time::unscaledTimeAsDouble(), now - last});
                last = now;
            });
        }
    }

    std::vector<Landing>& LandingsOf(game::CurrencyTypes type) { return landings[static_cast<int>(type)]; }

    std::vector<std::int64_t> SortedAmounts(game::CurrencyTypes type) {
        std::vector<std::int64_t> out;
        for (const Landing& l : LandingsOf(type)) out.push_back(l.amount);
        std::sort(out.begin(), out.end());
        return out;
    }

    // The flying icons now on the screen.
    std::vector<engine::Image*> ActiveIcons() const {
        std::vector<engine::Image*> out;
        for (const auto& item : ledger->icons.items())
            if (engine::Image* icon = item.value.get())
                if (icon->gameObject().activeSelf()) out.push_back(icon);
        return out;
    }

    // Pickups of `type` lent out and visible.
    std::vector<engine::Rigidbody*> ActivePickups(game::CurrencyTypes type) const {
        std::vector<engine::Rigidbody*> out;
        for (const auto& item : ledger->Find(type)->spawnedObjs.items())
            if (engine::Rigidbody* body = item.value.get())
                if (body->gameObject().activeSelf()) out.push_back(body);
        return out;
    }

private:
    engine::GameObject& Element(const std::string& name, engine::Transform& parent) {
        engine::GameObject& e = world.scene().CreateGameObject(name, &parent);
        e.AddComponent<engine::RectTransform>();
        return e;
    }

    // A counter in the top-left corner: its icon at kCounterIcon, its amount beside it.
    game::CurrenciesHandler::Currency Record(game::CurrencyTypes type) {
        engine::GameObject& counter = Element(std::string(game::ToString(type)) + "Counter", canvas->transform());
        auto* rect = counter.GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetSizeDelta({200, 80});
        rect->SetAnchoredPosition({kCounterIcon.x + 540, kCounterIcon.y - 960});
        Element("Icon", counter.transform()).AddComponent<engine::Image>();
        engine::GameObject& amount = Element("Amount", counter.transform());
        amount.transform().SetLocalPosition({80, 0, 0});

        game::CurrenciesHandler::Currency record;
        record.type = type;
        record.name = std::string(game::ToString(type));
        record.icon = engine::SpriteRef("coin");
        record.amountText = engine::Ref<engine::Text>(&amount.AddComponent<engine::Text>());
        return record;
    }
};
