#pragma once

#include <glm/vec2.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// A test world with a 540 x 960 overlay canvas at scale 1 (canvas units are pixels, the canvas
// centre is pixel (270, 480)) and an event system.
struct UiTestScene {
    engine::TestWorld world;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    UiTestScene() {
        engine::GameObject& c = world.scene().CreateGameObject("Canvas");
        c.AddComponent<engine::RectTransform>();
        canvas = &c.AddComponent<engine::Canvas>();
        events = &world.scene().CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    engine::Transform& root() { return canvas->transform(); }

    // A centre-anchored element whose centre is `centre` pixels from the canvas centre.
    engine::RectTransform& Element(const char* name, glm::vec2 centre, glm::vec2 size,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject& go = world.scene().CreateGameObject(name, parent ? parent : &root());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return rt;
    }

    // An element with an Image that takes hits.
    engine::Image& ImageElement(const char* name, glm::vec2 centre, glm::vec2 size,
                                engine::Transform* parent = nullptr) {
        return Element(name, centre, size, parent).gameObject().AddComponent<engine::Image>();
    }

    static glm::vec2 Screen(glm::vec2 fromCentre) { return glm::vec2(270, 480) + fromCentre; }
};
