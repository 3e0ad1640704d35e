#include "character/SkillCardPanel.h"

namespace game {
void SkillCardPanel::SpawnCards() {}
engine::Routine SkillCardPanel::ClickedCard(int) { co_return; }
void SkillCardPanel::ClosePanel() {}
bool SkillCardPanel::TryTakeCard() { return false; }
void SkillCardPanel::Start() {}
void SkillCardPanel::TakeReferences() {}
int SkillCardPanel::EligibleCount() const { return 0; }
int SkillCardPanel::SkillLevel(int) const { return 0; }
}  // namespace game
