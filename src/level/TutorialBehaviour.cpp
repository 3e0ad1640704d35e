/*
 * Runs the guide line as a forward-only state machine. TutorialState moves currentState on and
 * sets target and activeLine; Update reads those two each frame, has SetPoses recompute the ends
 * and hands them to the line renderer. Start has to come first, since it loads the saved flag that
 * silences the steps and the material that SetPoses scrolls.
 */
#include "level/TutorialBehaviour.h"

#include <glm/geometric.hpp>

#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace game {

void TutorialBehaviour::Start() {
    Tutorial = SaveLoadManager::IsTutorialShowed();
    linematerial = lR ? lR->material : nullptr;
}

engine::GameObject* TutorialBehaviour::Goal(int index) const {
    if (index < static_cast<int>(TutorialObjects.size()) && TutorialObjects[index]) return TutorialObjects[index].get();
    engine::Log::Warning("TutorialBehaviour: TutorialObjects has no goal " + std::to_string(index) +
                         "; the guide line has nowhere to point");
    return nullptr;
}

void TutorialBehaviour::TutorialState(int State) {
    if (Tutorial) {
        // Once the tutorial is over, any reported moment just switches the line off and leaves
        // currentState alone.
        ActivateLine(false);
        return;
    }
    switch (State) {
        case 0:
            if (currentState != 0) return;
            ActivateLine(true);
            if (engine::GameObject* goal = Goal(0)) {
                if (Point && player) {
                    const glm::vec3 at = player->transform().position();
                    // Keeps the player's x and y and takes only the depth from the goal: player
                    // (2, 0, 5) and goal z 20 put the marker at (2, 0, 21).
                    Point->transform().SetPosition({at.x, at.y, goal->transform().position().z + 1});
                }
                target = goal;
            }
            currentState = 1;
            return;
        case 1:
            // The line is a floor guide: a ride hides it, also the line to a shop not yet visited.
            if (currentState == 3) ActivateLine(false);
            if (currentState != 1) return;
            ActivateLine(false);
            currentState = 2;
            return;
        case 2:
            // State 3 persists across further rides, so the line returns with the target it
            // already had.
            if (currentState == 3) ActivateLine(true);  // back on the floor, the shop still unvisited
            if (currentState != 2) return;
            ActivateLine(true);
            // A missing goal leaves target null, and Update then skips the line while the state
            // still advances.
            target = Goal(1);
            currentState = 3;
            return;
        case 3:
            if (currentState != 3) return;
            ActivateLine(false);
            Tutorial = true;
            SaveLoadManager::SetTutorialShowed();
            currentState = 4;
            return;
        default: return;
    }
}

void TutorialBehaviour::ActivateLine(bool Activate) {
    activeLine = Activate;
    if (lR) lR->SetEnabled(Activate);
}

void TutorialBehaviour::SetLinePoint(engine::GameObject* Target) { target = Target; }

void TutorialBehaviour::Update() {
    if (!activeLine || !target) return;
    SetPoses();
    if (lR) {
        lR->SetPosition(0, startPose);
        lR->SetPosition(1, endPose);
    }
}

void TutorialBehaviour::SetPoses() {
    if (!player || !target) return;
    const glm::vec3 from = player->transform().position();
    const glm::vec3 to = target->transform().position();
    startPose = {from.x, kLineHeight, from.z};
    endPose = {to.x, kLineHeight, to.z};
    if (!linematerial) return;
    // The pattern repeats (distance - 1) times along the line, and crawls toward the goal.
    linematerial->SetTextureScale({glm::distance(startPose, endPose) - 1, 1});
    glm::vec2 offset = linematerial->mainTextureOffset;
    // At 0.02 a frame, 50 frames shift the texture by one whole repeat.
    offset.x -= kScrollPerFrame;
    linematerial->SetTextureOffset(offset);
}

}  // namespace game
