/*
 * Polls the preferences store for a save problem and mirrors the answer in a banner. Build makes
 * the bar and its label and hands both to the component; Start does the first check and Update
 * repeats it through Refresh, which also sets the time of the next one.
 */
#include "scenes/kit/SaveProblemNotice.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {
constexpr float kCheckEverySeconds = 0.5f;  // real time: the notice shows during a pause too
}

SaveProblemNotice& SaveProblemNotice::Build(engine::Transform& canvasRoot, float top) {
    engine::Image& bar = UiKit::Panel(canvasRoot, "SaveProblem", Palette::danger);
    bar.raycastTarget = false;  // taps go through to the game below
    UiKit::Place(bar.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, kHeight});
    engine::Text& text = UiKit::Label(bar.transform(), "Message", "", 30);
    UiKit::Fill(text.gameObject(), 24, 8, 24, 8);
    // The component goes on the canvas root, not the bar: Refresh switches the bar off, and the
    // checks must go on while it is hidden.
    auto& notice = canvasRoot.gameObject().AddComponent<SaveProblemNotice>();
    notice.banner = &bar.gameObject();
    notice.message = &text;
    bar.gameObject().SetActive(false);
    return notice;
}

void SaveProblemNotice::Start() { Refresh(); }

void SaveProblemNotice::Update() {
    if (engine::Time::unscaledTime() < nextCheckSeconds_) return;
    Refresh();
}

void SaveProblemNotice::Refresh() {
    nextCheckSeconds_ = engine::Time::unscaledTime() + kCheckEverySeconds;
    const std::string problem = engine::Prefs::SaveProblem();
    if (engine::GameObject* b = banner.get()) b->SetActive(!problem.empty());
    // The label is written only when the wording changes, and keeps its last text while the bar is
    // hidden.
    if (engine::Text* t = message.get(); t && !problem.empty() && t->text() != problem) t->SetText(problem);
}

}  // namespace game::scenes
