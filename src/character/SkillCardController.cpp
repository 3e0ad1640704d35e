#include "character/SkillCardController.h"

#include <string>

#include "character/SkillCardPanel.h"

namespace game {
void SkillCardController::SetCard(int, std::string_view, std::string_view, int, SkillCardPanel&) {}
void SkillCardController::ClickEvent() {}
std::string SkillCardController::Description(int, std::string_view e, int) { return std::string(e); }
void SkillCardController::Start() {}
void SkillCardController::LightStars(int) {}
void SkillCardController::ShowIcon(int) {}
}  // namespace game
