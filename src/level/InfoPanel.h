#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A pop-up with a title, a description and a pair of levels, from and to (the card
// collection announces a bought-card level-up with it).
class InfoPanel : public engine::Behaviour {
public:
    struct Info {
        std::string label;
        std::string description;
    };

    bool started = false;
    std::vector<Info> infos;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> levelFromText;
    engine::Ref<engine::Text> levelToText;

    bool ByPassTutorialLimitation() const { return byPassTutorialLimitation; }
    void SetByPassTutorialLimitation(bool value) { byPassTutorialLimitation = value; }

    // The scene's panel, inactive ones included; found again once the old one's scene is gone.
    static InfoPanel* GetInstance();

    // Shows infos[i] with "Level {from}" and "Level {to}". An index without an info is logged
    // and shows nothing.
    void ShowPanel(int i, int from, int to);
    // Hides the pop-up (also bound to its close button).
    void OnTutorialStarted();

    void Start() override { started = true; }
    void OnDestroy() override;

private:
    bool byPassTutorialLimitation = false;
};

}  // namespace game
