/*
 * Fills the pop-up's title, description and level pair from the entry an index picks, then opens
 * it, and hides it again on request. The instance comes from a scene lookup that OnDestroy
 * releases.
 */
#include "level/InfoPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneInstance.h"
#include "platform/ui/Text.h"

namespace game {

InfoPanel* InfoPanel::GetInstance() { return engine::SceneInstance<InfoPanel>::Get(/*includeInactive=*/true); }

void InfoPanel::ShowPanel(int i, int from, int to) {
    // A bad index returns before any text is touched, so a pop-up that is already open keeps its
    // old content.
    if (i < 0 || i >= static_cast<int>(infos.size())) {
        engine::Log::Warning("InfoPanel: there is no info " + std::to_string(i) + " to show.");
        return;
    }
    const Info& info = infos[static_cast<std::size_t>(i)];
    if (engine::Text* t = labelText.get()) t->SetText(info.label);
    if (engine::Text* t = descriptionText.get()) t->SetText(info.description);
    if (engine::Text* t = levelFromText.get()) t->SetText("Level " + std::to_string(from));
    if (engine::Text* t = levelToText.get()) t->SetText("Level " + std::to_string(to));
    // Opened last, so the texts are already in place when the panel appears.
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
}

void InfoPanel::OnTutorialStarted() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void InfoPanel::OnDestroy() { engine::SceneInstance<InfoPanel>::Release(*this); }

}  // namespace game
