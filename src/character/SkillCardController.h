#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SkillCardPanel;

// One card view on the level-up panel: title, description, "Level n", stars and icon; its
// button (bound to ClickEvent in the scene) takes the card.
class SkillCardController : public engine::Behaviour {
public:
    static constexpr int kDoubleShotCard = 0;
    static constexpr int kDiagonalCard = 1;
    static constexpr int kBaseInterval = 10;  // shots, as the counted skills are configured

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> explanation;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::GameObject> Icons;  // one child per skill slot
    engine::Ref<engine::GameObject> StarP;  // five stars; each star's first child is lit
    engine::Ref<SkillCardPanel> spawner;
    engine::Ref<engine::Button> controllerButton;
    int cardIndex = 0;
    int currentLevel = 0;

    void SetCard(int index, std::string_view titlevalue, std::string_view explanationvalue, int level,
                 SkillCardPanel& spawner);
    // Takes the card (once per panel): lights the next star, makes the button inert, starts
    // the panel's ClickedCard routine on this view and fires "pop".
    void ClickEvent();
    // The text a card shows as its description.
    static std::string Description(int index, std::string_view explanationvalue, int level);

    void Start() override;

private:
    void LightStars(int count);
    void ShowIcon(int index);
};

}  // namespace game
